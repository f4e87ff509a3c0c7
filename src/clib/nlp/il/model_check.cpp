// Row checks, model generation, nonlinear maps and quadratic entry order.
#include "clib/nlp/il/model_check.h"

#include <algorithm>
#include <new>

#include "clib/base/model.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/il/lrw_builder.h"
#include "clib/nlp/il/opcodes.h"
#include "clib/simplex/checkpoint.h"
#include "varno/errors.h"

namespace {

constexpr int kSyntax = VXERR_INST_SYNTAX_ERROR;
constexpr int kRelocMarker = 49152;

int product_kind(int a, int b) {
  if (a == 2 || b == 2 || (a == 1 && b == 1)) return 2;
  return std::max(a, b);
}

}  // namespace

int CheckNonlinearRow(int *code, int first, int end, int nvars, std::vector<int> &ks,
                      int num_offset, int *row_kind) {
  ks.clear();
  bool stoch = false, structure = false, reloc = false;
  auto need = [&](long k) { return k >= 0 && (long)ks.size() >= k; };
  auto top_max = [&](long k) {
    int m = 0;
    for (long i = 0; i < k; ++i) m = std::max(m, ks[ks.size() - 1 - i]);
    return m;
  };
  for (int pos = first; pos < end;) {
    const int w = code[pos];
    if (w == 0) {
      ++pos;
      continue;
    }
    int len;
    switch (w) {  // the common words without a catalogue look-up
      case EP_PUSH_NUM:
      case EP_PUSH_VAR:
        len = pos + 1 < end ? 2 : -1;
        break;
      case EP_PLUS:
      case EP_MINUS:
      case EP_MULTIPLY:
      case EP_DIVIDE:
      case EP_NEGATE:
        len = 1;
        break;
      default: len = vxi_ep_is_opcode(w) ? vxi_ep_length(code, pos, end) : -1;
    }
    if (len < 0) return kSyntax;
    const int n = len >= 2 ? code[pos + 1] : 0;
    const int m = len >= 3 ? code[pos + 2] : 0;
    switch (w) {
      case EP_PUSH_NUM:
        if (reloc && code[pos + 1] >= 0) code[pos + 1] += num_offset;
        ks.push_back(0);
        break;
      case EP_PUSH_SVAR:
        stoch = true;
        ks.push_back(0);
        break;
      case EP_PUSH_STR:
      case EP_PI:
      case EP_FALSE:
      case EP_TRUE:
        ks.push_back(0);
        break;
      case EP_PUSH_VAR:
        if (n < 0 || n >= nvars) return kSyntax;
        ks.push_back(1);
        break;
      case EP_VPUSH_NUM:
      case EP_VPUSH_STR:
        ks.insert(ks.end(), n, 0);
        break;
      case EP_VPUSH_VAR:
        for (int k = 0; k < n; ++k)
          if (code[pos + 2 + k] < 0 || code[pos + 2 + k] >= nvars) return kSyntax;
        ks.insert(ks.end(), n, 1);
        break;
      case EP_PLUS:
      case EP_MINUS:
        if (!need(2)) return kSyntax;
        {
          const int b = ks.back();
          ks.pop_back();
          ks.back() = std::max(ks.back(), b);
        }
        break;
      case EP_SUM:
      case EP_AVG: {
        const long k = n;
        if (!need(k)) return kSyntax;
        const int r = top_max(k);
        ks.resize(ks.size() - k);
        ks.push_back(r);
        break;
      }
      case EP_MULTIPLY:
        if (!need(2)) return kSyntax;
        {
          const int b = ks.back();
          ks.pop_back();
          ks.back() = product_kind(ks.back(), b);
        }
        break;
      case EP_VMULT: {
        const long k = n;
        if (!need(k)) return kSyntax;
        int r = 0;
        for (long i = 0; i < k; ++i) r = i == 0 ? ks[ks.size() - k] : product_kind(r, ks[ks.size() - k + i]);
        ks.resize(ks.size() - k);
        ks.push_back(r);
        break;
      }
      case EP_DIVIDE: {
        if (!need(2)) return kSyntax;
        const int b = ks.back();
        ks.pop_back();
        int &a = ks.back();
        a = (a == 2 || b != 0) ? 2 : std::max(a, b);
        break;
      }
      case EP_NEGATE:
      case EP_POSATE:
        if (!need(1)) return kSyntax;
        break;
      case EP_IF: {
        if (!need(3)) return kSyntax;
        const int b = ks[ks.size() - 1], a = ks[ks.size() - 2], c = ks[ks.size() - 3];
        ks.resize(ks.size() - 3);
        ks.push_back(c != 0 ? 2 : std::max(a, b));
        break;
      }
      case EP_SUMPROD: {
        const long k = (long)n * m;
        if (n < 0 || m < 0 || !need(k)) return kSyntax;
        const size_t base = ks.size() - k;
        int r = 0;
        for (int i = 0; i < n; ++i) {
          int p = 0;
          for (int v = 0; v < m; ++v) p = v == 0 ? ks[base + v * n + i] : product_kind(p, ks[base + v * n + i]);
          r = std::max(r, p);
        }
        ks.resize(base);
        ks.push_back(r);
        break;
      }
      case EP_SUMIF: {
        const long k = 2L * n + 1;
        if (!need(k)) return kSyntax;
        const size_t base = ks.size() - k;
        const int crit = ks[base];
        int r = 0;
        for (int i = 0; i < n; ++i) {
          const int cond = ks[base + 1 + i];
          const int ck = (cond != 0 || crit != 0) ? 2 : std::max(cond, crit);
          r = std::max(r, product_kind(ck, ks[base + 1 + n + i]));
        }
        ks.resize(base);
        ks.push_back(r);
        break;
      }
      case EP_VLOOKUP: {
        if (m != 0 && m != 1) return kSyntax;
        const long k = 2L * n + 1;
        if (!need(k)) return kSyntax;
        const size_t base = ks.size() - k;
        int r = ks[base] != 0 ? 2 : 0;
        for (int i = 0; i < n; ++i) {
          if (ks[base + 1 + i] != 0) r = 2;
          r = std::max(r, std::max(ks[base + 1 + i], ks[base + 1 + n + i]));
        }
        ks.resize(base);
        ks.push_back(r);
        break;
      }
      case EP_LSQ:
        if (ks.empty()) return kSyntax;
        ks.back() = 2;
        break;
      case EP_QUADPROD: {
        const long k = (long)n * (n + 1);
        if (n < 0 || !need(k)) return kSyntax;
        ks.resize(ks.size() - k);
        ks.push_back(2);
        break;
      }
      case EP_POSD:
      case EP_SETS:
      case EP_CARD:
      case EP_ALLDIFF:
        structure = true;
        ks.push_back(0);
        break;
      case EP_USRCOD:
        if (n == kRelocMarker) {
          code[pos] = 0;
          code[pos + 1] = 0;
          reloc = true;
        }
        break;
      default: {
        if (w == EP_MULTINV && (n < 5 || n % 2 == 0)) return kSyntax;
        long taken = 0, pushed = 0;
        if (vxi_ep_stack_effect(code, pos, end, &taken, &pushed) != 0) return kSyntax;
        if (!need(taken)) return kSyntax;
        const int r = top_max(taken) != 0 ? 2 : 0;
        ks.resize(ks.size() - taken);
        for (long i = 0; i < pushed; ++i) ks.push_back(r);
        break;
      }
    }
    pos += len;
  }
  if (ks.size() != 1) return kSyntax;
  int kind = VXI_ROW_LINEAR;
  if (ks[0] == 2) kind = VXI_ROW_NONLINEAR;
  else if (stoch) kind = VXI_ROW_STOCHASTIC;
  else if (structure) kind = VXI_ROW_STRUCTURE;
  if (row_kind != nullptr) *row_kind = kind;
  return 0;
}

