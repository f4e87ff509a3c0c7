// Wrappers of the solver-library functions that read and write model files
// and read a loaded model back (_FVX...): each calls the exported VX function
// with its arguments dereferenced and returns the library's code.
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/solver/varno_calls.h"
#include "engine/tka_routines.h"
#include "varno.h"

namespace {
inline pVXmodel model_of(const int64_t *m) { return reinterpret_cast<pVXmodel>(*m); }
}  // namespace

int _FVXREADMPSFILE(int64_t *pModel, const char *pszFile, int32_t *pnFormat) {
  return VXreadMPSFile(model_of(pModel), pszFile, *pnFormat);
}

int _FVXREADLPFILE(int64_t *pModel, const char *pszFile) {
  return VXreadLPFile(model_of(pModel), pszFile);
}

int _FVXLOADNAMEDATATTL(int64_t *pModel, const char *pszTitle) {
  return VXloadNameData(model_of(pModel), pszTitle, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr);
}

int _FVXGETFILEERROR(int64_t *pModel, int32_t *pnLine, char *pszText) {
  return VXgetFileError(model_of(pModel), pnLine, pszText);
}

int _FVXGETLPDATA(int64_t *pModel, int32_t *pnObjSense, double *pdObjConst, double *padC,
                  double *padB, char *pachConTypes, int32_t *paiAcols, int32_t *panAcols,
                  double *padAcoef, int32_t *paiArows, double *padL, double *padU) {
  return VXgetLPData(model_of(pModel), pnObjSense, pdObjConst, padC, padB, pachConTypes, paiAcols,
                     panAcols, padAcoef, paiArows, padL, padU);
}

int _FVXGETOBJECTIVEDATA(int64_t *pModel, int32_t *pnObjSense, double *pdObjConst, double *padC) {
  return VXgetLPData(model_of(pModel), pnObjSense, pdObjConst, padC, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr);
}

int _FVXGETVARTYPE(int64_t *pModel, char *pachVarTypes) {
  return VXgetVarType(model_of(pModel), pachVarTypes);
}

int _FVXGETNAMEDATA(int64_t *pModel, char *pszTitle, char *pszObjName, char *pszRhsName,
                    char *pszRngName, char *pszBndName, int32_t *panConNameEnd, char *pachConNames,
                    int32_t *panVarNameEnd, char *pachVarNames) {
  int nv = 0, nc = 0, vlen = 0, clen = 0;
  if (VXgetDimensions(model_of(pModel), &nv, &nc, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, &vlen, &clen, nullptr) != 0)
    return 9001;
  std::vector<char *> cp, vp;
  std::vector<char> cdata, vdata;
  try {
    cp.resize(size_t(nc) + 1);
    vp.resize(size_t(nv) + 1);
    cdata.resize(size_t(clen) + size_t(nc) + 1);
    vdata.resize(size_t(vlen) + size_t(nv) + 1);
  } catch (...) {
    return 9002;
  }
  int rc = VXgetNameData(model_of(pModel), pszTitle, pszObjName, pszRhsName, pszRngName, pszBndName,
                         cp.data(), cdata.data(), vp.data(), vdata.data());
  if (rc != 0) return rc;
  // Packed names with their cumulative ends.
  auto pack = [](int n, char **names, int32_t *ends, char *out) {
    int32_t pos = 0;
    for (int i = 0; i < n; ++i) {
      const char *s = names[i] != nullptr ? names[i] : "";
      size_t len = std::strlen(s);
      if (out != nullptr) std::memcpy(out + pos, s, len);
      pos += int32_t(len);
      if (ends != nullptr) ends[i] = pos;
    }
  };
  pack(nc, cp.data(), panConNameEnd, pachConNames);
  pack(nv, vp.data(), panVarNameEnd, pachVarNames);
  return 0;
}

int _FVXGETCONSTRAINTDATAI(int64_t *pModel, int32_t *pnRow, char *pchType, char *pchIsNlp,
                           double *pdB) {
  return VXgetConstraintDatai(model_of(pModel), *pnRow, pchType, pchIsNlp, pdB);
}

