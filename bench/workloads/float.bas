i = 0
s = 0
WHILE i < 300000
  x = i / 1000
  s = s + SIN(x) * SQR(x) + COS(x) / (1 + x)
  i = i + 1
WEND
PRINT "RESULT "; s
SYSTEM
