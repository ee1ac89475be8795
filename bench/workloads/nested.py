i = 0
s = 0.0
while i < 600:
    j = 0
    while j < 500:
        k = i * j + j
        x = k / 7 + 0.5
        if k % 3 == 0: s = s + x
        j = j + 1
    i = i + 1
print("RESULT", s)