int CheckNonlinearModel(instruction_list_t *il, int *code, const int *obj_start,
                        const int *obj_len, const int *con_start, const int *con_len,
                        int num_offset, int *model_class) {
  int cls = 0, rc = 0;
  std::vector<int> ks;
  try {
    ks.reserve(64);
  } catch (const std::bad_alloc &) {
    return VXERR_OUT_OF_MEMORY;
  }
  for (int list = 0; list < 2 && rc == 0; ++list) {
    row_list_t *rl = list == 0 ? &il->obj_list : &il->con_list;
    const int *st = list == 0 ? obj_start : con_start;
    const int *ln = list == 0 ? obj_len : con_len;
    int *cd = code != nullptr ? code : rl->code;
    for (int r = 0; r < rl->nrows; ++r) {
      const int first = code != nullptr ? st[r] : rl->start[r];
      const int len = code != nullptr ? ln[r] : rl->len[r];
      int kind = 0;
      try {
        rc = CheckNonlinearRow(cd, first, first + len, il->vars.n, ks, num_offset, &kind);
      } catch (const std::bad_alloc &) {
        rc = VXERR_OUT_OF_MEMORY;
      }
      if (rc) {
        if (rc == 11 || rc == VXERR_ILLEGAL_STRING_OPERATION || rc == kSyntax)
          il->err_row = list == 0 ? -1 : r;
        break;
      }
      if (kind == VXI_ROW_NONLINEAR) cls = 1;
      if (list == 0) {
        if (kind == VXI_ROW_STOCHASTIC) {
          rl->nl_class[r] = 0;
          if (cls != 1) cls = 2;
        } else {
          rl->nl_class[r] = kind;
        }
      } else if (kind == VXI_ROW_STOCHASTIC || kind == VXI_ROW_STRUCTURE) {
        rl->nl_class[r] = 0;
        if (cls != 1) cls = 2;
        if (kind == VXI_ROW_STRUCTURE && !(rl->flags[r] & 2)) rl->flags[r] += 2;
      } else {
        rl->nl_class[r] = kind;
      }
    }
  }
  if (model_class != nullptr) *model_class = cls;
  return rc;
}

