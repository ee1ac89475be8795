i = 0
s = 0
WHILE i < 600
  j = 0
  WHILE j < 500
    k = i * j + j
    x = k / 7 + 0.5
    IF k MOD 3 = 0 THEN s = s + x
    j = j + 1
  WEND
  i = i + 1
WEND
PRINT "RESULT "; s
SYSTEM
