/*
 * varno/advanced.h - what a caller uses around a solve: callbacks and
 * evaluators, the information answered inside a callback, basis solves and
 * pivots, sensitivity ranges, extreme rays, the explicit dual, model
 * comparison and the relay table through which an outside LP solver can
 * stand in for the library's own simplex.
 */
#ifndef VARNO_ADVANCED_H
#define VARNO_ADVANCED_H

#include "varno/base.h"

/* Location codes passed to the progress callback. */
#define VXLOC_PRIMAL             0
#define VXLOC_DUAL               1
#define VXLOC_BARRIER            2
#define VXLOC_BARRIER_SIMPLEX    3
#define VXLOC_NLP                4
#define VXLOC_MIP                5
#define VXLOC_BANDB              5
#define VXLOC_SLP                6
#define VXLOC_LOAD_START         7
#define VXLOC_GENERATE           8
#define VXLOC_LOAD_END           9
#define VXLOC_GOP               10
#define VXLOC_SOLVER_DONE       11
#define VXLOC_MIP_PRESOLVE      12
#define VXLOC_MULTISTART        13
#define VXLOC_EVALUATE          14
#define VXLOC_IIS               15
#define VXLOC_STOCHASTIC        16
#define VXLOC_DETEQ_START       17
#define VXLOC_DETEQ_BUILD       18
#define VXLOC_DETEQ_END         19
#define VXLOC_WAIT_SEE          20
#define VXLOC_LEAST_SQUARES     21
#define VXLOC_WAIT_SEE_START    22
#define VXLOC_WAIT_SEE_END      23
#define VXLOC_BENCH_START       24
#define VXLOC_BENCH_END         25
#define VXLOC_BNP               26
#define VXLOC_POOL              27
#define VXLOC_MIP_EXTRA         28

/* Evaluators and incumbent callbacks. */
typedef int (*VX_FUNCALC)(pVXmodel model, void *user_data, int row, double *x, int jchanged,
                          double xold, double *value, void *reserved);
typedef int (*VX_GRADCALC)(pVXmodel model, void *user_data, int row, double *x, double *lower,
                           double *upper, int newpoint, int count, int *vars, double *partials);
typedef int (*VX_FDECALC)(pVXmodel model, void *user_data, int base, int row, int mode,
                          double *x, int newpoint, int *vars, int count, double *value,
                          double *partials, int *nerr);
typedef int (*VX_HESSDCCALC)(pVXmodel model, void *user_data, int row, double *x, double *dir,
                             double *lower, double *upper, int newpoint, int count, int *vars,
                             double *values);
typedef int (*VX_USERCALC)(pVXmodel model, int nargs, double *args, void *user_data,
                           double *result);
typedef int (*VX_MIP_CALLBACK)(pVXmodel model, void *user_data, double obj, double *x);
typedef int (*VX_MIP_INSSOL_CALLBACK)(pVXmodel model, void *user_data, double obj, double *x);
typedef int (*VX_MIP_INSOBJ_CALLBACK)(pVXmodel model, void *user_data, double *obj,
                                      double *bound);
typedef int (*VX_GOP_CALLBACK)(pVXmodel model, void *user_data, double obj, double *x);

/* Registration; a NULL function removes it. */
VX_API int VXsetCallback(pVXmodel model, VX_CALLBACK func, void *user_data);
VX_API int VXsetFDECallback(pVXmodel model, VX_FDECALC func, void *user_data);
VX_API int VXsetFuncalc(pVXmodel model, VX_FUNCALC func, void *user_data);
VX_API int VXsetGradcalc(pVXmodel model, VX_GRADCALC func, void *user_data, int count,
                         int *rows);
VX_API int VXsetGradcalcFullPartial(pVXmodel model, VX_GRADCALC func, void *user_data,
                                    int count, int *rows);
