// Small operations of the model store: the whole continuous solution in one
// call, typed information getters and identifier types, constraint
// properties and global branching priorities, the thread number, status
// texts, string duplicators, the row-sense flip, the dense nonlinear loader
// and the semidefinite source dump.
#include "clib/base/store_helpers.h"

#include <omp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clib/base/getters.h"
#include "clib/base/model.h"
#include "clib/base/load_data.h"
#include "clib/base/param_access.h"
#include "clib/base/stats.h"
#include "spex/sp_pam.h"
#include "varno.h"

namespace {

const char *const szStatus[16] = {"N/A",
                                  "OPTIMAL",
                                  "BASIC OPTIMAL",
                                  "INFEASIBLE",
                                  "UNBOUNDED",
                                  "FEASIBLE",
                                  "INFEASIBLE OR UNBOUNDED",
                                  "NEAR OPTIMAL",
                                  "LOCAL OPTIMAL",
                                  "LOCAL INFEASIBLE",
                                  "CUTOFF",
                                  "NUMERICAL ERROR",
                                  "UNKNOWN",
                                  "UNLOADED",
                                  "LOADED",
                                  "BOUNDED"};

}  // namespace

int VXgetSolution2(pVXmodel m, int nMode, int *pnModelStatus, int *pnPrimalStatus,
                   int *pnDualStatus, int *pnBasicStatus, int *panCstatus, int *panRstatus,
                   double *padX, double *padSlacks, double *padY, double *padDj, double *pdPobj,
                   double *pdDobj, double *pdPinfeas, double *pdDinfeas) {
  int rc = VXgetSolutionInfo(m, nullptr, nullptr, nullptr, nullptr, nullptr, pnPrimalStatus,
                             pnDualStatus, pnBasicStatus, pdPobj, pdDobj, pdPinfeas, pdDinfeas);
  if (rc != 0) return rc;
  if (pnModelStatus != nullptr && (rc = VXgetInfo(m, VX_IINFO_MODEL_STATUS, pnModelStatus)) != 0)
    return rc;
  if ((rc = VXgetBasis(m, panCstatus, panRstatus)) != 0) return rc;
  const bool ipm = nMode == -1;
  double *out[4] = {padX, padY, padSlacks, padDj};
  const int codes[4] = {11, 12, 13, 14};
  for (int k = 0; k < 4; k++) {
    if (out[k] == nullptr) continue;
    if ((rc = VXgetSolution(m, codes[k] + (ipm ? 4 : 0), out[k])) != 0) return rc;
  }
  return 0;
}

int VXgetIntInfo(pVXmodel m, int nQuery, int *pnResult) {
  if (!int_info_ok(nQuery)) return VXERR_INFO_NOT_AVAILABLE;
  return VXgetInfo(m, nQuery, pnResult);
}

int VXgetDouInfo(pVXmodel m, int nQuery, double *pdResult) {
  if (!dou_info_ok(nQuery)) return VXERR_INFO_NOT_AVAILABLE;
  return VXgetInfo(m, nQuery, pdResult);
}

int VXgetDataType(void *, int nId) {
  if (int_info_ok(nId)) return 4;
  if (dou_info_ok(nId)) return 8;
  if (string_info_ok(nId)) return 0;
  if (int_par_ok(nId)) return 4;
  if (dou_par_ok(nId)) return 8;
  if (string_par_ok(nId)) return 0;
  if (int_sp_par_ok(nId)) return 4;
  if (dou_sp_par_ok(nId)) return 8;
  if (string_sp_par_ok(nId)) return 0;
  return -1;
}

int VXgetThreadNum(void) { return omp_get_thread_num(); }

const char *vxi_get_model_szstatus(int nStatus) {
  if (nStatus >= 1 && nStatus <= 15) return szStatus[nStatus];
  return szStatus[0];
}

char *vxi_strdup(const char *s) {
  if (s == nullptr) return nullptr;
  const size_t n = std::strlen(s) + 1;
  char *d = static_cast<char *>(std::malloc(n));
  if (d != nullptr) std::memcpy(d, s, n);
  return d;
}

char *vxi_strdup_prefix(const char *s, const char *prefix) {
  if (s == nullptr) s = "";
  if (prefix == nullptr) prefix = "";
  const size_t a = std::strlen(prefix), b = std::strlen(s);
  char *d = static_cast<char *>(std::malloc(a + b + 2));
  if (d == nullptr) return nullptr;
  std::memcpy(d, prefix, a);
  std::memcpy(d + a, s, b + 1);
  return d;
}

int vxi_flip_ge2le(pVXmodel m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int mr = m->n_cons;
  int count = 0;
  for (int i = 0; i < mr; i++) count += m->con_type[i] == 'G';
  if (count > 0) {
    int *list = static_cast<int *>(std::malloc(sizeof(int) * count));
    char *mark = static_cast<char *>(std::calloc(mr, 1));
    if (list == nullptr || mark == nullptr) {
      std::free(list);
      std::free(mark);
      return VXERR_OUT_OF_MEMORY;
    }
    int k = 0;
    for (int i = 0; i < mr; i++)
      if (m->con_type[i] == 'G') {
        list[k++] = i;
        mark[i] = 1;
        m->rhs[i] = -m->rhs[i];
        m->con_type[i] = 'L';
      }
    for (int j = 0; j < m->n_vars; j++) {
      const int len = m->a_len != nullptr ? m->a_len[j] : m->a_beg[j + 1] - m->a_beg[j];
      for (int p = m->a_beg[j]; p < m->a_beg[j] + len; p++)
        if (mark[m->a_row[p]]) m->a_coef[p] = -m->a_coef[p];
    }
    std::free(mark);
    std::free(m->flip);
    m->flip = list;
    m->n_flip = count;
    m->rowwise_valid = 0;
  }
  if (m->ilist != nullptr) return 0;
  return VXI_LoadBaseStats(m);
}

