// Wrappers of the solver-library functions that read and write model files
// and read a loaded model back (_FVX...): each calls the exported VX function
// with its arguments dereferenced and returns the library's code.
#include <cstdio>
#include <cstring>
#include <vector>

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
  if (rc != 0) return rc;
  std::vector<int> dim;
  try {
    dim.resize(size_t(n) + 1);
  } catch (...) {
    return -1;
  }
  rc = VXgetALLDIFFData(model_of(pModel), &n, dim.data(), nullptr, nullptr, nullptr, nullptr);
  if (rc != 0) return rc;
  int64_t total = 0;
  for (int k = 0; k < n; ++k) total += dim[size_t(k)];
  *pnSets = n;
  *pnNnz = int32_t(total);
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
