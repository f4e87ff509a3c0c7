// CLP binding: loads CLP's C interface at run time (from the OSI wrapper
// file or a CLP library of the same interface), keeps one CLP model per
// relayed library model and installs the CLP relay table (vendor id 8).
#pragma once

#include "clib/base/relay.h"
#include "clib/common/vxz_map.h"

struct VXenv;

// CLP functions the binding may call, in function-map order.
#define VXI_CLP_FUNCTIONS(X)                                                          \
  X(Clp_Version) X(Clp_newModel) X(Clp_deleteModel) X(ClpSolve_new) X(ClpSolve_delete) \
  X(ClpSolve_setPresolveType) X(Clp_registerCallBack) X(Clp_registerLogBack)          \
  X(Clp_setUserPointer) X(Clp_getUserPointer) X(Clp_setLogLevel) X(Clp_loadProblem)   \
  X(Clp_loadQuadraticObjective) X(Clp_setOptimizationDirection)                      \
  X(Clp_setObjectiveOffset) X(Clp_numberRows) X(Clp_numberColumns) X(Clp_getNumRows)  \
  X(Clp_getNumCols) X(Clp_addRows) X(Clp_addColumns) X(Clp_deleteRows)               \
  X(Clp_deleteColumns) X(Clp_chgColumnLower) X(Clp_chgColumnUpper) X(Clp_chgRowLower) \
  X(Clp_chgRowUpper) X(Clp_getRowLower) X(Clp_getRowUpper) X(Clp_chgObjCoefficients)  \
  X(Clp_modifyCoefficient) X(Clp_setColumnStatus) X(Clp_setRowStatus)                 \
  X(Clp_getColumnStatus) X(Clp_getRowStatus) X(Clp_setObjSense)                       \
  X(Clp_setDualObjectiveLimit) X(Clp_setPrimalTolerance) X(Clp_setDualTolerance)      \
  X(Clp_setSmallElementValue) X(Clp_setMaximumSeconds) X(Clp_setMaximumIterations)    \
  X(Clp_scaling) X(Clp_initialSolve) X(Clp_initialPrimalSolve)                        \
  X(Clp_initialDualSolve) X(Clp_initialBarrierSolve)                                  \
  X(Clp_initialBarrierNoCrossSolve) X(Clp_status) X(Clp_secondaryStatus)              \
  X(Clp_setProblemStatus) X(Clp_isAbandoned) X(Clp_isProvenOptimal)                   \
  X(Clp_isProvenPrimalInfeasible) X(Clp_isProvenDualInfeasible)                       \
  X(Clp_isPrimalObjectiveLimitReached) X(Clp_isDualObjectiveLimitReached)             \
  X(Clp_isIterationLimitReached) X(Clp_numberPrimalInfeasibilities)                   \
  X(Clp_numberDualInfeasibilities) X(Clp_sumPrimalInfeasibilities)                    \
  X(Clp_sumDualInfeasibilities) X(Clp_getObjValue) X(Clp_numberIterations)            \
  X(Clp_getIterationCount) X(Clp_getColSolution) X(Clp_getRowActivity)                \
  X(Clp_getRowPrice) X(Clp_getReducedCost) X(Clp_primal) X(Clp_dual)                  \
  X(VXgetVersionInfoOsiRelay)

enum clp_fn_t {
#define VXI_CLP_ENUM(name) CLPFN_##name,
  VXI_CLP_FUNCTIONS(VXI_CLP_ENUM)
#undef VXI_CLP_ENUM
  CLPFN_COUNT
};

// The CLP connection of one environment.
struct conn_clp_t {
  vxz_map_t *map;       // per-connection map; non-null once set up
  void *lib;            // handle of the opened file
  char path[256];       // file name that was opened
  VXenv *env;           // owning environment
  char version[256];    // CLP's version text
  void *fn[CLPFN_COUNT];  // resolved entry points, null until first use
};

// Loads CLP for the environment and installs its relay table (vendor id).
// 0; 2010 null environment; 2080 nothing opens; 2001; 2086; the
// installation's code. A second call reuses the open library.
int VXloadLibraryCLP(VXenv *env, int vendor);
// Releases the environment's CLP connection; always 0.
int VXunloadCLP(VXenv *env);
// Frees the process-wide map of CLP models; 1 when there was one.
int vxi_free_clp_env();
// File name the environment's CLP connection was opened under, or null.
const char *VXgetClpDllName(VXenv *env);
// Default file name of the wrapper; a negative version adds no digits.
void VXgetClpDefaultDllName(char *buffer, int version);
// Resolves one entry point into its slot; 0, or 1 when it is missing.
int lzy_clp_c_load_symbol_or_err(void *lib, const char *name, void **slot);
