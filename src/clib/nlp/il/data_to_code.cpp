// Linear and quadratic model data rewritten as instruction code, so that the
// code walkers (row addition, writers, global solver) can take LP and QP
// models.
#include "clib/nlp/il/data_to_code.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "bnb/bnb_pam.h"
#include "clib/base/model.h"
#include "clib/nlp/il/instruction_list.h"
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

int VXloadData2Inst(pVXmodel m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->n_vars <= 0 || m->status != VXI_MODEL_LOADED) return VXERR_MODEL_NOT_LOADED;
  if (m->n_cones > 0) return VXERR_NOT_SUPPORTED;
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

  il->obj_list.nrows = il->obj_list.capacity = 1;
  il->obj_list.code_cap = (int)ocode.size();
  il->con_list.nrows = il->con_list.capacity = mc;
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
  for (int r = 0; r < mc; ++r) {
    cl->start[r] = cstart[r];
    cl->len[r] = clen[r];
    cl->end[r] = cstart[r] + clen[r];
    cl->type[r] = ctype[r];
    cl->nl_class[r] = qrow[r];
  }
  cl->code_len = (int)ccode.size();
  cl->start[mc] = cl->code_len;
  m->ilist_loaded = 1;
  return 0;
}
