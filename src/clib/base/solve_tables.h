// Summary tables of integer and global solves and the table of enabled cut
// families, written to the model's log (solve_tables.cpp); the continuous
// table is VXI_DispSolStatsLP (solve_summary.h).
#pragma once

#include "varno/base.h"

// Integer-solve table when a log function is set. Always 0.
int VXI_DispSolStatsMIP(pVXmodel model);
// Global-solve table when a log function is set. Always 0.
int VXI_DispSolStatsGOP(pVXmodel model);
// Root and tree cut masks by family, through VXlogmod at MIP print level > 4.
int VXI_DisplayEnabledCutTypes(pVXmodel model);
// Debugging aid: loads the arrays (as VXloadLPData takes them) into a
// temporary model of the model's environment and writes it as fixed MPS to
// "<title up to its first '.'>_p.mps" ("noname.mps" without a title).
int VXI_WriteInternalModel(pVXmodel model, int nCons, int nVars, const double *padC,
                           const int *paiAcols, const int *panAcols, const int *paiArows,
                           const double *padAcoef, const double *padB, const double *padL,
                           const double *padU, const char *pszConTypes, double objconst);