int _FVXGETLPCONSTRAINTNZCOUNT(int64_t *pModel, int32_t *pnRow, int32_t *pnNnz) {
  return VXgetLPConstraintDatai(model_of(pModel), *pnRow, nullptr, nullptr, pnNnz, nullptr,
                                nullptr);
}

int _FVXGETLPCONSTRAINTDATAI(int64_t *pModel, int32_t *pnRow, char *pchType, double *pdB,
                             int32_t *pnNnz, int32_t *paiVar, double *padCoef) {
  return VXgetLPConstraintDatai(model_of(pModel), *pnRow, pchType, pdB, pnNnz, paiVar, padCoef);
}

int _FVXGETQCDATAI(int64_t *pModel, int32_t *pnRow, int32_t *pnQ, int32_t *paiC1, int32_t *paiC2,
                   double *padQ) {
  return VXgetQCDatai(model_of(pModel), *pnRow, pnQ, paiC1, paiC2, padQ);
}

int _FVXGETCONEDATAI(int64_t *pModel, int32_t *pnCone, char *pchType, int32_t *pnNnz,
                     int32_t *paiCols) {
  double alpha = 0.0;
  return VXgetConeDatai(model_of(pModel), *pnCone, pchType, &alpha, pnNnz,
                        *pnNnz == 0 ? nullptr : paiCols);
}

int _FVXGETCONENAMEI(int64_t *pModel, int32_t *pnCone, char *pszName) {
  return VXgetConeNamei(model_of(pModel), *pnCone, pszName);
}

int _FVXGETSEMICONTCOUNT(int64_t *pModel, int32_t *pnSC) {
  return VXgetSemiContData(model_of(pModel), pnSC, nullptr, nullptr, nullptr);
}

int _FVXGETSEMICONTDATA(int64_t *pModel, int32_t *pnSC, int32_t *paiVars, double *padL,
                        double *padU) {
  return VXgetSemiContData(model_of(pModel), pnSC, paiVars, padL, padU);
}

int _FVXGETSETSDATACOUNTS(int64_t *pModel, int32_t *pnSets, int32_t *pnNnz) {
  return VXgetSETSData(model_of(pModel), pnSets, pnNnz, nullptr, nullptr, nullptr, nullptr,
                       nullptr);
}

int _FVXGETSETSDATA(int64_t *pModel, int32_t *pnSets, int32_t *pnNnz, char *pachTypes,
                    int32_t *paiCard, int32_t *paiSize, int32_t *paiBeg, int32_t *paiCols) {
  (void)pnSets;
  (void)pnNnz;
  int ns = 0, nz = 0;
  return VXgetSETSData(model_of(pModel), &ns, &nz, pachTypes, paiCard, paiSize, paiBeg, paiCols);
}

int _FVXGETINSTRUCT(int64_t *pModel, int32_t *panCode, double *padNum, int32_t *pnObjBeg,
                    int32_t *pnObjLen, int32_t *panConBeg, int32_t *panConLen) {
  int sense = 0;
  return VXgetInstruct(model_of(pModel), &sense, nullptr, nullptr, panCode, padNum, nullptr,
                       pnObjBeg, pnObjLen, panConBeg, panConLen, nullptr, nullptr);
}

int _FVXGETVARIABLEBOUNDS(int64_t *pModel, double *pdL, double *pdU) {
  return VXgetLPData(model_of(pModel), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, pdL, pdU);
}

int _FVXGETVARIABLETYPES(int64_t *pModel, char *pachVarTypes) {
  return VXgetVarType(model_of(pModel), pachVarTypes);
}

int _FVXGETALLDIFFDATACOUNT(int64_t *pModel, int32_t *pnSets, int32_t *pnNnz) {
  int n = 0;
  int rc = VXgetALLDIFFData(model_of(pModel), &n, nullptr, nullptr, nullptr, nullptr, nullptr);
  *pnSets = n;
  if (rc != 0) return rc;
  std::vector<int> dim, beg;
  try {
    dim.resize(size_t(std::max(n, 1)));
    beg.resize(size_t(std::max(n, 1)));
  } catch (...) {
    return -1;
  }
  int n2 = 0;
  rc = VXgetALLDIFFData(model_of(pModel), &n2, dim.data(), nullptr, nullptr, beg.data(), nullptr);
  if (rc != 0) return rc;
  // The members of all sets end where the last set ends.
  *pnNnz = n > 0 ? beg[size_t(n - 1)] + dim[size_t(n - 1)] : 0;
  return 0;
}

