OPEN "O", #1, "lines.txt"
i = 0
WHILE i < 100000
  PRINT #1, "Zeile "; MID$(STR$(i), 2)
  i = i + 1
WEND
CLOSE #1
OPEN "I", #1, "lines.txt"
c = 0
WHILE NOT EOF(1)
  LINE INPUT #1, s$
  c = c + LEN(s$)
WEND
CLOSE #1
PRINT "RESULT "; c
SYSTEM
