// Statistics kernels over arrays of doubles and debug dumps of samplers.
#pragma once

struct lmat_t;
struct sampler_t;

// Mean of x[0..n-1], n >= 1.
double vxi_avr8(int n, const double *x);
// Sample standard deviation (divisor n - 1); 0 when n < 2.
double vxi_std8(int n, const double *x);
// Skewness and excess kurtosis about the given mean and deviation s.
double vxi_skewness(int n, const double *x, double mean, double s);
double vxi_kurtosis(int n, const double *x, double mean, double s);
// Median of x (left unchanged); sort 0 declares x already ascending. 1e30
// when the copy cannot be made.
double vxi_median(int n, const double *x, int sort);
// Debug prints on standard output.
int lmat_dump_data(const lmat_t *m, const char *title);
void VXI_dump_data(double **columns, int ncols, int nrows, const char *title);
void VXI_dump_samp(sampler_t **samplers, int nsamp, const char *title);