int VXGenMod(VXmodel *model, int list) {
  instruction_list_t *il = model->ilist;
  const row_list_t *rl = list == 0 ? &il->obj_list : &il->con_list;
  for (int r = 0; r < rl->nrows; ++r) {
    int rc = VXGenRow(model, list, r);
    if (rc) return rc;
  }
  if (model->deriv_depth == 0 && timelapsed(model, il->start_time, 8, 0, -1.0) < 0)
    return VXERR_USER_INTERRUPT;
  return 0;
}

int GenNLMod(instruction_list_t *il) {
  const int n = il->vars.n;
  int rc = AllocNLM(il);
  if (rc) return rc;
  il->obj_nl_vars.count = 0;
  for (int j = 0; j < n; ++j) {
    const int b = il->obj_colstart.data[j];
    if (il->obj_colstart.data[j + 1] - b == 1 && il->obj_ent_mark.data[b] == 1) {
      rc = vxi_ivec_push(&il->obj_nl_vars, j);
      if (rc) return rc;
    }
  }
  int *cnt = il->nl_colcnt.data;
  for (int j = 0; j <= n; ++j) cnt[j] = 0;
  il->nl_rows.count = 0;
  for (int j = 0; j < n; ++j)
    for (int k = il->con_colstart.data[j]; k < il->con_colstart.data[j + 1]; ++k)
      if (il->con_ent_mark.data[k] == 1) {
        rc = vxi_ivec_push(&il->nl_rows, il->con_ent_var.data[k]);
        if (rc) return rc;
        cnt[j]++;
      }
  int *cs = il->nl_colstart.data;
  cs[0] = n > 0 && cnt[0] > 0 ? 0 : -1;
  for (int j = 1; j <= n; ++j) {
    if (cs[j - 1] == -1) cs[j] = (j < n && cnt[j] > 0) ? 0 : -1;
    else cs[j] = cs[j - 1] + cnt[j - 1];
  }
  return 0;
}

