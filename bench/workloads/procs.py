def word(t, k):
    w = t[k % 20:k % 20 + 5].upper()
    return "ALPHABETAGAMMADELTAEPSILON".find(w) + 1 + len(str(k))


i = 0
c = 0
s = "alphabetagammadeltaepsilonzeta"
while i < 100000:
    c = c + word(s, i)
    i = i + 1
print("RESULT", c)