VX_API int VXsetHessdccalc(pVXmodel model, VX_HESSDCCALC func, void *user_data);
/* Evaluation at a point: the objective value; through the registered
   evaluators the activity of one row (row < 0: the slacks of all rows) and
   partials of the objective or of a row. */
VX_API int VXcalcObjFunc(pVXmodel model, const double *x, double *value);
VX_API int VXcalcConFunc(pVXmodel model, int row, const double *x, double *value);
VX_API int VXcalcObjGrad(pVXmodel model, const double *x, int count, const int *vars,
                         double *partials);
VX_API int VXcalcConGrad(pVXmodel model, int row, const double *x, int count, const int *vars,
                         double *partials);
VX_API int VXsetUserInstructCallback(pVXmodel model, VX_USERCALC func, void *user_data);
VX_API int VXsetUsercalc(pVXmodel model, VX_USERCALC func, void *user_data);
VX_API int VXsetMIPCallback(pVXmodel model, VX_MIP_CALLBACK func, void *user_data);
VX_API int VXsetMIPCallbackInsMIPSol(pVXmodel model, VX_MIP_INSSOL_CALLBACK func,
                                     void *user_data);
VX_API int VXsetMIPCallbackInsMIPObj(pVXmodel model, VX_MIP_INSOBJ_CALLBACK func,
                                     void *user_data);
VX_API int VXsetGOPCallback(pVXmodel model, VX_GOP_CALLBACK func, void *user_data);

/* Information inside a callback (result points to an int or a double). */
VX_API int VXgetCallbackInfo(pVXmodel model, int location, int query, void *result);
VX_API int VXgetMIPCallbackInfo(pVXmodel model, int query, void *result);

/* Solver-independent progress items (CUR identifiers): the running
 * search's values during a solve, the last solve's afterwards. */
#define VX_DINFO_SUB_OBJ            11700
#define VX_DINFO_SUB_PINF           11701
#define VX_DINFO_CUR_OBJ            11702
#define VX_IINFO_CUR_ITER           11703
#define VX_DINFO_CUR_BEST_BOUND     11704
#define VX_IINFO_CUR_STATUS         11705
#define VX_IINFO_CUR_LP_COUNT       11706
#define VX_IINFO_CUR_BRANCH_COUNT   11707
#define VX_IINFO_CUR_ACTIVE_COUNT   11708
#define VX_IINFO_CUR_NLP_COUNT      11709
#define VX_IINFO_CUR_MIP_COUNT      11710
#define VX_IINFO_CUR_CUT_COUNT      11711
#define VX_DINFO_CUR_ITER           11712
#define VX_DINFO_CUR_TIME           11713
VX_API int VXgetProgressInfo(pVXmodel model, int location, int query, void *result);
VX_API int VXgetQuickbackInfo(pVXmodel model, int location, int query, void *result);
VX_API int VXgetProgressInfoSafe(pVXmodel model, int location, int query, void *result);

/* Basis solves and pivots on the current basis. Variables 0..n-1 are the
 * columns, n..n+m-1 the slacks of the rows. FTRAN: input by constraint,
 * output by basis position; BTRAN: input by basis position, output by
 * constraint. */
VX_API int VXfactorBasis(pVXmodel model);
VX_API int VXdoPivotij(pVXmodel model, int jin, int jout, int nstatus);
VX_API int VXdoPivotIn(pVXmodel model, const int *paiCons, int nCons);
VX_API int VXdoPivotOut(pVXmodel model, const int *paiVars, int nVars);
VX_API int VXdoBTRAN(pVXmodel model, int nInCnt, const int *paiInInd, const double *padInVal,
                     int *pnOutCnt, int *paiOutInd, double *padOutVal);
VX_API int VXdoFTRAN(pVXmodel model, int nInCnt, const int *paiInInd, const double *padInVal,
                     int *pnOutCnt, int *paiOutInd, double *padOutVal);
