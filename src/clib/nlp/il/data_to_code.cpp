// Linear and quadratic model data rewritten as instruction code, so that the
// code walkers (row addition, writers, global solver) can take LP and QP
// models.
#include "clib/nlp/il/data_to_code.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bnb/bnb_pam.h"
#include "clib/base/model.h"
#include "clib/base/load_data.h"
#include "clib/nlp/gop_pam.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/il/row_properties.h"
#include "varno.h"

namespace {

struct RowWriter {
  std::vector<int> &code;
  std::vector<double> &nums;
  int terms = 0;

  void push_num(double x) {
    code.push_back(EP_PUSH_NUM);
    if (x == 1.0) code.push_back(-6);
    else if (x == -1.0) code.push_back(-7);
    else if (x == 0.0) code.push_back(-8);
    else {
      code.push_back((int)nums.size());
      nums.push_back(x);
    }
  }
  // The term whose product is on the stack, with coefficient c.
  void term(double c) {
    if (c == 1.0) {
      if (terms > 0) code.push_back(EP_PLUS);
    } else if (c == -1.0) {
      code.push_back(terms > 0 ? EP_MINUS : EP_NEGATE);
    } else {
      push_num(c);
      code.push_back(EP_MULTIPLY);
      if (terms > 0) code.push_back(EP_PLUS);
    }
    ++terms;
  }
  void var(int k) {
    code.push_back(EP_PUSH_VAR);
    code.push_back(k);
  }
  void quad(int i, int j, double q) {
    var(i);
    var(j);
    code.push_back(EP_MULTIPLY);
    term(i == j ? q / 2 : q);
  }
};

}  // namespace

void vxi_exp_cone_code(const int *v, const double *lo, const double *up, double tol,
                       std::vector<int> &code, std::vector<double> &nums) {
  RowWriter w{code, nums};
  auto fixed = [&](int j) { return up[j] - lo[j] < tol; };
  auto push = [&](int j) {
    if (fixed(j)) w.push_num((lo[j] + up[j]) / 2);
    else w.var(j);
  };
  w.var(v[0]), code.push_back(EP_NEGATE);
  push(v[2]);
  if (fixed(v[1]) && (lo[v[1]] + up[v[1]]) / 2 == 1.0) {
    code.push_back(EP_EXP);
  } else {
    push(v[1]), code.push_back(EP_DIVIDE), code.push_back(EP_EXP);
    push(v[1]), code.push_back(EP_MULTIPLY);
  }
  code.push_back(EP_PLUS);
}