int _FVXGETALLDIFFDATA(int64_t *pModel, int32_t *pnSets, int32_t *paiSize, int32_t *paiL,
                       int32_t *paiU, int32_t *paiBeg, int32_t *paiCols) {
  int n = 0;
  (void)pnSets;
  return VXgetALLDIFFData(model_of(pModel), &n, paiSize, paiL, paiU, paiBeg, paiCols);
}

int _FVXGETBLOCKSTRUCTURE(int64_t *pModel, int32_t *pnBlock, int32_t *panRblock, int32_t *panCblock,
                          int32_t *pnType) {
  return VXgetBlockStructure(model_of(pModel), pnBlock, panRblock,
                             *panCblock == -1 ? nullptr : panCblock, pnType);
}

int _FVXWRITEMPSFILE(int64_t *pModel, const char *pszFile, int32_t *pnFormat) {
  std::remove(pszFile);
  return VXwriteMPSFile(model_of(pModel), pszFile, *pnFormat);
}

// Readers and writers the library does not export yet answer "not supported".
int _FVXREADMPIFILE(int64_t *, const char *) { return VXERR_NOT_SUPPORTED; }
int _FVXWRITEMPIFILE(int64_t *, const char *) { return VXERR_NOT_SUPPORTED; }
int _FVXWRITELPFILE(int64_t *, const char *) { return VXERR_NOT_SUPPORTED; }
int _FVXWRITESMPSFILE(int64_t *, const char *, const char *, const char *, int32_t *) {
  return VXERR_NOT_SUPPORTED;
}
int _FVXWRITESMPIFILE(int64_t *, const char *, const char *, const char *) {
  return VXERR_NOT_SUPPORTED;
}

int _FVXLOADNAMEDATA(int64_t *pModel, char **paszConNames, char **paszVarNames) {
  return VXloadNameData(model_of(pModel), nullptr, nullptr, nullptr, nullptr, nullptr, paszConNames,
                        paszVarNames, nullptr);
}

// ---- loading a generated model ----

int _FVXLOADNAMEDATAOBJ(int64_t *ppModel, const char *pcObjName) {
  return VXloadNameData(model_of(ppModel), nullptr, pcObjName, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr);
}

int _FVXLOADNAMEDATAROW(int64_t *ppModel, char **ppcNames) {
  return VXloadNameData(model_of(ppModel), nullptr, nullptr, nullptr, nullptr, nullptr, ppcNames,
                        nullptr, nullptr);
}

int _FVXLOADNAMEDATAVAR(int64_t *ppModel, char **ppcNames) {
  return VXloadNameData(model_of(ppModel), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        ppcNames, nullptr);
}

int _FVXLOADSETSDATA(int64_t *ppModel, int32_t *pnSets, const char *pcSetType, int32_t *pnCard,
                     int32_t *pnBegSet, int32_t *pnVarX) {
  return VXloadSETSData(model_of(ppModel), *pnSets, pcSetType, pnCard, pnBegSet, pnVarX);
}

int _FVXLOADALLDIFFDATA(int64_t *ppModel, int32_t *pnSets, int32_t *pnDimensions,
                        int32_t *pnLowers, int32_t *pnUppers, int32_t *pnBegSet, int32_t *pnVarX) {
  return VXloadALLDIFFData(model_of(ppModel), *pnSets, pnDimensions, pnLowers, pnUppers, pnBegSet,
                           pnVarX);
}

int _FVXLOADSEMICONTDATA(int64_t *ppModel, int32_t *pnSC, int32_t *pnVarndx, double *padl,
                         double *padu) {
  return VXloadSemiContData(model_of(ppModel), *pnSC, pnVarndx, padl, padu);
}

