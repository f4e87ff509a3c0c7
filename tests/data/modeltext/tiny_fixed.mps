NAME          TINY
ROWS
 N  COST
 L  LIM
COLUMNS
    X         COST                 1   LIM                  1
    Y         COST                 2   LIM                  1
RHS
    RHS       LIM                  4
ENDATA
