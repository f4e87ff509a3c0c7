// Weighted histograms of a sample: bin choice, binning and printing.
#pragma once

struct VXmodel;

// Sorts the n values (kind 8 doubles; otherwise int keys in 0..maxkey, or
// doubles when maxkey is the smallest int), settles the range [*lo, *hi]
// (equal values: automatic), the bin count (*nbins > 0 as asked, -k bins of
// width about k, 0 automatic by rule 1, 2 or 3) and fills the requested
// per-bin outputs. 0, 2001, 2015 or 2025.
int vxi_whist(int n, const void *values, const double *weights, int rule, int *nbins, int *counts,
              double lo, double hi, double *probs, double *bmin, double *bmax, double *ledge,
              double *redge, int kind, int maxkey);
// Prints a histogram of counts through the model log at level 1.
void vxi_whist_disp(VXmodel *model, const char *title, int *nbins, const int *counts,
                    const double *bmin, double geomean, const double *bmax);
