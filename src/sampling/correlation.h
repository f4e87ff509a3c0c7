// Correlation matrices of sets of samplers (Pearson, Kendall's tau-b,
// Spearman) held as list matrices, and the loaders of sample and target
// correlation matrices used by the correlation induction and the
// nearest-correlation repair.
#pragma once

struct lmat_t;
struct sampler_t;

// Pearson matrix of the samplers' points (iFlag 0) or induced points (1)
// into an empty list matrix of order nDim (sparse or dense full).
int VXI_calcCorrMatrixPearson(sampler_t **paSampler, int nDim, int iFlag, lmat_t *corr);
// First nSample points of every sampler into columns[j], discrete table
// positions mapped to their values.
int VXI_copySamplePoints2Array(sampler_t **paSampler, int nDim, int nSample, int iFlag,
                               double **columns);
// A new Pearson matrix (storage -1 dense full, 0 or 1 sparse); *corr
// receives it also when an error follows (the caller frees it).
int VXI_loadSampleCorr2Mat(sampler_t **paSampler, int nDim, int iFlag, lmat_t **corr, int storage);
// A new matrix of order nDim from triplets (sparse: lower triangle sorted by
// column then row); 2012 for an index outside 0..nDim-1.
int VXI_loadTargetCorr2Mat(int nDim, const double *coef, const int *row, const int *col, int nnz,
                           lmat_t **corr, int storage);
// Entry (r, c) of a symmetric list matrix whatever its storage (a sparse
// matrix holds one triangle, column by column).
double vxi_lmat_entry(const lmat_t *m, int r, int c);
// Appends an entry to vector vec of a sparse list matrix, growing it.
int vxi_lmat_push(lmat_t *m, int vec, int sub, double val);