int _FVXLOADVARSTARTPOINT(int64_t *pModel, double *pdStartPoint) {
  return VXloadVarStartPoint(model_of(pModel), pdStartPoint);
}

int _FVXLOADVARSTARTPOINTPARTIAL(int64_t *pModel, int32_t *pnNCols, int32_t *pnVarx,
                                 double *pdStartPoint) {
  return VXloadVarStartPointPartial(model_of(pModel), *pnNCols, pnVarx, pdStartPoint);
}

int _FVXLOADMIPVARSTARTPOINT(int64_t *pModel, double *pdStartPoint) {
  return VXloadMIPVarStartPoint(model_of(pModel), pdStartPoint);
}

int _FVXLOADMIPVARSTARTPOINTPARTIAL(int64_t *pModel, int32_t *pnNCols, int32_t *pnVarx,
                                    int32_t *pnStartPoint) {
  return VXloadMIPVarStartPointPartial(model_of(pModel), *pnNCols, pnVarx, pnStartPoint);
}

int _FVXLOADPRIMALSTARTPOINT(int64_t *pModel, int32_t *pnNCols, int32_t *pnVarx,
                             double *pdStartPoint) {
  return VXloadPrimalStartPoint(model_of(pModel), *pnNCols, pnVarx, pdStartPoint);
}

int _FVXLOADVARPRIORITIES(int64_t *pModel, int32_t *pnPriorities) {
  return VXloadVarPriorities(model_of(pModel), pnPriorities);
}

int _FVXLOADBLOCKSTRUCTURE(int64_t *pModel, int32_t *pnBlock, int32_t *panRblock,
                           int32_t *panCblock, int32_t *pnType) {
  return VXloadBlockStructure(model_of(pModel), *pnBlock, panRblock,
                              *panCblock == -1 ? nullptr : panCblock, *pnType);
}

int _FVXMODIFYUPPERBOUND(int64_t *ppModel, int32_t *pnVarX, double *pdSUB) {
  return VXmodifyUpperBounds(model_of(ppModel), 1, pnVarX, pdSUB);
}

// ---- reading a loaded model back ----

int _FVXGETCONSTRAINTTYPES(int64_t *ppModel, char *pcTypes) {
  return VXgetLPData(model_of(ppModel), nullptr, nullptr, nullptr, nullptr, pcTypes, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr);
}

int _FVXGETRHSVALS(int64_t *ppModel, double *pdRHS) {
  return VXgetLPData(model_of(ppModel), nullptr, nullptr, nullptr, pdRHS, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr);
}

int _FVXGETLPCONSTMATRIX(int64_t *pModel, int32_t *pnEndCol, int32_t *pnRowX, double *pdCoef) {
  return VXgetLPData(model_of(pModel), nullptr, nullptr, nullptr, nullptr, nullptr, pnEndCol,
                     nullptr, pdCoef, pnRowX, nullptr, nullptr);
}

int FVXGETCOLLENGTHS(int64_t *pModel, int32_t *pnColLens) {
  return VXgetLPData(model_of(pModel), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     pnColLens, nullptr, nullptr, nullptr, nullptr);
}

int _FVXGETVARIABLENAMEJ(int64_t *ppModel, int32_t *pnVarX, char *pcVarName) {
  return VXgetVariableNamej(model_of(ppModel), *pnVarX, pcVarName);
}

int _FVXGETCONSTRAINTNAMEI(int64_t *ppModel, int32_t *pnRowX, char *pcRowName) {
  return VXgetConstraintNamei(model_of(ppModel), *pnRowX, pcRowName);
}

int _FVXGETQCDATA(int64_t *ppModel, int32_t *pnQCrows, int32_t *pnQCCols1, int32_t *pnQCCols2,
                  double *pdQCCoef) {
  return VXgetQCData(model_of(ppModel), pnQCrows, pnQCCols1, pnQCCols2, pdQCCoef);
}