int vxi_dense_nlp_code(int nCons, int nVars, std::vector<int> *code, std::vector<double> *numbers,
                       std::vector<int> *beg, std::vector<int> *len) {
  const int L = 2 * nVars + 4;
  try {
    code->assign(static_cast<size_t>(nCons + 1) * L, 0);
    numbers->assign(static_cast<size_t>(nCons) + 1, 0.0);
    beg->assign(static_cast<size_t>(nCons) + 1, 0);
    len->assign(static_cast<size_t>(nCons) + 1, L);
  } catch (...) {
    return VXERR_OUT_OF_MEMORY;
  }
  for (int r = 0; r <= nCons; r++) {
    (*numbers)[r] = r - 1.0;
    int *c = code->data() + static_cast<size_t>(r) * L;
    (*beg)[r] = r * L;
    c[0] = EP_PUSH_NUM;
    c[1] = r;
    for (int j = 0; j < nVars; j++) {
      c[2 + 2 * j] = EP_PUSH_VAR;
      c[3 + 2 * j] = j;
    }
    c[2 + 2 * nVars] = EP_USER;
    c[3 + 2 * nVars] = nVars + 1;
  }
  return 0;
}

int VXloadNLPDense(pVXmodel m, int nCons, int nVars, int nObjSense, char *pszConType,
                   char *pszVarType, double *padVarVal, double *padLB, double *padUB) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nCons < 0 || nVars < 0) return VXERR_ERROR_IN_INPUT;
  std::vector<int> code, beg, len;
  std::vector<double> numbers;
  const int rc = vxi_dense_nlp_code(nCons, nVars, &code, &numbers, &beg, &len);
  if (rc != 0) return rc;
  (void)nObjSense, (void)pszConType, (void)pszVarType, (void)padVarVal, (void)padLB, (void)padUB;
  // The code is ready; the instruction-list loader that takes it is not
  // part of the library yet.
  return VXERR_NOT_SUPPORTED;
}

int VXI_writePOSDDataSrc(pVXmodel m, const char *szFname, const char *szMode) {
  if (m == nullptr || m->nPOSD <= 0 || m->posd == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  FILE *fp = stdout;
  if (szFname != nullptr) {
    fp = std::fopen(szFname, szMode != nullptr ? szMode : "wt");
    if (fp == nullptr) return VXERR_CANNOT_OPEN_FILE;
  }
  const int nb = m->nPOSD;
  std::fprintf(fp, "\n\n{ // begin POSD data\n");
  std::fprintf(fp, "\nint nPOSD = %d;", nb);
  std::fprintf(fp, "\nint paiPOSDdim[] = {\n");
  int cnt = 0;
  auto brk = [&](int *c) {
    if (*c != 0 && *c % 20 == 0) {
      std::fprintf(fp, "\n");
      *c = 1;
    } else {
      (*c)++;
    }
  };
  for (int k = 0; k < nb; k++) {
    std::fprintf(fp, " %d,", m->posd[k].dim);
    brk(&cnt);
  }
  std::fprintf(fp, "\n %d};", -1);
  auto assigned = [&](int k) {
    int a = 0;
    const posd_block_t &b = m->posd[k];
    for (int t = 0; t < b.n_tri && b.tri_var != nullptr; t++) a += b.tri_var[t] >= 0;
    return a;
  };
  int shared = 0, total = 0;
  std::fprintf(fp, "\nint paiPOSDbeg[] = {\n");
  for (int k = 0; k < nb; k++) {
    std::fprintf(fp, " %d,", total);
    brk(&shared);
    total += assigned(k);
  }
  std::fprintf(fp, "\n %d };", total);
  const char *titles[3] = {"paiPOSDrowndx", "paiPOSDcolndx", "paiPOSDvarndx"};
  for (int what = 0; what < 3; what++) {
    std::fprintf(fp, "\nint %s[] = {\n", titles[what]);
    for (int k = 0; k < nb; k++) {
      const posd_block_t &b = m->posd[k];
      for (int i = 0; i < b.dim && b.tri_var != nullptr; i++)
        for (int j = 0; j <= i; j++) {
          const int v = b.tri_var[j + i * (i + 1) / 2];
          if (v < 0) continue;
          std::fprintf(fp, " %d,", what == 0 ? i : (what == 1 ? j : v));
          brk(&shared);
        }
    }
    std::fprintf(fp, "\n %d };", -1);
  }
  std::fprintf(fp, "\n} // end POSD data\n\n\n");
  if (fp != stdout) std::fclose(fp);
  return 0;
}
