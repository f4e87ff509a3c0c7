// Start points of a model: full and partial points for the continuous and
// the integer solvers, their getters, the start-point file reader and the
// loader that picks the right kind for the model.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clib/base/load_data.h"
#include "clib/base/model.h"
#include "clib/base/model_hash.h"
#include "clib/base/modify_common.h"
#include "clib/nlp/slacks.h"
#include "clib/simplex/splex_pam.h"
#include "pnplib/c/gen_pre.h"
#include "pnplib/c/poststack.h"
#include "varno.h"

namespace {

template <typename T>
void release(T *&p) {
  std::free(p);
  p = nullptr;
}

int capacity(const VXmodel *m) { return m->n_vars_cap > m->n_vars ? m->n_vars_cap : m->n_vars; }

// Allocates a zeroed full point of the model's column capacity when absent
// and copies n values into it.
int store_point(VXmodel *m, double **slot, const double *values) {
  if (*slot == nullptr) {
    const int cap = capacity(m);
    *slot = static_cast<double *>(std::calloc(static_cast<size_t>(cap > 0 ? cap : 1), sizeof(double)));
    if (*slot == nullptr) return VXERR_OUT_OF_MEMORY;
  }
  if (m->n_vars > 0) std::memcpy(*slot, values, sizeof(double) * m->n_vars);
  return 0;
}

// Carries the start point over to the presolved model through the postsolve
// stack, or drops the presolve data when that is not possible.
void carry_to_presolved(VXmodel *m) {
  if (m->prep_stack == nullptr) return;
  VXmodel *child = m->prep_model;
  if (child == nullptr) {
    VXfreePresolvMemory(m);
    return;
  }
  const poststack_t *st = m->prep_stack;
  const long nchild = child->n_vars;
  const long dlen = static_cast<long>(m->n_cons) + nchild + m->n_vars + st->n_extra + 1;
  const long ilen = (static_cast<long>(st->length) + 2) / 2;
  auto *dwork = static_cast<double *>(std::calloc(static_cast<size_t>(dlen), sizeof(double)));
  auto *iwork = static_cast<int *>(std::calloc(static_cast<size_t>(ilen), sizeof(int)));
  bool ok = dwork != nullptr && iwork != nullptr;
  if (ok) {
    double *act = dwork, *mapped = dwork + m->n_cons, *rest = mapped + nchild;
    int errs = 0;
    VXcalSlacks(m, m->x_start, act, &errs, 0, 0);
    int cnt = 0;
    ok = genpre_use_pre_stack_red_x(m->prep_stack, mapped, m->x_start, act, iwork,
                                    static_cast<int>(ilen), rest, &cnt) != 0;
    if (ok) VXloadVarStartPoint(child, mapped);
  }
  if (!ok) VXfreePresolvMemory(m);
  std::free(dwork);
  std::free(iwork);
}

int basis_status_of(const char *tok) {
  static const struct {
    const char *name;
    int value;
  } kStatus[] = {{"VX_BASTYPE_BAS", 0},
                 {"VX_BASTYPE_ATLO", VX_BASTYPE_ATLO},
                 {"VX_BASTYPE_ATUP", VX_BASTYPE_ATUP},
                 {"VX_BASTYPE_FNUL", VX_BASTYPE_FNUL},
                 {"VX_BASTYPE_SBAS", VX_BASTYPE_SBAS}};
  for (const auto &s : kStatus)
    if (std::strcmp(tok, s.name) == 0) return s.value;
  return 1;  // not a status keyword
}

}  // namespace

int VXloadVarStartPoint(pVXmodel m, double *padPrimal) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (padPrimal == nullptr) {
    release(m->x_start);
    return 0;
  }
  int rc = store_point(m, &m->x_start, padPrimal);
  if (rc != 0) return rc;
  carry_to_presolved(m);
  // Instruction-list variable values follow the start point once such lists
  // can be loaded (the model holds none while ilist is NULL).
  return 0;
}

int VXgetVarStartPoint(pVXmodel m, double *padPrimal) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->x_start == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  if (padPrimal == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->n_vars > 0) std::memcpy(padPrimal, m->x_start, sizeof(double) * m->n_vars);
  return 0;
}

int VXloadMIPVarStartPoint(pVXmodel m, double *padPrimal) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (padPrimal == nullptr) {
    release(m->mip_start);
    return 0;
  }
  return store_point(m, &m->mip_start, padPrimal);
}

