REM bwbasic's FUNCTION and SUB take no parameters here: the recursion is a GOSUB with
REM the parameter and the first result kept on a stack of its own.
DIM nst(100), ast(100)
sp = 0
n = 24
GOSUB Fib
PRINT "RESULT "; r
SYSTEM
Fib:
IF n < 2 THEN
  r = n
  RETURN
END IF
sp = sp + 1
nst(sp) = n
n = n - 1
GOSUB Fib
ast(sp) = r
n = nst(sp) - 2
GOSUB Fib
r = ast(sp) + r
sp = sp - 1
RETURN
