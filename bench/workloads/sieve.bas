DIM f(60000)
p = 0
WHILE p < 5
  i = 2
  WHILE i <= 60000
    f(i) = 1
    i = i + 1
  WEND
  i = 2
  WHILE i * i <= 60000
    IF f(i) THEN
      j = i * i
      WHILE j <= 60000
        f(j) = 0
        j = j + i
      WEND
    END IF
    i = i + 1
  WEND
  c = 0
  i = 2
  WHILE i <= 60000
    IF f(i) THEN c = c + 1
    i = i + 1
  WEND
  p = p + 1
WEND
PRINT "RESULT "; c
SYSTEM