VX_API int VXdoDenseBTRAN(pVXmodel model, double *padIn, double *padOut);
VX_API int VXdoDenseFTRAN(pVXmodel model, double *padIn, double *padOut);

/* Sensitivity ranges of a basic optimal LP (decrease and increase, 1e30
 * unlimited). */
VX_API int VXgetConstraintRanges(pVXmodel model, double *padDec, double *padInc);
VX_API int VXgetBoundRanges(pVXmodel model, double *padDec, double *padInc);
VX_API int VXgetObjectiveRanges(pVXmodel model, double *padDec, double *padInc);

/* A direction of unboundedness from the final basis; the entering variable
 * is a column j or -(i+1) for the slack of row i. */
VX_API int VXgetExtremeRay(pVXmodel model, int *pnEnteringVar, double *padRayCols,
                           double *padRayRows);

/* Relay table of an outside LP solver (see the operation types below). */
typedef void (*VX_RELAY_ENVDELETE)(void **connection);
typedef void *(*VX_RELAY_CREATE)(pVXmodel model, void *connection, int *error);
typedef int (*VX_RELAY_DELETE)(void **task);
typedef int (*VX_RELAY_LOADLP)(pVXmodel model, void *task, int nCons, int nVars, int nSense,
                               double dConst, const double *c, const double *b,
                               const char *types, int nnz, const int *beg, const int *len,
                               const double *val, const int *ind, const double *l,
                               const double *u);
typedef int (*VX_RELAY_MODBOUND)(pVXmodel model, void *task, int n, const int *idx,
                                 const double *val);
typedef int (*VX_RELAY_GENERIC)(pVXmodel model, void *task, ...);
/* Model changes handed to the outside task: the arguments of the public
 * modification after (model, task); names are always passed as NULL. */
typedef int (*VX_RELAY_MODAJ)(pVXmodel model, void *task, int iVar, int nRows,
                              const int *paiRows, const double *padAj);
typedef int (*VX_RELAY_DELAJ)(pVXmodel model, void *task, int iVar, int nRows,
                              const int *paiRows);
typedef int (*VX_RELAY_MODOBJCONST)(pVXmodel model, void *task, double dObjConst);
typedef int (*VX_RELAY_MODCONTYPE)(pVXmodel model, void *task, int nCons, const int *paiCons,
                                   const char *pachContypes);
typedef int (*VX_RELAY_ADDCONS)(pVXmodel model, void *task, int nCons, const char *pachContypes,
                                char **paszConNames, const int *paiArows,
                                const double *padAcoef, const int *paiAcols,
                                const double *padB);
typedef int (*VX_RELAY_ADDVARS)(pVXmodel model, void *task, int nVars, const char *pszVarTypes,
                                char **paszVarNames, const int *paiAcols, const int *panAcols,
                                const double *padAcoef, const int *paiArows,
                                const double *padC, const double *padL, const double *padU);
typedef int (*VX_RELAY_DELITEMS)(pVXmodel model, void *task, int n, const int *paiIndices);
typedef int (*VX_RELAY_LOADBASIS)(pVXmodel model, void *task, const int *cstat,
                                  const int *rstat);
typedef int (*VX_RELAY_SETIPAR)(pVXmodel model, void *task, int id, int value);
typedef int (*VX_RELAY_SETDPAR)(pVXmodel model, void *task, int id, double value);
typedef int (*VX_RELAY_OPTIMIZE)(pVXmodel model, void *task, int method, int *status);
typedef int (*VX_RELAY_TRAN)(pVXmodel model, void *task, int nInCnt, const int *paiInInd,
                             const double *padInVal, int *pnOutCnt, int *paiOutInd,
                             double *padOutVal);
typedef int (*VX_RELAY_DENSETRAN)(pVXmodel model, void *task, double *in, double *out);
typedef int (*VX_RELAY_EXITFUNC)(pVXenv env, void *connection, VX_EXIT_FUNCTION func,
                                 void *user_data);