int VXloadVarStartPointPartial(pVXmodel m, int nCols, int *paiCols, double *padPrimal) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  release(m->x_start_part_idx);
  release(m->x_start_part_val);
  m->n_x_start_part = 0;
  if (nCols == 0) return 0;
  if (nCols < 0) return VXERR_INDEX_OUT_OF_RANGE;
  if (paiCols == nullptr || padPrimal == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  m->x_start_part_idx = static_cast<int *>(std::malloc(sizeof(int) * nCols));
  m->x_start_part_val = static_cast<double *>(std::malloc(sizeof(double) * nCols));
  if (m->x_start_part_idx == nullptr || m->x_start_part_val == nullptr) {
    release(m->x_start_part_idx);
    release(m->x_start_part_val);
    return VXERR_OUT_OF_MEMORY;
  }
  for (int k = 0; k < nCols; k++) {
    if (paiCols[k] < 0 || paiCols[k] >= m->n_vars) {
      release(m->x_start_part_idx);
      release(m->x_start_part_val);
      return VXERR_INDEX_OUT_OF_RANGE;
    }
    m->x_start_part_idx[k] = paiCols[k];
    m->x_start_part_val[k] = padPrimal[k];
  }
  m->n_x_start_part = nCols;
  return 0;
}

int VXloadMIPVarStartPointPartial(pVXmodel m, int nCols, int *paiCols, int *panPrimal) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  release(m->mip_start_part_idx);
  release(m->mip_start_part_val);
  m->n_mip_start_part = 0;
  if (nCols == 0) return 0;
  if (nCols < 0) return VXERR_INDEX_OUT_OF_RANGE;
  if (paiCols == nullptr || panPrimal == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  m->mip_start_part_idx = static_cast<int *>(std::malloc(sizeof(int) * nCols));
  m->mip_start_part_val = static_cast<int *>(std::malloc(sizeof(int) * nCols));
  if (m->mip_start_part_idx == nullptr || m->mip_start_part_val == nullptr) {
    release(m->mip_start_part_idx);
    release(m->mip_start_part_val);
    return VXERR_OUT_OF_MEMORY;
  }
  for (int k = 0; k < nCols; k++) {
    if (paiCols[k] < 0 || paiCols[k] >= m->n_vars) {
      release(m->mip_start_part_idx);
      release(m->mip_start_part_val);
      return VXERR_INDEX_OUT_OF_RANGE;
    }
    m->mip_start_part_idx[k] = paiCols[k];
    m->mip_start_part_val[k] = panPrimal[k];
  }
  m->n_mip_start_part = nCols;
  return 0;
}

int VXgetMIPVarStartPoint(pVXmodel m, double *padPrimal) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->mip_start == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  if (padPrimal == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->n_vars > 0) std::memcpy(padPrimal, m->mip_start, sizeof(double) * m->n_vars);
  return 0;
}

int VXgetMIPVarStartPointPartial(pVXmodel m, int *pnCount, int *paiVars, int *panVals) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->n_mip_start_part == 0) return VXERR_INFO_NOT_AVAILABLE;
  if (pnCount == nullptr || paiVars == nullptr || panVals == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  *pnCount = m->n_mip_start_part;
  std::memcpy(paiVars, m->mip_start_part_idx, sizeof(int) * m->n_mip_start_part);
  std::memcpy(panVals, m->mip_start_part_val, sizeof(int) * m->n_mip_start_part);
  return 0;
}

int VXgetVarStartPointPartial(pVXmodel m, int *pnCount, int *paiVars, double *padVals) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->n_x_start_part == 0) return VXERR_INFO_NOT_AVAILABLE;
  if (pnCount == nullptr || paiVars == nullptr || padVals == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  *pnCount = m->n_x_start_part;
  std::memcpy(paiVars, m->x_start_part_idx, sizeof(int) * m->n_x_start_part);
  std::memcpy(padVals, m->x_start_part_val, sizeof(double) * m->n_x_start_part);
  return 0;
}

