import math

i = 0
s = 0.0
while i < 300000:
    x = i / 1000
    s = s + math.sin(x) * math.sqrt(x) + math.cos(x) / (1 + x)
    i = i + 1
print("RESULT %.6f" % s)
