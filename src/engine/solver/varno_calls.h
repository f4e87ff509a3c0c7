// Wrappers of solver-library functions (_FVX...) added for the solve driver:
// every argument arrives by address, handles as 64-bit integers; each returns
// the library's code (0 success).  Functions the library does not export yet
// answer VXERR_NOT_SUPPORTED (2029) without calling anything.
#pragma once

#include <cstdint>
#include <cstdio>

// ---- environment, parameters, models (varno_calls.cpp) ----
int64_t _FVXCREATEENVPRODCODE(int32_t *pnErr, const char *pcCode, float *pfVersion);
int64_t _FVXCREATEENV(int32_t *pnErr);
int _FVXDELETEENV(int64_t *pnEnv);
int _FVXSETXSOLVERLIBRARY(int64_t *ppEnv, int32_t *pnXSolverID, const char *pcSSolverFile);
int _FVXSETENVDOUPARAMETER(int64_t *ppEnv, int32_t *pnParamIndex, double *pdParamValue);
int _FVXGETMODELINTPARAMETER(int64_t *ppModel, int32_t *pnParamIndex, int32_t *pnParamValue);
int _FVXREADMODELPARAMETER(int64_t *pModel, const char *pcFile);
int _FVXGETROWINDEXNUMERICERROR(int64_t *ppModel, int32_t *pnRowX);
int64_t _FVXCREATEMODEL(int64_t *pnEnv, int32_t *pnErr);
int64_t _FVXCOPYMODEL(int64_t *pModelOld, int32_t *pnErr);
int64_t _FVXGETDETEQMODELPTR(int64_t *ppModel, int32_t *pnType, int32_t *pnErr);

// ---- loading and reading a model back (varno_readback.cpp) ----
int _FVXLOADNAMEDATAOBJ(int64_t *ppModel, const char *pcObjName);
int _FVXLOADNAMEDATAROW(int64_t *ppModel, char **ppcNames);
int _FVXLOADNAMEDATAVAR(int64_t *ppModel, char **ppcNames);
int _FVXLOADSETSDATA(int64_t *ppModel, int32_t *pnSets, const char *pcSetType, int32_t *pnCard,
                     int32_t *pnBegSet, int32_t *pnVarX);
int _FVXLOADALLDIFFDATA(int64_t *ppModel, int32_t *pnSets, int32_t *pnDimensions,
                        int32_t *pnLowers, int32_t *pnUppers, int32_t *pnBegSet, int32_t *pnVarX);
int _FVXLOADSEMICONTDATA(int64_t *ppModel, int32_t *pnSC, int32_t *pnVarndx, double *padl,
                         double *padu);
int _FVXLOADVARSTARTPOINT(int64_t *pModel, double *pdStartPoint);
int _FVXLOADVARSTARTPOINTPARTIAL(int64_t *pModel, int32_t *pnNCols, int32_t *pnVarx,
                                 double *pdStartPoint);
int _FVXLOADMIPVARSTARTPOINT(int64_t *pModel, double *pdStartPoint);
int _FVXLOADMIPVARSTARTPOINTPARTIAL(int64_t *pModel, int32_t *pnNCols, int32_t *pnVarx,
                                    int32_t *pnStartPoint);
int _FVXLOADPRIMALSTARTPOINT(int64_t *pModel, int32_t *pnNCols, int32_t *pnVarx,
                             double *pdStartPoint);
int _FVXLOADVARPRIORITIES(int64_t *pModel, int32_t *pnPriorities);
// Passes no column-block array when panCblock starts with -1.
int _FVXLOADBLOCKSTRUCTURE(int64_t *pModel, int32_t *pnBlock, int32_t *panRblock,
                           int32_t *panCblock, int32_t *pnType);
int _FVXMODIFYUPPERBOUND(int64_t *ppModel, int32_t *pnVarX, double *pdSUB);
int _FVXGETCONSTRAINTTYPES(int64_t *ppModel, char *pcTypes);
int _FVXGETRHSVALS(int64_t *ppModel, double *pdRHS);
int _FVXGETLPCONSTMATRIX(int64_t *pModel, int32_t *pnEndCol, int32_t *pnRowX, double *pdCoef);
int FVXGETCOLLENGTHS(int64_t *pModel, int32_t *pnColLens);
int _FVXGETVARIABLENAMEJ(int64_t *ppModel, int32_t *pnVarX, char *pcVarName);
int _FVXGETCONSTRAINTNAMEI(int64_t *ppModel, int32_t *pnRowX, char *pcRowName);
int _FVXGETQCDATA(int64_t *ppModel, int32_t *pnQCrows, int32_t *pnQCCols1, int32_t *pnQCCols2,
                  double *pdQCCoef);
int _FVXGETNLPDATA(int64_t *pModel, int32_t *pnBegCol, int32_t *pnColCount, double *pdCoef,
                   int32_t *pnRowIndex, int32_t *nObjCount, int32_t *nObjIndex, double *pdObjCoef,
                   char *pcConType);
