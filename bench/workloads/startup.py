print("RESULT", 1)