int VXreadVarStartPoint(pVXmodel m, const char *pszFname) {
  if (m == nullptr || pszFname == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (std::strlen(pszFname) > 254) return VXERR_CANNOT_OPEN_FILE;
  FILE *fp = std::fopen(pszFname, "r");
  VXlogmod(m, 1, "\nReading initial solution from file %s", pszFname);
  if (fp == nullptr) {
    VXlogmod(m, 1, "\nFailed to open %s", pszFname);
    return VXERR_CANNOT_OPEN_FILE;
  }
  const int n = m->n_vars, mc = m->n_cons;
  if (m->x_start != nullptr) {
    if (n > 0) std::memset(m->x_start, 0, sizeof(double) * n);
  } else {
    const int cap = capacity(m);
    m->x_start = static_cast<double *>(std::calloc(static_cast<size_t>(cap > 0 ? cap : 1), sizeof(double)));
    if (m->x_start == nullptr) {
      std::fclose(fp);
      return VXERR_OUT_OF_MEMORY;
    }
  }
  std::vector<int> status;  // column statuses then row statuses
  int stored = 0, next_var = 0, next_con = 0, line_no = 0;
  char line[255];  // 254 characters per piece
  while (std::fgets(line, sizeof(line), fp) != nullptr) {
    // A line longer than 254 characters is read in pieces of 254.
    line_no++;
    const char *p = line;
    while (*p == ' ') p++;
    if (*p == '!' || *p == '*') continue;
    char tok[4][256];
    int ntok = 0;
    const char *q = line;
    while (ntok < 4) {
      while (*q == ' ' || *q == '\t' || *q == '\r' || *q == '\n' || *q == '\f' || *q == '\v') q++;
      if (*q == 0) break;
      int len = 0;
      while (*q != 0 && !(*q == ' ' || *q == '\t' || *q == '\r' || *q == '\n' || *q == '\f' ||
                          *q == '\v'))
        tok[ntok][len++] = *q++;
      tok[ntok][len] = 0;
      ntok++;
    }
    if (ntok < 2) continue;
    const bool var_line = stored < n;
    int index = -1;
    int rc = var_line ? VXgetVariableIndex(m, tok[0], &index)
                      : VXgetConstraintIndex(m, tok[0], &index);
    if (rc != 0) {
      const bool named = var_line ? m->var_hash_built != 0 : m->con_hash_built != 0;
      if (named) {
        VXlogmod(m, 1, "\nSkipping unknown token %s", tok[0]);
        continue;
      }
      index = var_line ? next_var++ : next_con++;
    }
    if (var_line) {
      if (index >= 0 && index < n) {
        m->x_start[index] = std::strtod(tok[1], nullptr);
        stored++;
      }
    }
    if (ntok < 4) continue;
    if (status.empty()) {
      // Entries the file does not mention get a status that suits their
      // bounds (columns) or nonbasic (rows), so the basis loader reads
      // defined values.
      status.assign(static_cast<size_t>(n) + mc, VX_BASTYPE_ATLO);
      for (int j = 0; j < n; j++) {
        if (m->lower[j] > -1e30) continue;
        status[j] = m->upper[j] < 1e30 ? VX_BASTYPE_ATUP : VX_BASTYPE_FNUL;
      }
    }
    const bool in_range = var_line ? (index >= 0 && index < n) : (index >= 0 && index < mc);
    if (in_range) {
      int st = basis_status_of(tok[3]);
      if (st == 1) {
        VXlogmod(m, 1, var_line ? "\nUnknown column basis status %s at line %d"
                             : "\nUnknown row basis status %s at line %d",
                 tok[3], line_no);
        st = VX_BASTYPE_ATLO;
      }
      status[var_line ? index : n + index] = st;
    } else if (var_line) {
      VXlogmod(m, 1, "\nVariable index %d out of range %s at line %d", index, tok[3], line_no);
    } else {
      VXlogmod(m, 1, "\nConstraint index %d out of range %s at line %d in .sol", index, tok[3], line_no);
    }
  }
  VXfreevarHashMemory(m);
  std::fclose(fp);
  if (status.empty()) return 0;
  const int rc = VXloadBasis(m, status.data(), status.data() + n);
  if (rc != 0) VXlogmod(m, 1, "\nFailed loading the given basis in file.");
  return rc;
}

int VXloadPrimalStartPoint(pVXmodel m, int nCount, int *paiVars, double *padVals) {
  if (m == nullptr || padVals == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int nvars = 0, ncont = 0;
  int rc = VXgetInfo(m, VX_IINFO_NUM_VARS, &nvars);
  if (rc == 0) rc = VXgetInfo(m, VX_IINFO_NUM_CONT, &ncont);
  if (rc != 0) return rc;
  if (nCount > nvars) return VXERR_ERROR_IN_INPUT;
  const char *used;
  if (ncont == nvars) {
    if (paiVars != nullptr) {
      used = "VXloadVarStartPointPartial";
      rc = VXloadVarStartPointPartial(m, nCount, paiVars, padVals);
    } else {
      used = "VXloadVarStartPoint";
      rc = VXloadVarStartPoint(m, padVals);
    }
  } else if (paiVars != nullptr && nCount != nvars) {
    used = "VXloadMIPVarStartPointPartial";
    std::vector<int> vals(nCount > 0 ? nCount : 0);
    for (int k = 0; k < nCount; k++) vals[k] = static_cast<int>(padVals[k]);  // toward zero
    rc = VXloadMIPVarStartPointPartial(m, nCount > 0 ? nCount : 0, paiVars,
                                       vals.empty() ? nullptr : vals.data());
  } else {
    used = "VXloadMIPVarStartPoint";
    rc = VXloadMIPVarStartPoint(m, padVals);
    if (rc == 0) VXloadVarStartPoint(m, padVals);
  }
  if (rc == 0) {
    int level = 0;
    VXgetModelIntParameter(m, VX_IPARAM_LP_PRINTLEVEL, &level);
    VXlogmod(m, level, "\nLoaded primal starting point through '%s'", used);
  }
  return rc;
}

void vxi_zeroout_pivact(pVXmodel m) {
  if (m == nullptr) return;
  const int nc = m->n_vars_cap > m->n_vars ? m->n_vars_cap : m->n_vars;
  const int nr = m->n_cons_cap > m->n_cons ? m->n_cons_cap : m->n_cons;
  if (m->pivact_cols != nullptr && nc > 0) std::memset(m->pivact_cols, 0, sizeof(int) * nc);
  if (m->pivact_rows != nullptr && nr > 0) std::memset(m->pivact_rows, 0, sizeof(int) * nr);
}
