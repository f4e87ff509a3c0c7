// Adding variables, constants, an objective term and rows given as
// instruction code to a loaded model, then regenerating the model's data
// from the extended instruction list.
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/nlp/il/data_to_code.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/il/load_nlp.h"
#include "clib/nlp/il/model_check.h"
#include "clib/nlp/il/opcodes.h"
#include "clib/nlp/il/side_data.h"
#include "clib/nlp/nlp_pam.h"
#include "clib/simplex/checkpoint.h"
#include "varno.h"

namespace {

constexpr int kMarker = 49152;

using Row = std::vector<int>;

// The rows of a list as separate word vectors.
std::vector<Row> split_rows(const row_list_t *l) {
  std::vector<Row> rows(l->nrows);
  for (int r = 0; r < l->nrows; ++r)
    if (l->code != nullptr) rows[r].assign(l->code + l->start[r], l->code + l->end[r]);
  return rows;
}

// Drops the no-op words between instructions (operand words stay).
void pack(Row &row) {
  Row out;
  out.reserve(row.size());
  const int end = (int)row.size();
  for (int p = 0; p < end;) {
    if (row[p] == 0) {
      ++p;
      continue;
    }
    int len = vxi_ep_length(row.data(), p, end);
    if (len < 1) len = end - p;  // left for the generation to refuse
    out.insert(out.end(), row.begin() + p, row.begin() + p + len);
    p += len;
  }
  row.swap(out);
}

// Writes rows into a list's own code array (starts, ends, lengths).
int store_rows(row_list_t *l, const std::vector<Row> &rows, int cap_rows) {
  long words = 0;
  for (const Row &r : rows) words += (long)r.size();
  const int cap = words > 64 ? (int)words : 64;
  int *code = static_cast<int *>(std::realloc(l->code, sizeof(int) * cap));
  if (code == nullptr) return VXERR_OUT_OF_MEMORY;
  l->code = code;
  l->code_cap = cap;
  const int c1 = cap_rows + 1;
  auto grow = [&](auto *&p) {
    using T = std::remove_reference_t<decltype(*p)>;
    T *q = static_cast<T *>(std::realloc(p, sizeof(T) * c1));
    if (q == nullptr) return false;
    if (c1 > l->capacity + 1)
      std::memset(q + l->capacity + 1, 0, sizeof(T) * (c1 - l->capacity - 1));
    p = q;
    return true;
  };
  if (!grow(l->start) || !grow(l->end) || !grow(l->len) || !grow(l->type) || !grow(l->rhs) ||
      !grow(l->property) || !grow(l->nl_class) || !grow(l->flags) || !grow(l->aux_rowint))
    return VXERR_OUT_OF_MEMORY;
  l->capacity = cap_rows;
  int at = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (!rows[r].empty()) std::memcpy(code + at, rows[r].data(), sizeof(int) * rows[r].size());
    l->start[r] = at;
    l->len[r] = (int)rows[r].size();
    at += (int)rows[r].size();
    l->end[r] = at;
  }
  l->nrows = (int)rows.size();
  l->code_len = at;
  l->start[rows.size()] = at;
  return 0;
}

template <class T>
int grow_vars(T *&p, int n, int n2) {
  if (p == nullptr) return 0;
  T *q = static_cast<T *>(std::realloc(p, sizeof(T) * (n2 > 0 ? n2 : 1)));
  if (q == nullptr) return VXERR_OUT_OF_MEMORY;
  if (n2 > n) std::memset(q + n, 0, sizeof(T) * (n2 - n));
  p = q;
  return 0;
}

}  // namespace

