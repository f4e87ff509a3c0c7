// Population plot files: a text table of candidate points (three scores,
// the variable values and optionally the constraint values per line) that
// a plotting program reads directly; and the formatted simplex log line.
#pragma once

#include <cstdio>

#include "varno/base.h"

struct glp_t;

// Comment header numbering and labelling the columns (NULL file: stdout).
void VXprintGplotXSHead(pVXmodel model, int n, int m, const double *lower, const double *upper,
                        int population, FILE *fp, int evaluated, int size);
// One record: a newline, f, p, i, the point and (computed when asked) the
// constraint values.
void VXprintGplotXS(pVXmodel model, const double *x, int n, double *cons, int m, FILE *fp,
                    double f, double p, double i, int compute);
// A formatted line to the work record's model log (flag 0: nothing); the
// formatted length, 0 when nothing was written.
int vxi_spx_log(glp_t *glp, int flag, const char *format, ...) __attribute__((format(printf, 3, 4)));
