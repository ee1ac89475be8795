i = 0
a = b = 0
while i < 3000000:
    a = i + 1
    b = a * 2
    i = i + 1
print("RESULT", b)