int VXaddInstruct(pVXmodel m, int nCons, int nObjs, int nVars, int nNumbers, int *panObjSense,
                  char *pszConType, char *pszVarType, int *panInstruct, int nInstruct,
                  int *paiVars, double *padNumVal, double *padVarVal, int *paiObjBeg,
                  int *panObjLen, int *paiConBeg, int *panConLen, double *padLB, double *padUB) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->n_vars <= 0 || m->n_cons <= 0) return VXERR_MODEL_NOT_LOADED;
  if (m->n_cones > 0) return VXERR_NOT_SUPPORTED;
  if (nObjs < 1 && nCons < 1 && nVars < 1 && nInstruct < 1) return 0;
  // Checks that must hold before anything changes: counts, code ranges
  // and repeated row names.
  if (nObjs < 0) return VXERR_INST_MISS_ELEMENTS;
  if (nObjs > 0) {
    if (paiObjBeg == nullptr || panObjLen == nullptr || panInstruct == nullptr)
      return VXERR_ILLEGAL_NULL_POINTER;
    if (paiObjBeg[0] < 0 || panObjLen[0] < 0 || (long)paiObjBeg[0] + panObjLen[0] > nInstruct)
      return VXERR_INST_TOO_SHORT;
  }
  if (nCons > 0) {
    if (paiConBeg == nullptr || panConLen == nullptr || panInstruct == nullptr)
      return VXERR_ILLEGAL_NULL_POINTER;
    for (int k = 0; k < nCons; ++k)
      if (paiConBeg[k] < 0 || panConLen[k] < 0 || (long)paiConBeg[k] + panConLen[k] > nInstruct)
        return VXERR_INST_TOO_SHORT;
    if (paiVars != nullptr) {
      std::vector<char> named(m->n_cons, 0);
      for (int k = 0; k < nCons; ++k) {
        const int r = paiVars[k];
        if (r >= 0 && r < m->n_cons) {
          if (named[r]) return VXERR_INDEX_DUPLICATE;
          named[r] = 1;
        }
      }
    }
  }

  // Preparation: the model's data as instruction code, then emptied.
  int rc = 0;
  if (m->ilist == nullptr || !m->ilist_loaded) {
    rc = VXloadData2Inst(m);
    if (rc) {
      VXdeleteInstruction(&m->ilist);
      m->ilist_loaded = 0;
      return rc;
    }
  }
  VXdeleteMatrixData(m);
  instruction_list_t *il = m->ilist;
  il->start_time = lt_get_cputime();
  int num_base = 0;
  std::vector<Row> orows, crows;
  int sense = 1;
  if (m->deriv_depth == 0) {
    m->inst_nl_vars = m->inst_nl_rows = m->inst_nnz = m->inst_nl_nnz = 0;
    if (timelapsed(m, il->start_time, 7, 1, -1.0) < 0) {
      rc = VXERR_USER_INTERRUPT;
      goto fail;
    }
  }

  // Variables.
  if (nVars > 0) {
    var_table_t *v = &il->vars;
    const int n = v->n, n2 = n + nVars;
    rc = grow_vars(v->index, n, n2);
    if (!rc) rc = grow_vars(v->lower, n, n2);
    if (!rc) rc = grow_vars(v->upper, n, n2);
    if (!rc) rc = grow_vars(v->start, n, n2);
    if (!rc) rc = grow_vars(v->type, n, n2);
    if (!rc) rc = grow_vars(v->aux, n, n2);
    if (!rc) rc = grow_vars(v->gop_lo, n, n2);
    if (!rc) rc = grow_vars(v->gop_up, n, n2);
    if (!rc) rc = grow_vars(v->priority, n, n2);
    if (rc) goto fail;
    const double inf = m->env != nullptr ? m->env->infinity : 1e30;
    for (int k = 0; k < nVars; ++k) {
      const int j = n + k;
      v->index[j] = j;
      v->type[j] = pszVarType != nullptr ? pszVarType[k] : 'C';
      v->lower[j] = padLB != nullptr ? padLB[k] : -inf;
      v->upper[j] = padUB != nullptr ? padUB[k] : inf;
      v->start[j] = padVarVal != nullptr ? padVarVal[k] : (v->lower[j] + v->upper[j]) / 2;
      if (v->type[j] == 'I' || v->type[j] == 'B') v->n_int++;
    }
    v->n = v->capacity = n2;
  }

  // Constants: added code indexes them from 0, rebased by the old count.
  if (nNumbers > 0) {
    if (padNumVal == nullptr) {
      rc = VXERR_ILLEGAL_NULL_POINTER;
      goto fail;
    }
    number_table_t *t = &il->numbers;
    num_base = t->count;
    const int cap = t->count + nNumbers;
    if (cap > t->capacity) {
      double *p = static_cast<double *>(std::realloc(t->values, sizeof(double) * cap));
      if (p == nullptr) {
        rc = VXERR_OUT_OF_MEMORY;
        goto fail;
      }
      t->values = p;
      t->capacity = cap;
    }
    for (int k = 0; k < nNumbers; ++k) t->values[t->count++] = padNumVal[k];
    t->added += nNumbers;
  }

  orows = split_rows(&il->obj_list);
  crows = split_rows(&il->con_list);
  {
    std::vector<char> otypes(il->obj_list.type, il->obj_list.type + il->obj_list.nrows);
    std::vector<char> ctypes(il->con_list.type, il->con_list.type + il->con_list.nrows);
    auto piece = [&](Row &row, int beg, int len, bool plus) {
      row.push_back(EP_USRCOD);
      row.push_back(kMarker);
      row.insert(row.end(), panInstruct + beg, panInstruct + beg + len);
      if (plus) row.push_back(EP_PLUS);
    };
    if (nObjs > 0) {
      if (orows.empty()) {
        orows.emplace_back();
        otypes.push_back('L');
      }
      piece(orows[0], paiObjBeg[0], panObjLen[0], true);
      if (panObjSense != nullptr) {
        if (panObjSense[0] == -1) otypes[0] = 'G';
        else if (panObjSense[0] == 1) otypes[0] = 'L';
        else {
          rc = VXERR_BAD_OBJECTIVE_SENSE;
          goto fail;
        }
      }
    }
    if (nCons > 0) {
      const int old_rows = (int)crows.size();
      for (int k = 0; k < nCons; ++k) {
        const int r = paiVars != nullptr ? paiVars[k] : -1;
        if (r < -1 || r >= old_rows) {
          rc = VXERR_INDEX_OUT_OF_RANGE;
          goto fail;
        }
        if (r == -1 && pszConType == nullptr) {
          rc = VXERR_ILLEGAL_NULL_POINTER;
          goto fail;
        }
      }
      for (int k = 0; k < nCons; ++k) {
        const int r = paiVars != nullptr ? paiVars[k] : -1;
        if (r >= 0) {
          piece(crows[r], paiConBeg[k], panConLen[k], true);
          if (pszConType != nullptr) ctypes[r] = pszConType[k];
        } else {
          crows.emplace_back();
          piece(crows.back(), paiConBeg[k], panConLen[k], false);
          ctypes.push_back(pszConType[k]);
        }
      }
    }
    rc = store_rows(&il->obj_list, orows, (int)orows.size());
    if (!rc) rc = store_rows(&il->con_list, crows, (int)crows.size());
    if (rc) goto fail;
    for (size_t r = 0; r < otypes.size(); ++r) il->obj_list.type[r] = otypes[r];
    for (size_t r = 0; r < ctypes.size(); ++r) il->con_list.type[r] = ctypes[r];
  }

  // Row checks (markers blanked, added constants rebased), then packing.
  m->ilist_loaded = 1;
  il->err_row = -2;
  {
    int cls = 0;
    rc = CheckNonlinearModel(il, nullptr, nullptr, nullptr, nullptr, nullptr, num_base, &cls);
    if (rc) goto fail;
    orows = split_rows(&il->obj_list);
    crows = split_rows(&il->con_list);
    for (Row &r : orows) pack(r);
    for (Row &r : crows) pack(r);
    rc = store_rows(&il->obj_list, orows, il->obj_list.capacity);
    if (!rc) rc = store_rows(&il->con_list, crows, il->con_list.capacity);
    if (rc) goto fail;
  }
  if (m->string_mode == -1) {
    rc = VXbuildStringData(m);
    if (rc) goto fail;
  }
  {
    rc = grow_vars(il->vars.aux, 0, il->vars.n);
    if (il->vars.aux == nullptr) {
      il->vars.aux = static_cast<double *>(std::calloc(il->vars.n, sizeof(double)));
      if (il->vars.aux == nullptr) rc = VXERR_OUT_OF_MEMORY;
    }
    if (rc) goto fail;
    const char t = il->obj_list.nrows > 0 ? il->obj_list.type[0] : 'L';
    if (t == 'L') sense = 1;
    else if (t == 'G') sense = -1;
    else {
      rc = VXERR_BAD_OBJECTIVE_SENSE;
      goto fail;
    }
  }
  rc = vxi_generate_model_data(m, sense, 1);
  if (rc) goto fail;
  if (m->nlp_pam != nullptr && m->nlp_pam->nlp_startpoint && padVarVal != nullptr) {
    rc = VXloadVarStartPoint(m, il->vars.start);
    if (rc) goto fail;
  }
  if (m->cb_progress != nullptr && m->deriv_depth == 0 &&
      timelapsed(m, il->start_time, 9, 1, -1.0) < 0) {
    rc = VXERR_USER_INTERRUPT;
    goto fail;
  }
  FreeNLM(il);
  FreeSV2(m);
  m->status = VXI_MODEL_LOADED;
  return 0;

fail:
  if (m->ilist != nullptr) {
    const int row = m->ilist->err_row;
    if (rc == 11 || rc == VXERR_NUMERIC_INSTABILITY || rc == VXERR_INST_SYNTAX_ERROR ||
        rc == VXERR_ILLEGAL_STRING_OPERATION) {
      if (m->sol == nullptr) VXallocateSolution(m);
      if (m->sol != nullptr) {
        m->sol->model_status = VX_STATUS_NUMERICAL_ERROR;
        m->sol->error_row = row;
      }
    }
    FreeSV2(m);
  }
  VXdeleteInstruction(&m->ilist);
  m->string_mode = 0;
  m->ilist_loaded = 0;
  m->status = VXI_MODEL_UNLOADED;
  return rc == 11 ? VXERR_NUMERIC_INSTABILITY : rc;
}