typedef int (*VX_RELAY_SETCB)(pVXmodel model, void *task, VX_CALLBACK func, void *user_data);
typedef int (*VX_RELAY_SETLOG)(pVXmodel model, void *task, VX_LOG_FUNCTION func,
                               void *user_data);
typedef int (*VX_RELAY_GETSOL)(pVXmodel model, void *task, int which, int *modelStatus,
                               int *primalStatus, int *dualStatus, int *basicStatus,
                               int *cstat, int *rstat, double *x, double *slacks,
                               double *y, double *dj, double *pobj, double *dobj,
                               double *pinf, double *dinf);
typedef int (*VX_RELAY_GETINFO)(pVXmodel model, void *task, int query, void *result);
typedef int (*VX_RELAY_SOLVEMIP)(pVXmodel model, void *task, int *status);
typedef int (*VX_RELAY_LOADVARTYPE)(pVXmodel model, void *task, const char *types);

/* Installs the table of an outside LP solver in the environment: the
 * vendor id, the connection, then the operations in this order: env
 * deletion, create, delete, loadLP, modify lower bounds, modify upper
 * bounds, modify RHS, modify Aj, delete Aj, modify objective, modify
 * objective constant, modify constraint types, add constraints, add
 * variables, delete constraints, delete variables, load basis, set int
 * parameter, set double parameter, optimize, get info, get solution,
 * BTRAN, dense BTRAN, FTRAN, dense FTRAN, two unused slots, exit function,
 * set callback, set log function, solve MIP, load variable types. */
VX_API int VXinstalExternalSolver(
    pVXenv env, int vendor, void *connection, VX_RELAY_ENVDELETE fEnvDelete,
    VX_RELAY_CREATE fCreate, VX_RELAY_DELETE fDelete, VX_RELAY_LOADLP fLoadLP,
    VX_RELAY_MODBOUND fModLower, VX_RELAY_MODBOUND fModUpper, VX_RELAY_MODBOUND fModRHS,
    VX_RELAY_MODAJ fModAj, VX_RELAY_DELAJ fDelAj, VX_RELAY_MODBOUND fModObj,
    VX_RELAY_MODOBJCONST fModObjConst, VX_RELAY_MODCONTYPE fModConType, VX_RELAY_ADDCONS fAddCons,
    VX_RELAY_ADDVARS fAddVars, VX_RELAY_DELITEMS fDelCons, VX_RELAY_DELITEMS fDelVars,
    VX_RELAY_LOADBASIS fLoadBasis, VX_RELAY_SETIPAR fSetIntPar, VX_RELAY_SETDPAR fSetDouPar,
    VX_RELAY_OPTIMIZE fOptimize, VX_RELAY_GETINFO fGetInfo, VX_RELAY_GETSOL fGetSolution,
    VX_RELAY_TRAN fBTRAN, VX_RELAY_DENSETRAN fDenseBTRAN, VX_RELAY_TRAN fFTRAN,
    VX_RELAY_DENSETRAN fDenseFTRAN, VX_RELAY_GENERIC fSetProbAllocSizes,
    VX_RELAY_GENERIC fAddEmptySpaces, VX_RELAY_EXITFUNC fSetExitFunc, VX_RELAY_SETCB fSetCallback,
    VX_RELAY_SETLOG fSetLogFunc, VX_RELAY_SOLVEMIP fSolveMIP, VX_RELAY_LOADVARTYPE fLoadVarType);
VX_API int VXdeleteExternalSolver(pVXenv env);

/* Explicit dual of a linear program, loaded into an empty model. */
VX_API int VXgetDualModel(pVXmodel model, pVXmodel dual);

/* Compares the linear data (and the simplex work data) of two models and
 * logs the first difference; always 0. */
VX_API int VXcompareModels(pVXmodel model1, pVXmodel model2);

#endif /* VARNO_ADVANCED_H */
