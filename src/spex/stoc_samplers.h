// The stochastic data's samplers and target correlation as the sampling
// code reads them.
#pragma once

struct VXmodel;
struct sampler_t;

// Sampler of stochastic parameter iStv (iRow and jCol both -99: by index
// alone); NULL with *err 2009 when the model has none.
sampler_t *VXgetStocParSample(VXmodel *pModel, int iStv, int iRow, int jCol, int *err);
// The target correlation loaded for the model's stochastic parameters:
// order, entry count and the triplet arrays (owned by the model). 2009
// when the model has no stochastic data or no target.
int vxi_stoc_target_corr(VXmodel *pModel, int *order, int *nnz, const int **cols1,
                         const int **cols2, const double **coef);
// True when the model's stochastic data prints through a log hook (print
// level above 0 and not quiet); vxi_stoc_log_text then passes it a text.
bool vxi_stoc_log_ready(VXmodel *pModel);
void vxi_stoc_log_text(VXmodel *pModel, const char *text);
