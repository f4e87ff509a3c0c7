/*
 * varno/store.h - model copies, start points, solution loaders, the
 * objective and solution pools, alternative optima, nonlinear ranges and a
 * few model-store utilities.
 *
 * Copies are built through the public loaders, so a copy is in the state a
 * loader leaves. Start points are kept in the model until replaced. The
 * solution loaders put results from outside into a model so that the
 * getters answer from them as after a solve.
 */
#ifndef VARNO_STORE_H
#define VARNO_STORE_H

#include "varno/base.h"

/* Bits of VX_IPARAM_COPY_MODE. */
#define VX_RAW_COPY 0
#define VX_DEEP_COPY 1
#define VX_TIME_COPY 2
#define VX_STOC_COPY 4
#define VX_SNGSTG_COPY 8

/* Nonlinear solver codes (VX_IPARAM_NLP_SOLVER). */
#define VX_NMETHOD_FREE 4
#define VX_NMETHOD_LSQ 5
#define VX_NMETHOD_QP 6
#define VX_NMETHOD_CONOPT 7
#define VX_NMETHOD_SLP 8
#define VX_NMETHOD_MSW_GRG 9
#define VX_NMETHOD_IPOPT 10
#define VX_NMETHOD_RESERVED 11
#define VX_NMETHOD_GA 12

/* Parameter codes of the objective pool besides VX_DINFO_POBJ and
   VX_DINFO_MIP_OBJ (the level's objective value). */
#define VX_OBJPOOL_RANK 11073
#define VX_OBJPOOL_WEIGHT 11074
#define VX_OBJPOOL_SENSE 11075
#define VX_OBJPOOL_RELTOL 11076
#define VX_OBJPOOL_ABSTOL 11077
#define VX_OBJPOOL_BOUND 11078

/* ---- copies ---- */
/* An independent model with the same data in the same environment; NULL
   with the code in *pnErrorcode. */
VX_API pVXmodel VXcopyModel(pVXmodel pModel, int *pnErrorcode);
/* Parameters and callbacks of pSrc into pDst (nothing when nMode > 0). */
VX_API int VXcopyParam(pVXmodel pSrc, pVXmodel pDst, int nMode);
/* The presolved model, or NULL (2009 when the presolve level is 0). */
VX_API pVXmodel VXcreatePrepModel(pVXmodel pModel, int *pnErrorcode);
/* The presolved copy of the model's parent. */
VX_API pVXmodel VXcopyPrepModel(pVXmodel pModel, int *pnErrorcode);
/* A copy whose row i is source row paiRows[i] and column j source column
   paiCols[j]; pDefaults is not used by models without stochastic data. */
VX_API pVXmodel VXcopyPermutedModel(pVXmodel pModel, int nCopyStoc, int *paiRows, int *paiCols,
                                    int *pnErrorcode, void *pDefaults);

/* ---- start points ---- */
VX_API int VXloadVarStartPoint(pVXmodel pModel, double *padPrimal);
VX_API int VXgetVarStartPoint(pVXmodel pModel, double *padPrimal);
VX_API int VXloadMIPVarStartPoint(pVXmodel pModel, double *padPrimal);
VX_API int VXloadVarStartPointPartial(pVXmodel pModel, int nCols, int *paiCols,
                                      double *padPrimal);
VX_API int VXloadMIPVarStartPointPartial(pVXmodel pModel, int nCols, int *paiCols,
                                         int *panPrimal);
/* Reads a start point, and optionally a basis, from a start-point file. */
VX_API int VXreadVarStartPoint(pVXmodel pModel, const char *pszFname);
VX_API int VXgetMIPVarStartPoint(pVXmodel pModel, double *padPrimal);
VX_API int VXgetMIPVarStartPointPartial(pVXmodel pModel, int *pnCount, int *paiVars,
                                        int *panVals);
VX_API int VXgetVarStartPointPartial(pVXmodel pModel, int *pnCount, int *paiVars,
                                     double *padVals);
/* A start point through the loader that suits the model (all variables
   when paiVars is NULL). */
VX_API int VXloadPrimalStartPoint(pVXmodel pModel, int nCount, int *paiVars, double *padVals);

/* A model whose objective and constraints are all the user's function over
   all variables (through the instruction-list loader). */
VX_API int VXloadNLPDense(pVXmodel pModel, int nCons, int nVars, int nObjSense,
                          char *pszConType, char *pszVarType, double *padVarVal, double *padLB,
                          double *padUB);

/* ---- solution getters and typed information ---- */
VX_API int VXgetSolution2(pVXmodel pModel, int nMode, int *pnModelStatus, int *pnPrimalStatus,
                          int *pnDualStatus, int *pnBasicStatus, int *panCstatus,
                          int *panRstatus, double *padX, double *padSlacks, double *padY,
                          double *padDj, double *pdPobj, double *pdDobj, double *pdPinfeas,
                          double *pdDinfeas);
