i = 0
c = 0
s$ = ""
WHILE i < 300000
  s$ = s$ + CHR$(65 + i MOD 26)
  IF LEN(s$) >= 200 THEN
    c = c + INSTR(s$, "XYZ")
    s$ = MID$(s$, 101, 100)
  END IF
  i = i + 1
WEND
PRINT "RESULT "; c
SYSTEM
