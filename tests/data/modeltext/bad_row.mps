NAME          BAD
ROWS
 N  COST
 L  LIM
COLUMNS
    X         COST                 1   LIM                  1
    Y         NOROW                2
RHS
    RHS       LIM                  4
ENDATA
