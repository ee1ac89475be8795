with open("lines.txt", "w", encoding="cp1252", newline="\r\n") as out:
    i = 0
    while i < 100000:
        out.write("Zeile " + str(i) + "\n")
        i = i + 1
c = 0
with open("lines.txt", encoding="cp1252") as lines:
    for line in lines:
        c = c + len(line.rstrip("\r\n"))
print("RESULT", c)