VX_API int VXgetIntInfo(pVXmodel pModel, int nQuery, int *pnResult);
VX_API int VXgetDouInfo(pVXmodel pModel, int nQuery, double *pdResult);
/* 4 integer, 8 double, 0 string, -1 unknown identifier. */
VX_API int VXgetDataType(void *pHandle, int nId);
VX_API int VXgetConstraintProperty(pVXmodel pModel, int iRow, int *pnProperty);
VX_API int VXgetGOPVariablePriority(pVXmodel pModel, int iVar, int *pnPriority);
VX_API int VXgetThreadNum(void);

/* ---- solution loaders ---- */
VX_API int VXloadModelStatus(pVXmodel pModel, int *pnStatus, int *pnErrorcode);
VX_API int VXloadPrimalSolution(pVXmodel pModel, int *pnPrimalStatus, double *pdObj,
                                double *padPrimal, double *padSlacks, double *pdPinfeas);
VX_API int VXloadDualSolution(pVXmodel pModel, int *pnDualStatus, double *pdDobj,
                              double *padDual, double *padRedcosts, double *pdDinfeas);
VX_API int VXloadSolutionInfo(pVXmodel pModel, int *pnMethod, int *pnElapsed, int *pnSimIter,
                              int *pnBarIter, int *pnNlpIter, int *pnPrimalStatus,
                              int *pnDualStatus, int *pnBasicStatus, double *pdPobj,
                              double *pdDobj, double *pdPinfeas, double *pdDinfeas);
VX_API int VXloadMIPSolutionInfo(
    pVXmodel pModel, double *padPrimal, int *pnStatus, double *pdObj, double *pdBestBound,
    double *pdSimIter, double *pdBarIter, double *pdNlpIter, int *pnLPcount, int *pnBranchCount,
    int *pnActiveNodes, int *pnConsRed, int *pnVarsRed, int *pnNonzRed, int *pnIntRed,
    int *pnCutContra, int *pnCutObj, int *pnCutGub, int *pnCutLift, int *pnCutFlow,
    int *pnCutGomory, int *pnCutGcd, int *pnCutClique, int *pnCutDisagg, int *pnCutPlanLoc,
    int *pnCutLattice, int *pnCutCoef);
VX_API int VXloadMultiStartSolution(pVXmodel pModel, int k);
VX_API int VXloadGASolution(pVXmodel pModel, int k);
VX_API int VXloadSolutionAt(pVXmodel pModel, int iObj, int iSol);

/* ---- objective pool ---- */
VX_API int VXaddObjPool(pVXmodel pModel, double *padC, int nSense, int nRank, double dRelTol);
VX_API int VXremObjPool(pVXmodel pModel, int iObj);
VX_API int VXfreeObjPool(pVXmodel pModel);
VX_API int VXsetObjPoolParam(pVXmodel pModel, int iObj, int nParam, double dValue);
VX_API int VXgetObjPoolParam(pVXmodel pModel, int iObj, int nParam, double *pdValue);
VX_API int VXsetObjPoolInfo(pVXmodel pModel, int iObj, int nParam, double dValue);
VX_API int VXgetObjPoolInfo(pVXmodel pModel, int iObj, int nParam, double *pdValue);
VX_API int VXsetObjPoolName(pVXmodel pModel, int iObj, const char *szName);
VX_API int VXgetObjPoolNumSol(pVXmodel pModel, int iObj, int *pnSol);

/* ---- alternative optima, nonlinear ranges, MIP infeasibility ---- */
/* One further optimal solution per call becomes the current solution. */
VX_API int VXgetNextBestSol(pVXmodel pModel, int *pnStatus);
/* Ranges of a quadratic, conic or nonlinear model around its solution. */
VX_API int VXgetNLPRanges(pVXmodel pModel, int *pnStatus, double *padDec, double *padInc,
                          double *padObjDec, double *padObjInc, double *padBndDec,
                          double *padBndInc);
VX_API int VXcalinfeasMIPsolution(pVXmodel pModel, double *pdIntPfeas, double *pdConsPfeas,
                                  double *padPrimal);

/* ---- compression, nonzero data, folding ---- */
VX_API void VXcompressModel(pVXmodel pModel);
/* Items 12957-12962: column and row ranks, column and row lengths. */
VX_API int VXgetNnzData(pVXmodel pModel, int nItem, int *panOut);
/* LP folding is not offered: always 2029. */
VX_API int VXgetFoldedLP(pVXmodel pModel, int *panVarMap, int *panConMap, pVXmodel *pFolded);

#endif /* VARNO_STORE_H */
