// Small model-store helpers: status texts, string duplicators, the
// row-sense flip, the dense nonlinear loader with its code builder, the
// semidefinite source dump and the pivot-count reset.
#pragma once

#include <vector>

#include "varno.h"

// Text of model status 1..15; "N/A" for any other value.
const char *vxi_get_model_szstatus(int nStatus);
// New copy of s (NULL when memory is exhausted).
char *vxi_strdup(const char *s);
// New string prefix followed by s (NULL when memory is exhausted).
char *vxi_strdup_prefix(const char *s, const char *prefix);
// Turns every 'G' row into an 'L' row (right-hand side and coefficients
// negated) and records the flipped rows in the model.
int vxi_flip_ge2le(pVXmodel model);
// Instruction code of a dense nonlinear model: one code per row (objective
// first), each "push number r-1, push every variable, USER with nVars+1
// arguments" of 2 nVars + 4 integers; the number table -1, 0, 1, ...
int vxi_dense_nlp_code(int nCons, int nVars, std::vector<int> *code, std::vector<double> *numbers,
                       std::vector<int> *beg, std::vector<int> *len);
// Writes the semidefinite blocks as source-code array initialisers (to
// standard output when szFname is NULL).
int VXI_writePOSDDataSrc(pVXmodel model, const char *szFname, const char *szMode);
// Clears the per-column and per-row pivot counts.
void vxi_zeroout_pivact(pVXmodel model);
// Reads a compressed name-and-value solution text (zlib or gzip).
int vxi_read_xsol_file(pVXenv env, const char *path, const char *zipName, double **padValues,
                       char ***paszNames, int *pnCount);
// Makes the level's first recorded solution current and repairs the basis
// to one basic variable per row.
int vxi_load_sol_at(pVXmodel model, int iObj);