int _FVXGETNLPOBJECTIVEDATA(int64_t *pModel, int32_t *pnObj, int32_t *paiObj, double *padObjCoef);
int _FVXGETBLOCKCOUNT(int64_t *ppModel, int32_t *pnBlocks);
// Counting wrappers: the count output is 0 on every failure; 2001 when
// scratch memory runs out.
int _FVXGETNLPCONSTRAINTCOUNT(int64_t *ppModel, int32_t *pnNZCount);
int _FVXGETNLPVARCOUNT(int64_t *ppModel, int32_t *pnNLPVars);
int _FVXGETQCVARCOUNT(int64_t *ppModel, int32_t *pnQCVarCount);
int _FVXGETQCEXPRESSIONCOUNT(int64_t *ppModel, int32_t *pnQCExpressions);
int _FVXGETOBJECTIVENZCOUNT(int64_t *ppModel, int32_t *pnNZCount);
int FVXGETLPOBJECTIVENZCOUNT(int64_t *ppModel, int32_t *pnNZCount);
int FVXGETNLPOBJECTIVENZCOUNT(int64_t *pModel, int32_t *pnNLPObjCount);
int _FVXWRITEVARNOFILE(int64_t *ppModel, const char *pcFile);

// ---- solving, solution read-back, callbacks (varno_solve_calls.cpp) ----
int _FVXOPTIMIZEQP(int64_t *pModel, int32_t *pnStatus);
int _FVXSOLVEMIP(int64_t *pModel, int32_t *pnStatus);
int _FVXSOLVEMIPBNP(int64_t *pModel, int32_t *pnBlocks, const char *pcFile);
int _FVXSOLVEGOP(int64_t *ppModel, int32_t *pnStatus);
int _FVXSOLVESP(int64_t *ppModel, int32_t *pnStatus);
int _FVXGETNEXTBESTMIPSOL(int64_t *ppModel, int32_t *pnModStatus);
int _FVXGETNEXTBESTSOL(int64_t *ppModel, int32_t *pnModStatus);
int _FVXGETSOLUTIONSTATUS(int64_t *pModel, int32_t *pnStatus);
int _FVXGETMIPSOLUTIONSTATUS(int64_t *pModel, int32_t *pnStatus);
int _FVXGETOBJECTIVE(int64_t *pModel, double *pdObjVal);
int _FVXGETPRIMALSOLUTION(int64_t *pModel, double *pdPrimals);
int _FVXGETREDUCEDCOSTS(int64_t *pModel, double *pdDuals);
int _FVXGETSLACKS(int64_t *pModel, double *pdSlacks);
int _FVXGETDUALSOLUTION(int64_t *pModel, double *pdDuals);
int _FVXGETMIPSOLUTION(int64_t *pModel, double *pdObjVal, double *pdPrimals);
int _FVXGETMIPSLACKS(int64_t *pModel, double *pdSlacks);
int _FVXGETMIPDUALS(int64_t *pModel, double *pdDuals);
int _FVXGETMIPREDUCEDCOSTS(int64_t *pModel, double *pdRedCosts);
int _FVXGETOBJECTIVERANGES(int64_t *pModel, double *padDec, double *padInc);
int _FVXGETCONSTRAINTRANGES(int64_t *pModel, double *padDec, double *padInc);
int _FVXSETMIPCALLBACK(int64_t *ppModel, int64_t *ppTeskCallback, int64_t *ppData);
int _FVXSETGOPCALLBACK(int64_t *ppModel, int64_t *ppTeskCallback, int64_t *ppData);
int _FVXSETMODELLOGFUNC(int64_t *ppModel, int64_t *ppTeskCallback, int64_t *ppData);
int _FVXSETENVLOGFUNC(int64_t *ppEnv, int64_t *ppTeskCallback, int64_t *ppData);
int _FVXGETCALLBACKINFOI(int64_t *ppModel, int32_t *pnLocation, int32_t *pnQuery,
                         int32_t *pnResult);
int _FVXGETCALLBACKINFOD(int64_t *ppModel, int32_t *pnLocation, int32_t *pnQuery,
                         double *pdResult);
int _FVXGETPROGRESSINFOSAFEI(int64_t *ppModel, int32_t *pnLocation, int32_t *pnQuery,
                             int32_t *pnResult);
int _FVXGETPROGRESSINFOSAFED(int64_t *ppModel, int32_t *pnLocation, int32_t *pnQuery,
                             double *pdResult);
int _FVXGETMIPCALLBACKINFOI(int64_t *ppModel, int32_t *pnQuery, int32_t *pnResult);
int _FVXGETMIPCALLBACKINFOD(int64_t *ppModel, int32_t *pnQuery, double *pdResult);
int _FVXGETQUICKBACKINFOI(int64_t *ppModel, int32_t *pnLocation, int32_t *pnQuery,
                          int32_t *pnResult);
int _FVXGETQUICKBACKINFOD(int64_t *ppModel, int32_t *pnLocation, int32_t *pnQuery,
                          double *pdResult);
// Writes text to the open solver-log stream held in *fp; 0 without writing
// when there is none.
int _FVXWRITETOSOLVERLOG(int64_t *fp, const char *pcText);
int _FVXGETSTOCIINFO(int64_t *ppModel, int32_t *pnQuery, int32_t *pnParam, int32_t *pnVal);
int _FVXGETSTOCDINFO(int64_t *ppModel, int32_t *pnQuery, int32_t *pnParam, double *pdVal);
int _FVXCOMPUTEFUNCTION(int32_t *pnInst, double *pdInput, double *pdOutput);
int _FVXFINDLTF(int64_t *ppModel, int32_t *panCol1, int32_t *panRow1, int32_t *panCol2,
                int32_t *panRow2);
int _FVXDISPLAYBLOCKSTRUCTUREGP(int64_t *ppModel, int32_t *pnBlocks, int32_t *panCol1,
                                int32_t *panRow1, int32_t *panCol2, int32_t *panRow2);
