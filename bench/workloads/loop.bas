i = 0
WHILE i < 3000000
  a = i + 1
  b = a * 2
  i = i + 1
WEND
PRINT "RESULT "; b
SYSTEM
