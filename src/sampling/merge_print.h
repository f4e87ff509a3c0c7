// Duplicate-free merges of sorted integer lists and pair lists, and the
// 12-character number format of the stochastic file writers.
#pragma once

#include <cstdio>

void XSP_mergeI1I1_no_dups(const int *a, int na, const int *b, int nb, int *c, int *nc);
void XSP_mergeI2I2_no_dups(const int *a1, const int *a2, int na, const int *b1, const int *b2,
                           int nb, int *c1, int *c2, int *nc);
// Writes x in its decade's fixed or scientific format (buffer of 14 bytes).
void XSP_printFormattedDouble(FILE *file, double x);
void XSP_sprintFormatDou(char *buf, double x);