int qc_eliminate_dup_element(int row, int count, const int *c1, const int *c2, const double *v,
                             int *out_pos, int *orow, int *oc1, int *oc2, double *oval) {
  std::vector<char> merged(count > 0 ? count : 1, 0);
  std::vector<double> val(v, v + count);
  for (int e = 1; e < count; ++e)
    for (int g = 0; g < e; ++g) {
      if (merged[g]) continue;
      if ((c1[g] == c1[e] && c2[g] == c2[e]) || (c1[g] == c2[e] && c2[g] == c1[e])) {
        val[g] += val[e];
        merged[e] = 1;
        break;
      }
    }
  for (int e = 0; e < count; ++e) {
    if (merged[e]) continue;
    const int k = (*out_pos)++;
    orow[k] = row;
    oc1[k] = c1[e];
    oc2[k] = c2[e];
    oval[k] = val[e];
  }
  return 0;
}

int sort_qc_maxtrix(int *n_qc, int_stack_t *qrow, int_stack_t *qc1, int_stack_t *qc2,
                    dbl_stack_t *qcoef) {
  const int nq = *n_qc;
  if (nq <= 0) return 0;
  try {
    int maxb = 0;
    for (int k = 0; k < nq; ++k) maxb = std::max(maxb, qrow->data[k] + 1);
    size_t nb = 256;
    while ((size_t)maxb >= nb) nb *= 2;
    std::vector<int> start(nb + 1, 0);
    for (int k = 0; k < nq; ++k) start[qrow->data[k] + 2]++;  // bucket row + 1, counted one ahead
    for (size_t b = 1; b <= nb; ++b) start[b] += start[b - 1];
    std::vector<int> t1(nq), t2(nq);
    std::vector<double> tv(nq);
    std::vector<int> next(start.begin(), start.end() - 1);
    for (int k = 0; k < nq; ++k) {
      const int p = next[qrow->data[k] + 1]++;
      t1[p] = qc1->data[k];
      t2[p] = qc2->data[k];
      tv[p] = qcoef->data[k];
    }
    int out = 0;
    for (size_t b = 0; b < nb; ++b) {
      const int cnt = start[b + 1] - start[b];
      if (cnt == 0) continue;
      qc_eliminate_dup_element((int)b - 1, cnt, &t1[start[b]], &t2[start[b]], &tv[start[b]],
                               &out, qrow->data, qc1->data, qc2->data, qcoef->data);
    }
    *n_qc = out;
    qrow->count = qc1->count = qc2->count = qcoef->count = out;
  } catch (const std::bad_alloc &) {
    return VXERR_OUT_OF_MEMORY;
  }
  return 0;
}

int replace_variables(int_stack_t *out, const int *code, int first, int end, const int *map) {
  int rc = 0;
  for (int pos = first; pos < end && rc == 0;) {
    const int w = code[pos];
    if (w == 0) {
      ++pos;
      continue;
    }
    if (w == EP_PUSH_VAR && pos + 1 < end) {
      const int j = map[code[pos + 1]];
      rc = vxi_ivec_push(out, j < 0 ? EP_PUSH_NUM : EP_PUSH_VAR);
      if (!rc) rc = vxi_ivec_push(out, j < 0 ? -8 : j);
      pos += 2;
      continue;
    }
    int words = 1;
    if (comp1_arg_ok(w)) words = 2;
    else if (comp2_arg_ok(w)) words = 3;
    else if (many_arg_ok(w) && pos + 1 < end) words = 2 + std::max(code[pos + 1], 0);
    for (int k = 0; k < words && pos + k < end && rc == 0; ++k) rc = vxi_ivec_push(out, code[pos + k]);
    pos += words;
  }
  return rc;
}