int _FVXGETNLPDATA(int64_t *pModel, int32_t *pnBegCol, int32_t *pnColCount, double *pdCoef,
                   int32_t *pnRowIndex, int32_t *nObjCount, int32_t *nObjIndex, double *pdObjCoef,
                   char *pcConType) {
  return VXgetNLPData(model_of(pModel), pnBegCol, pnColCount, pdCoef, pnRowIndex, nObjCount,
                      nObjIndex, pdObjCoef, pcConType);
}

int _FVXGETNLPOBJECTIVEDATA(int64_t *pModel, int32_t *pnObj, int32_t *paiObj, double *padObjCoef) {
  return VXgetNLPObjectiveData(model_of(pModel), pnObj, paiObj, padObjCoef);
}

int _FVXGETBLOCKCOUNT(int64_t *ppModel, int32_t *pnBlocks) {
  return VXgetBlockStructure(model_of(ppModel), pnBlocks, nullptr, nullptr, nullptr);
}

int _FVXWRITEVARNOFILE(int64_t *ppModel, const char *pcFile) {
  return VXwriteVARNOFile(model_of(ppModel), pcFile);
}

// ---- counting wrappers ----

namespace {
// Zeroed scratch array of n elements (at least one); false when memory runs out.
template <class T>
bool scratch(std::vector<T> &v, int64_t n) {
  try {
    v.assign(size_t(std::max<int64_t>(n, 1)), T(0));
  } catch (...) {
    return false;
  }
  return true;
}

int32_t count_marked(const std::vector<char> &flags, size_t n) {
  int32_t c = 0;
  for (size_t i = 0; i < n; ++i) c += flags[i] != 0;
  return c;
}

// Variables with a non-zero linear objective coefficient (a NaN counts), plus
// those listed as nonlinear objective variables when withNonlinear.
int count_objective_vars(int64_t *ppModel, int32_t *pnNZCount, bool withNonlinear) {
  *pnNZCount = 0;
  int n = 0;
  int rc = VXgetDimensions(model_of(ppModel), &n, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr);
  if (rc != 0) return rc;
  std::vector<char> flag;
  std::vector<double> c;
  if (!scratch(flag, n) || !scratch(c, n)) return VXERR_OUT_OF_MEMORY;
  rc = VXgetLPData(model_of(ppModel), nullptr, nullptr, c.data(), nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr);
  if (rc != 0) return rc;
  for (int j = 0; j < n; ++j)
    if (!(c[size_t(j)] == 0.0)) flag[size_t(j)] = 1;
  if (withNonlinear) {
    int nobj = 0;
    rc = VXgetNLPObjectiveData(model_of(ppModel), &nobj, nullptr, nullptr);
    if (rc == 0 && nobj > 0) {
      std::vector<int> idx;
      if (!scratch(idx, nobj)) return VXERR_OUT_OF_MEMORY;
      rc = VXgetNLPObjectiveData(model_of(ppModel), &nobj, idx.data(), nullptr);
      if (rc != 0) return rc;
      for (int k = 0; k < nobj; ++k)
        if (idx[size_t(k)] >= 0 && idx[size_t(k)] < n) flag[size_t(idx[size_t(k)])] = 1;
    }
  }
  *pnNZCount = count_marked(flag, size_t(n));
  return 0;
}
}  // namespace

int _FVXGETNLPCONSTRAINTCOUNT(int64_t *ppModel, int32_t *pnNZCount) {
  *pnNZCount = 0;
  int m = 0, nlc = 0, nlo = 0;
  int rc = VXgetDimensions(model_of(ppModel), nullptr, &m, nullptr, nullptr, nullptr, nullptr,
                           &nlc, &nlo, nullptr, nullptr, nullptr);
  if (rc != 0 || (nlc == 0 && nlo == 0)) return rc;
  std::vector<char> flag;
  if (!scratch(flag, m)) return VXERR_OUT_OF_MEMORY;
  rc = VXgetNLPData(model_of(ppModel), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, flag.data());
  if (rc != 0) return rc;
  *pnNZCount = count_marked(flag, size_t(m));
  return 0;
}