int VXloadData2Inst(pVXmodel m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->n_vars <= 0 || m->status != VXI_MODEL_LOADED) return VXERR_MODEL_NOT_LOADED;
  const int n = m->n_vars, mc = m->n_cons;
  int sense = 0, nz = 0;
  double c0 = 0.0;
  std::vector<double> c(n), b(mc), lo(n), up(n);
  std::vector<char> ctype(mc + 1);
  int rc = VXgetInfo(m, VX_IINFO_NUM_NONZ, &nz);
  if (rc) return rc;
  std::vector<int> beg(n + 1), row(nz > 0 ? nz : 1);
  std::vector<double> val(nz > 0 ? nz : 1);
  rc = VXgetLPData(m, &sense, &c0, c.data(), b.data(), ctype.data(), beg.data(), nullptr,
                   val.data(), row.data(), lo.data(), up.data());
  if (rc) return rc;
  int nqc = 0;
  if (VXgetInfo(m, VX_IINFO_NUM_QC_NONZ, &nqc) != 0) nqc = 0;
  std::vector<int> qr(nqc > 0 ? nqc : 1), q1(qr.size()), q2(qr.size());
  std::vector<double> qv(qr.size());
  if (nqc > 0) {
    rc = VXgetQCData(m, qr.data(), q1.data(), q2.data(), qv.data());
    if (rc) return rc;
  }
  std::vector<char> vtype(n + 1, 'C');
  if (VXgetVarType(m, vtype.data()) != 0) std::fill(vtype.begin(), vtype.end(), 'C');

  VXdeleteInstruction(&m->ilist);
  m->ilist_loaded = 0;
  rc = VXallocateInstruction(m);
  if (rc) return rc;
  instruction_list_t *il = m->ilist;

  // Code of the rows.
  std::vector<int> ocode, ccode;
  std::vector<double> nums;
  std::vector<int> cstart(mc + 1), clen(mc);
  std::vector<char> qrow(mc, 0);
  {
    RowWriter w{ocode, nums};
    for (int k = 0; k < n; ++k)
      if (c[k] != 0.0) {
        w.var(k);
        w.term(c[k]);
      }
    for (int t = 0; t < nqc; ++t)
      if (qr[t] < 0 && qv[t] != 0.0) w.quad(q1[t], q2[t], qv[t]);
    if (c0 != 0.0) {
      w.push_num(c0);
      if (w.terms > 0) ocode.push_back(EP_PLUS);
    } else if (w.terms == 0) {
      w.push_num(0.0);
    }
  }
  // Row-wise view of the matrix.
  std::vector<int> rbeg(mc + 1, 0), rcol(nz > 0 ? nz : 1);
  std::vector<double> rval(rcol.size());
  for (int k = 0; k < beg[n]; ++k) rbeg[row[k] + 1]++;
  for (int r = 0; r < mc; ++r) rbeg[r + 1] += rbeg[r];
  {
    std::vector<int> next(rbeg.begin(), rbeg.end() - 1);
    for (int j = 0; j < n; ++j)
      for (int k = beg[j]; k < beg[j + 1]; ++k) {
        const int p = next[row[k]]++;
        rcol[p] = j;
        rval[p] = val[k];
      }
  }
  std::vector<std::vector<int>> row_quads(mc);
  for (int t = 0; t < nqc; ++t)
    if (qr[t] >= 0 && qr[t] < mc && qv[t] != 0.0) row_quads[qr[t]].push_back(t);
  for (int r = 0; r < mc; ++r) {
    cstart[r] = (int)ccode.size();
    RowWriter w{ccode, nums};
    for (int p = rbeg[r]; p < rbeg[r + 1]; ++p)
      if (rval[p] != 0.0) {
        w.var(rcol[p]);
        w.term(rval[p]);
      }
    for (int t : row_quads[r]) w.quad(q1[t], q2[t], qv[t]);
    if (!row_quads[r].empty()) qrow[r] = 1;
    if (b[r] != 0.0) {
      w.push_num(b[r]);
      ccode.push_back(w.terms > 0 ? EP_MINUS : EP_NEGATE);
    } else if (w.terms == 0) {
      w.push_num(0.0);
    }
    clen[r] = (int)ccode.size() - cstart[r];
  }

  // Cones: one 'L' row each after the constraints; the quadratic ones also
  // give quadratic entries for the model store.
  const int nk = m->n_cones;
  std::vector<int> qe_row, qe_a, qe_b;
  std::vector<double> qe_v;
  std::vector<std::vector<int>> cone_vars(nk);
  bool reload = false;
  cstart.resize(mc + nk + 1);
  clen.resize(mc + nk);
  qrow.resize(mc + nk, 0);
  for (int k = 0; k < nk; ++k) {
    const int r = mc + k;
    const char t = m->cone_type[k];
    const int *v = m->cone_vars + m->cone_beg[k];
    const int len = m->cone_len[k];
    cone_vars[k].assign(v, v + len);
    cstart[r] = (int)ccode.size();
    RowWriter w{ccode, nums};
    auto var = [&](int j) { w.var(j); };
    int rest = 0;
    auto quad = [&](int a, int b, double q) {
      qe_row.push_back(r), qe_a.push_back(a > b ? a : b), qe_b.push_back(a > b ? b : a);
      qe_v.push_back(q);
    };
    if (t == 'Q' && len >= 1) {
      var(v[0]), ccode.push_back(EP_SQR), ccode.push_back(EP_NEGATE);
      quad(v[0], v[0], -2.0);
      rest = 1;
    } else if (t == 'R' && len >= 2) {
      var(v[0]), var(v[1]), ccode.push_back(EP_MULTIPLY);
      w.push_num(-2.0), ccode.push_back(EP_MULTIPLY);
      quad(v[0], v[1], -2.0);
      rest = 2;
    } else if (t == 'E' && len >= 3) {
      // - x0 + x1 exp(x2 / x1), nearly fixed variables as numbers
      const double tol = m->gop_pam != nullptr ? m->gop_pam->gop_flttol : 1e-10;
      vxi_exp_cone_code(v, lo.data(), up.data(), tol, ccode, nums);
      rest = len;
      reload = true;
    } else if (t == 'P' && len >= 3) {
      // - x0^a x1^(1 - a) + x2
      const double a = m->cone_alpha != nullptr ? m->cone_alpha[k] : 0.5;
      var(v[0]), w.push_num(a), ccode.push_back(EP_POWER);
      var(v[1]), w.push_num(1.0 - a), ccode.push_back(EP_POWER);
      ccode.push_back(EP_MULTIPLY), ccode.push_back(EP_NEGATE);
      var(v[2]), ccode.push_back(EP_PLUS);
      rest = 3;
      reload = true;
    } else {
      return VXERR_NOT_SUPPORTED;
    }
    for (int i = rest; i < len; ++i) {
      var(v[i]), ccode.push_back(EP_SQR), ccode.push_back(EP_PLUS);
      quad(v[i], v[i], 2.0);
    }
    qrow[r] = 1;
    clen[r] = (int)ccode.size() - cstart[r];
  }

  il->obj_list.nrows = il->obj_list.capacity = 1;
  il->obj_list.code_cap = (int)ocode.size();
  il->con_list.nrows = il->con_list.capacity = mc + nk;
  il->con_list.code_cap = (int)ccode.size();
  il->vars.n = il->vars.capacity = n;
  il->numbers.count = (int)nums.size();
  il->numbers.capacity = (int)nums.size() > 2 ? (int)nums.size() : 2;
  il->linz_consts = {m->bnb_pam != nullptr ? m->bnb_pam->mip_lbigm : 1e5,
                     m->bnb_pam != nullptr ? m->bnb_pam->mip_delta : 1e-6, 1e30, 1e15, 5e-15};
  rc = AllocSV0(il);
  if (!rc) rc = AllocSV1(&il->obj_list, &il->con_list, &il->vars, &il->numbers, 1);
  if (!rc) rc = setjust_stv_space(&il->stoc, -1, -1);
  if (!rc) rc = vxi_ivec_reserve(&il->nl_var_mark, n);
  if (rc) return rc;
  il->nl_var_mark.count = n;
  for (int t = 0; t < nqc; ++t)
    if (qv[t] != 0.0) il->nl_var_mark.data[q1[t]] = il->nl_var_mark.data[q2[t]] = 1;

  var_table_t *v = &il->vars;
  const double inf = m->env != nullptr ? m->env->infinity : 1e30;
  for (int j = 0; j < n; ++j) {
    v->index[j] = j;
    v->lower[j] = lo[j];
    v->upper[j] = up[j];
    if (v->lower[j] <= -inf) v->lower[j] = -inf;
    if (v->upper[j] >= inf) v->upper[j] = inf;
    v->start[j] = m->x_start != nullptr ? m->x_start[j] : 0.0;
    if (v->lower[j] > v->upper[j]) return VXERR_INST_INVALID_BOUND;
    v->type[j] = vtype[j];
    if (vtype[j] == 'I' || vtype[j] == 'B') v->n_int++;
  }
  if (!nums.empty()) std::memcpy(il->numbers.values, nums.data(), sizeof(double) * nums.size());

  if (sense != 1 && sense != -1) return VXERR_BAD_OBJECTIVE_SENSE;
  row_list_t *ol = &il->obj_list, *cl = &il->con_list;
  std::memcpy(ol->code, ocode.data(), sizeof(int) * ocode.size());
  ol->start[0] = 0;
  ol->len[0] = (int)ocode.size();
  ol->end[0] = ol->code_len = (int)ocode.size();
  ol->type[0] = sense == 1 ? 'L' : 'G';
  if (!ccode.empty()) std::memcpy(cl->code, ccode.data(), sizeof(int) * ccode.size());
  for (int r = 0; r < mc + nk; ++r) {
    cl->start[r] = cstart[r];
    cl->len[r] = clen[r];
    cl->end[r] = cstart[r] + clen[r];
    cl->type[r] = r < mc ? ctype[r] : 'L';
    cl->nl_class[r] = qrow[r];
  }
  cl->code_len = (int)ccode.size();
  cl->start[mc + nk] = cl->code_len;
  m->ilist_loaded = 1;
  if (nk == 0) return 0;

  // Each cone row is listed with its variables in the property-row list.
  prop_row_list_t *p = &il->prop_rows;
  const int cap = nk > 20 ? nk : 20;
  p->rows = static_cast<int *>(std::calloc(cap, sizeof(int)));
  p->codes = static_cast<int *>(std::calloc(cap, sizeof(int)));
  p->list_n = static_cast<int *>(std::calloc(cap, sizeof(int)));
  p->list = static_cast<int **>(std::calloc(cap, sizeof(int *)));
  if (!p->rows || !p->codes || !p->list_n || !p->list) return VXERR_OUT_OF_MEMORY;
  p->capacity = cap;
  for (int k = 0; k < nk; ++k) {
    const std::vector<int> &v = cone_vars[k];
    p->list[k] = static_cast<int *>(std::malloc(sizeof(int) * (v.size() + 1)));
    if (p->list[k] == nullptr) return VXERR_OUT_OF_MEMORY;
    if (!v.empty()) std::memcpy(p->list[k], v.data(), sizeof(int) * v.size());
    p->list_n[k] = (int)v.size();
    p->rows[k] = mc + k;
    p->count = k + 1;
  }
  // The cone rows enter the model store; the cones become quadratic data.
  const std::vector<char> ltypes(nk, 'L');
  const std::vector<int> beg0(nk + 1, 0);
  const std::vector<double> b0(nk, 0.0);
  rc = VXaddConstraints(m, nk, ltypes.data(), nullptr, beg0.data(), nullptr, nullptr, b0.data());
  if (rc) return rc;
  VXdeleteCONEData(m);
  if (!qe_row.empty()) {
    rc = VXloadQCData(m, (int)qe_row.size(), qe_row.data(), qe_a.data(), qe_b.data(), qe_v.data());
    if (rc) return rc;
  }
  return reload ? VXreloadModel(m) : 0;
}
