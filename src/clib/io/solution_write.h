// Solution files (one line per column with its position code) and the
// solution report (status, statistics, values, duals, basis statuses and
// optional ranges), written after a solve.
#pragma once

#include "varno.h"

// Writes the short solution file. kind: 1 optimal, 2 infeasible, 3
// unbounded, else no verdict; lower NULL takes both bounds from the model.
// 2002 when the file cannot be created, the dimension query's error.
int VX_save_sol_file(pVXmodel model, const char *path, const double *x, int kind,
                     const double *lower, const double *upper, double obj, double unused,
                     int integer);
// Writes the report: type 0 the continuous solution, 1 the integer one, 2
// the continuous solution as the interior-point method left it.
int VXwriteSolutionReport(pVXmodel model, const char *path, int type);