int _FVXGETNLPVARCOUNT(int64_t *ppModel, int32_t *pnNLPVars) {
  *pnNLPVars = 0;
  int n = 0, nlc = 0, nlo = 0;
  int rc = VXgetDimensions(model_of(ppModel), &n, nullptr, nullptr, nullptr, nullptr, nullptr,
                           &nlc, &nlo, nullptr, nullptr, nullptr);
  if (rc != 0 || (nlc == 0 && nlo == 0)) return rc;
  std::vector<int> colcnt, objidx;
  std::vector<char> flag;
  if (!scratch(colcnt, n) || !scratch(objidx, n) || !scratch(flag, n))
    return VXERR_OUT_OF_MEMORY;
  int nobj = 0;
  rc = VXgetNLPData(model_of(ppModel), nullptr, colcnt.data(), nullptr, nullptr, &nobj,
                    objidx.data(), nullptr, nullptr);
  if (rc != 0) return rc;
  for (int k = 0; k < std::min(nobj, n); ++k)
    if (objidx[size_t(k)] >= 0 && objidx[size_t(k)] < n) flag[size_t(objidx[size_t(k)])] = 1;
  for (int j = 0; j < n; ++j)
    if (colcnt[size_t(j)] != 0) flag[size_t(j)] = 1;
  *pnNLPVars = count_marked(flag, size_t(n));
  return 0;
}

int _FVXGETQCVARCOUNT(int64_t *ppModel, int32_t *pnQCVarCount) {
  *pnQCVarCount = 0;
  int nq = 0, n = 0;
  int rc = VXgetInfo(model_of(ppModel), VX_IINFO_NUM_QC_NONZ, &nq);
  if (rc != 0 || nq == 0) return rc;
  rc = VXgetInfo(model_of(ppModel), VX_IINFO_NUM_VARS, &n);
  if (rc != 0) return rc;
  std::vector<int> c1, c2;
  std::vector<char> flag;
  if (!scratch(c1, nq) || !scratch(c2, nq) || !scratch(flag, n)) return VXERR_OUT_OF_MEMORY;
  rc = VXgetQCData(model_of(ppModel), nullptr, c1.data(), c2.data(), nullptr);
  if (rc != 0) return rc;
  for (int k = 0; k < nq; ++k)
    for (int j : {c1[size_t(k)], c2[size_t(k)]})
      if (j >= 0 && j < n) flag[size_t(j)] = 1;
  *pnQCVarCount = count_marked(flag, size_t(n));
  return 0;
}

int _FVXGETQCEXPRESSIONCOUNT(int64_t *ppModel, int32_t *pnQCExpressions) {
  *pnQCExpressions = 0;
  int nq = 0;
  int rc = VXgetInfo(model_of(ppModel), VX_IINFO_NUM_QC_NONZ, &nq);
  if (rc != 0 || nq == 0) return rc;
  std::vector<int> rows;
  if (!scratch(rows, nq)) return VXERR_OUT_OF_MEMORY;
  rc = VXgetQCData(model_of(ppModel), rows.data(), nullptr, nullptr, nullptr);
  if (rc != 0) return rc;
  int m = 0;
  rc = VXgetDimensions(model_of(ppModel), nullptr, &m, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr);
  if (rc != 0) return rc;
  // Element 0 stands for the objective (row -1).
  std::vector<char> flag;
  if (!scratch(flag, int64_t(m) + 1)) return VXERR_OUT_OF_MEMORY;
  for (int k = 0; k < nq; ++k) {
    int r = rows[size_t(k)] + 1;
    if (r >= 0 && r <= m) flag[size_t(r)] = 1;
  }
  *pnQCExpressions = count_marked(flag, size_t(m) + 1);
  return 0;
}

int _FVXGETOBJECTIVENZCOUNT(int64_t *ppModel, int32_t *pnNZCount) {
  return count_objective_vars(ppModel, pnNZCount, true);
}

int FVXGETLPOBJECTIVENZCOUNT(int64_t *ppModel, int32_t *pnNZCount) {
  return count_objective_vars(ppModel, pnNZCount, false);
}

int FVXGETNLPOBJECTIVENZCOUNT(int64_t *pModel, int32_t *pnNLPObjCount) {
  return VXgetNLPObjectiveData(model_of(pModel), pnNLPObjCount, nullptr, nullptr);
}
