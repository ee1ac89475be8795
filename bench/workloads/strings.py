i = 0
c = 0
s = ""
while i < 300000:
    s = s + chr(65 + i % 26)
    if len(s) >= 200:
        c = c + s.find("XYZ") + 1
        s = s[100:200]
    i = i + 1
print("RESULT", c)
