f = [0] * 60001
p = 0
c = 0
while p < 5:
    i = 2
    while i <= 60000:
        f[i] = 1
        i = i + 1
    i = 2
    while i * i <= 60000:
        if f[i]:
            j = i * i
            while j <= 60000:
                f[j] = 0
                j = j + i
        i = i + 1
    c = 0
    i = 2
    while i <= 60000:
        if f[i]:
            c = c + 1
        i = i + 1
    p = p + 1
print("RESULT", c)
