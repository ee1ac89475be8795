REM bwbasic has no upper-case function, and its FUNCTION and SUB take no parameters here:
REM the procedure is a GOSUB with its parameters and result in variables, and it
REM upper-cases letter by letter.
i = 0
c = 0
s$ = "alphabetagammadeltaepsilonzeta"
WHILE i < 100000
  t$ = s$
  k = i
  GOSUB Word
  c = c + r
  i = i + 1
WEND
PRINT "RESULT "; c
SYSTEM
Word:
a$ = MID$(t$, k MOD 20 + 1, 5)
w$ = ""
FOR j = 1 TO LEN(a$)
  n = ASC(MID$(a$, j, 1))
  IF n >= 97 AND n <= 122 THEN n = n - 32
  w$ = w$ + CHR$(n)
NEXT j
r = INSTR("ALPHABETAGAMMADELTAEPSILON", w$) + LEN(MID$(STR$(k), 2))
RETURN
