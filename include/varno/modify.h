/* Changing a loaded model in place: bounds, types, right-hand sides,
 * objective, coefficients, rows and columns added and deleted, quadratic
 * terms, cones, sets, semicontinuous lists, the nonlinear objective's
 * variables; and the basis and branching priorities of a model. */
#ifndef VARNO_MODIFY_H
#define VARNO_MODIFY_H
#include "varno/base.h"

/* ---- values ---- */
VX_API int VXmodifyLowerBounds(pVXmodel model, int nVars, const int *paiVars,
                               const double *padL);
VX_API int VXmodifyUpperBounds(pVXmodel model, int nVars, const int *paiVars,
                               const double *padU);
VX_API int VXmodifyObjConstant(pVXmodel model, double dObjConst);
VX_API int VXmodifyVariableType(pVXmodel model, int nVars, const int *paiVars,
                                const char *pachVartypes);
VX_API int VXmodifyRHS(pVXmodel model, int nCons, const int *paiCons, const double *padValues);
VX_API int VXmodifyConstraintType(pVXmodel model, int nCons, const int *paiCons,
                                  const char *pachContypes);
VX_API int VXmodifyObjective(pVXmodel model, int nVars, const int *paiVars,
                             const double *padValues);

/* ---- coefficients of one variable; paiRows is written during the call
 * and restored before return ---- */
VX_API int VXmodifyAj(pVXmodel model, int iVar, int nRows, int *paiRows, const double *padAj);
VX_API int VXdeleteAj(pVXmodel model, int iVar, int nRows, int *paiRows);
VX_API int VXaddNLPAj(pVXmodel model, int iVar, int nRows, int *paiRows, const double *padAj);

/* ---- cones, sets, semicontinuous variables ---- */
VX_API int VXmodifyCone(pVXmodel model, char cConeType, int iCone, int nConeNz,
                        const int *paiConeCols, double dConeAlpha);
VX_API int VXmodifySET(pVXmodel model, char cSetType, int iSet, int nSetNz,
                       const int *paiSetCols);
VX_API int VXmodifySemiContVars(pVXmodel model, int nVars, const int *paiVars,
                                const double *padL, const double *padU);

/* ---- rows and columns ---- */
VX_API int VXaddConstraints(pVXmodel model, int nCons, const char *pachContypes,
                            char **paszConNames, const int *paiArows, const double *padAcoef,
                            const int *paiAcols, const double *padB);
VX_API int VXaddVariables(pVXmodel model, int nVars, const char *pszVarTypes,
                          char **paszVarNames, const int *paiAcols, const int *panAcols,
                          const double *padAcoef, const int *paiArows, const double *padC,
                          const double *padL, const double *padU);
VX_API int VXdeleteConstraints(pVXmodel model, int nCons, const int *paiCons);
VX_API int VXdeleteVariables(pVXmodel model, int nVars, const int *paiVars);

/* ---- quadratic terms, cones, sets ---- */
VX_API int VXaddQCterms(pVXmodel model, int nQCnonzeros, const int *paiQCrows,
                        const int *paiQCcols1, const int *paiQCcols2, const double *padQCcoef);
VX_API int VXdeleteQCterms(pVXmodel model, int nRows, const int *paiRows);
VX_API int VXaddCones(pVXmodel model, int nCone, const char *pszConeTypes,
                      const double *padConeAlpha, char **paszConeNames,
                      const int *paiConebegcone, const int *paiConecols);
VX_API int VXdeleteCones(pVXmodel model, int nCone, const int *paiCones);
VX_API int VXaddSETS(pVXmodel model, int nSETS, const char *pszSETStype, const int *paiCARDnum,
                     const int *paiSETSbegcol, const int *paiSETScols);
VX_API int VXdeleteSETS(pVXmodel model, int nSETS, const int *paiSETS);
VX_API int VXdeleteSemiContVars(pVXmodel model, int nSC, const int *paiVars);

/* ---- nonlinear objective variables ---- */
VX_API int VXaddNLPobj(pVXmodel model, int nCols, const int *paiCols, const double *padColj);
VX_API int VXdeleteNLPobj(pVXmodel model, int nCols, const int *paiCols);

/* ---- basis and priorities ---- */
VX_API int VXloadBasis(pVXmodel model, const int *panCstatus, const int *panRstatus);
VX_API int VXloadVarPriorities(pVXmodel model, const int *panPriorities);
VX_API int VXreadVarPriorities(pVXmodel model, const char *pszFname);

#endif
