// Model copies: a plain copy through the public loaders, the presolved model
// and its copy, and a copy with permuted rows and columns.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "clib/base/load_data.h"
#include "clib/base/model.h"
#include "clib/base/modify_common.h"
#include "clib/base/sol_records.h"
#include "clib/base/stats.h"
#include "clib/simplex/splex_pam.h"
#include "pnplib/c/gen_pre.h"
#include "pnplib/c/poststack.h"
#include "spex/stoc_copy.h"
#include "varno.h"

namespace {

int column_length(const VXmodel *m, int j) {
  return m->a_len != nullptr ? m->a_len[j] : m->a_beg[j + 1] - m->a_beg[j];
}

// Names of one kind as a pointer array into the model's packed buffer
// (empty when the model has none of that kind).
std::vector<char *> name_list(char *buf, const int *pos, int count) {
  std::vector<char *> out;
  if (buf == nullptr || pos == nullptr || count <= 0) return out;
  out.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; i++) out[i] = buf + pos[i];
  return out;
}

// Loads the source's linear data into dst with its log function detached.
int copy_lp(VXmodel *src, VXmodel *dst) {
  auto saved_relay = dst->log_relay;
  dst->log_relay = nullptr;
  const int rc = VXloadLPData(dst, src->n_cons, src->n_vars, src->obj_sense, src->obj_const,
                              src->obj_coef, src->rhs, src->con_type, src->nonz, src->a_beg,
                              src->a_len, src->a_coef, src->a_row, src->lower, src->upper);
  dst->log_relay = saved_relay;
  return rc;
}

int copy_nlp_structure(VXmodel *src, VXmodel *dst) {
  int nnz = 0, nobj = 0;
  int rc = VXgetDimensions(src, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &nnz, &nobj,
                           nullptr, nullptr, nullptr);
  if (rc != 0) return rc;
  if (nnz == 0 && nobj == 0) return 0;
  const int n = src->n_vars;
  std::vector<int> beg(n + 1), len(n), rows(std::max(nnz, 1)), obj(std::max(nobj, 1));
  std::vector<double> coef(std::max(nnz, 1)), objc(std::max(nobj, 1));
  std::vector<char> types(std::max(src->n_cons, 1) + 1);
  rc = VXgetNLPData(src, beg.data(), len.data(), coef.data(), rows.data(), &nobj, obj.data(),
                    objc.data(), types.data());
  if (rc != 0) return rc;
  return VXloadNLPData(dst, beg.data(), len.data(), coef.data(), rows.data(), nobj, obj.data(),
                       objc.data());
}

int copy_qc(VXmodel *src, VXmodel *dst) {
  int nnz = 0;
  int rc = VXgetDimensions(src, nullptr, nullptr, nullptr, nullptr, &nnz, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr);
  if (rc != 0 || nnz <= 0) return rc;
  std::vector<int> r(nnz), c1(nnz), c2(nnz);
  std::vector<double> q(nnz);
  rc = VXgetQCData(src, r.data(), c1.data(), c2.data(), q.data());
  if (rc != 0) return rc;
  return VXloadQCData(dst, nnz, r.data(), c1.data(), c2.data(), q.data());
}

int copy_cones(VXmodel *src, VXmodel *dst) {
  const int nc = src->n_cones;
  if (nc <= 0) return 0;
  std::vector<char> types(nc + 1, 0);
  std::vector<double> alpha(nc, 0.0);
  std::vector<int> beg(nc + 1, 0), vars;
  vars.reserve(static_cast<size_t>(std::max(src->cone_nnz, 1)));
  for (int k = 0; k < nc; k++) {
    int cnt = 0;
    std::vector<int> cols(static_cast<size_t>(std::max(src->n_vars, 1)));
    int rc = VXgetConeDatai(src, k, &types[k], &alpha[k], &cnt, cols.data());
    if (rc != 0) return rc;
    vars.insert(vars.end(), cols.begin(), cols.begin() + cnt);
    beg[k + 1] = static_cast<int>(vars.size());
  }
  return VXloadConeData(dst, nc, types.data(), alpha.data(), beg.data(), vars.data());
}

int copy_posd(VXmodel *src, VXmodel *dst) {
  const int nb = src->nPOSD;
  std::vector<int> dim(nb), beg(nb + 1, 0), rown, coln, varn;
  for (int k = 0; k < nb; k++) {
    const posd_block_t &b = src->posd[k];
    dim[k] = b.dim;
    for (int r = 0; r < b.dim && b.tri_var != nullptr; r++)
      for (int c = 0; c <= r; c++) {
        const int v = b.tri_var[c + r * (r + 1) / 2];
        if (v < 0) continue;
        rown.push_back(r), coln.push_back(c), varn.push_back(v);
      }
    beg[k + 1] = static_cast<int>(rown.size());
  }
  rown.push_back(0), coln.push_back(0), varn.push_back(0);
  return VXloadPOSDData(dst, nb, dim.data(), beg.data(), rown.data(), coln.data(), varn.data());
}

int copy_alldiff(VXmodel *src, VXmodel *dst) {
  const int n = src->n_alldiff;
  std::vector<int> dim(n), lb(n), ub(n), beg(n + 1, 0), vars;
  for (int k = 0; k < n; k++) {
    const alldiff_t &a = src->alldiff[k];
    dim[k] = a.dim, lb[k] = a.lb, ub[k] = a.ub, beg[k] = static_cast<int>(vars.size());
    vars.insert(vars.end(), a.vars, a.vars + a.dim);
  }
  vars.push_back(0);
  return VXloadALLDIFFData(dst, n, dim.data(), lb.data(), ub.data(), beg.data(), vars.data());
}

int copy_sets(VXmodel *src, VXmodel *dst) {
  int ns = 0, nnz = 0;
  int rc = VXgetSETSData(src, &ns, &nnz, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (rc != 0 || ns <= 0) return rc;
  std::vector<char> types(ns + 1, 0);
  std::vector<int> card(ns), size(ns), beg(ns + 1), cols(std::max(nnz, 1));
  rc = VXgetSETSData(src, &ns, &nnz, types.data(), card.data(), size.data(), beg.data(),
                     cols.data());
  if (rc != 0) return rc;
  beg[ns] = nnz;
  return VXloadSETSData(dst, ns, types.data(), card.data(), beg.data(), cols.data());
}

int copy_semicont(VXmodel *src, VXmodel *dst) {
  const int n = src->n_sc;
  std::vector<double> ub(n);
  for (int k = 0; k < n; k++) ub[k] = src->upper[src->sc_vars[k]];
  return VXloadSemiContData(dst, n, src->sc_vars, src->sc_lower, ub.data());
}

int copy_names(VXmodel *src, VXmodel *dst) {
  std::vector<char *> con = name_list(src->con_names, src->con_name_pos, src->n_cons);
  std::vector<char *> var = name_list(src->var_names, src->var_name_pos, src->n_vars);
  std::vector<char *> cone = name_list(src->cone_names, src->cone_name_pos, src->n_cones);
  int rc = VXloadNameData(dst, src->title, src->obj_name, src->rhs_name, src->rng_name,
                          src->bnd_name, con.empty() ? nullptr : con.data(),
                          var.empty() ? nullptr : var.data(), cone.empty() ? nullptr : cone.data());
  if (rc != 0) return rc;
  std::memcpy(dst->model_filename, src->model_filename, sizeof(dst->model_filename));
  dst->model_filename[sizeof(dst->model_filename) - 1] = 0;
  return 0;
}

int copy_start_points(VXmodel *src, VXmodel *dst) {
  int rc = 0;
  if (rc == 0 && src->x_start != nullptr) rc = VXloadVarStartPoint(dst, src->x_start);
  if (rc == 0 && src->mip_start != nullptr) rc = VXloadMIPVarStartPoint(dst, src->mip_start);
  if (rc == 0 && src->n_mip_start_part > 0) {
    std::vector<int> vals(src->n_mip_start_part);
    for (int k = 0; k < src->n_mip_start_part; k++)
      vals[k] = src->mip_start_part_val[k];
    rc = VXloadMIPVarStartPointPartial(dst, src->n_mip_start_part, src->mip_start_part_idx,
                                       vals.data());
  }
  if (rc == 0 && src->n_x_start_part > 0)
    rc = VXloadVarStartPointPartial(dst, src->n_x_start_part, src->x_start_part_idx,
                                    src->x_start_part_val);
  if (rc == 0 && src->n_adj > 0) rc = VXloadAdjVars(dst, src->n_adj, src->adj_vars, src->adj_vals);
  return rc;
}

void copy_callbacks(VXmodel *src, VXmodel *dst) {
  dst->cb_progress = src->cb_progress;
  dst->cb_progress2 = src->cb_progress2;
  dst->cb_progress_data = src->cb_progress_data;
  dst->cb_fde = src->cb_fde, dst->cb_fde_data = src->cb_fde_data;
  dst->cb_gradcalc = src->cb_gradcalc, dst->cb_gradcalc_fp = src->cb_gradcalc_fp;
  dst->cb_gradcalc_data = src->cb_gradcalc_data;
  dst->cb_funcalc = src->cb_funcalc, dst->cb_funcalc_data = src->cb_funcalc_data;
  dst->cb_hessdccalc = src->cb_hessdccalc, dst->cb_hessdccalc_data = src->cb_hessdccalc_data;
  dst->cb_user_instruct = src->cb_user_instruct;
  dst->cb_user_instruct_data = src->cb_user_instruct_data;
  dst->log_relay = src->log_relay;
  dst->logfunc = src->logfunc, dst->logfunc_data = src->logfunc_data;
  dst->cb_mip = src->cb_mip, dst->cb_mip_data = src->cb_mip_data;
  dst->cb_mip_ins_sol = src->cb_mip_ins_sol, dst->cb_mip_ins_sol_data = src->cb_mip_ins_sol_data;
  dst->cb_mip_ins_obj = src->cb_mip_ins_obj, dst->cb_mip_ins_obj_data = src->cb_mip_ins_obj_data;
  dst->cb_gop = src->cb_gop, dst->cb_gop_data = src->cb_gop_data;
}

void set_code(int *out, int code) {
  if (out != nullptr) *out = code;
}

}  // namespace

int VXcopyParam(pVXmodel pSrc, pVXmodel pDst, int nMode) {
  if (pSrc == nullptr || pDst == nullptr || pSrc->env == nullptr || pDst->env == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  if (nMode > 0) return 0;
  int rc = XSP_memCopyPam(pDst, pSrc);
  if (rc != 0) return rc;
  XSP_memCopyCback(pDst, pSrc);
  return VXcopyAllPam(pSrc, pDst);
}

pVXmodel VXcopyModel(pVXmodel src, int *pnErrorcode) {
  set_code(pnErrorcode, 0);
  if (src == nullptr || src->env == nullptr) {
    set_code(pnErrorcode, VXERR_ILLEGAL_NULL_POINTER);
    return nullptr;
  }
  int rc = 0;
  pVXmodel copy = VXcreateModel(src->env, &rc);
  if (copy == nullptr || rc != 0) {
    if (copy != nullptr) VXdeleteModel(&copy);
    set_code(pnErrorcode, rc != 0 ? rc : VXERR_OUT_OF_MEMORY);
    return nullptr;
  }
  int copy_mode = 0;
  rc = VXgetModelIntParameter(src, VX_IPARAM_COPY_MODE, &copy_mode);
  if (rc != 0) {
    VXdeleteModel(&copy);
    set_code(pnErrorcode, rc);
    return nullptr;
  }
  VXI_sav_printlevel(src, 0);
  rc = VXcopyParam(src, copy, -1);
  // Instruction lists cannot be loaded into a model yet, so a model holding
  // instruction code cannot be rebuilt.
  if (rc == 0 && src->ilist_n_codes > 0) rc = VXERR_NOT_SUPPORTED;
  if (rc == 0) rc = copy_lp(src, copy);
  if (rc == 0 && src->var_type != nullptr) rc = VXloadVarType(copy, src->var_type);
  if (rc == 0) rc = copy_nlp_structure(src, copy);
  if (rc == 0 && src->n_qc_nnz > 0) rc = copy_qc(src, copy);
  if (rc == 0 && src->n_cones > 0) rc = copy_cones(src, copy);
  if (rc == 0 && src->nPOSD > 0) rc = copy_posd(src, copy);
  if (rc == 0 && src->n_alldiff > 0) rc = copy_alldiff(src, copy);
  if (rc == 0) rc = copy_start_points(src, copy);
  if (rc == 0 && src->n_sets > 0) rc = copy_sets(src, copy);
  if (rc == 0 && src->n_sc > 0) rc = copy_semicont(src, copy);
  if (rc == 0) rc = copy_names(src, copy);
  if (rc == 0) copy_callbacks(src, copy);
  VXI_restore_printlevel(src);
  if (rc != 0) {
    VXdeleteModel(&copy);
    set_code(pnErrorcode, rc);
    return nullptr;
  }
  return copy;
}

pVXmodel VXcreatePrepModel(pVXmodel model, int *pnErrorcode) {
  set_code(pnErrorcode, 0);
  if (model == nullptr) {
    set_code(pnErrorcode, VXERR_ILLEGAL_NULL_POINTER);
    return nullptr;
  }
  auto fail = [&](int code) -> pVXmodel {
    set_code(pnErrorcode, code);
    return nullptr;
  };
  int type = 0, nvars = 0, ncont = 0;
  int rc = VXgetInfo(model, VX_IINFO_MODEL_TYPE, &type);
  if (rc == 0) rc = VXgetInfo(model, VX_IINFO_NUM_VARS, &nvars);
  if (rc == 0) rc = VXgetInfo(model, VX_IINFO_NUM_CONT, &ncont);
  if (rc != 0) return fail(rc);
  auto ipar = [&](int id) {
    int v = 0;
    VXgetModelIntParameter(model, id, &v);
    return v;
  };
  int level = 0, restart = 0, option = 0;
  if (type == 10) {
    level = ipar(VX_IPARAM_LP_PRELEVEL);
    restart = ipar(VX_IPARAM_SOLVER_RESTART) != 0 ? 2 : 0;
    option = ipar(VX_IPARAM_SOLVER_IUSOL);
  } else if (type == 11 || type == 12 || type == 20) {
    level = ipar(VX_IPARAM_LP_PRELEVEL);
  } else if (type == 14 || type == 21) {
    level = ipar(VX_IPARAM_NLP_PRELEVEL);
  } else {
    level = ipar(VX_IPARAM_MIP_PRELEVEL);
  }
  if (level == 0 || (model->splex_pam != nullptr && model->splex_pam->work_mark != 0))
    return fail(VXERR_INFO_NOT_AVAILABLE);
  VXfreePresolvMemory(model);
  if (model->sol == nullptr) {
    rc = VXallocateSolution(model);
    if (rc != 0) return fail(rc);
    model->sol->t_start = lt_get_cputime();
  }
  auto *stack = static_cast<poststack_t *>(std::calloc(1, sizeof(poststack_t)));
  if (stack == nullptr) return fail(VXERR_OUT_OF_MEMORY);
  stack->is_mip = type == 10 ? 0 : 1;
  pVXmodel child = nullptr;
  int status = 0;
  double timlmt = -1.0;
  VXgetModelDouParameter(model, VX_DPARAM_SOLVER_TIMLMT, &timlmt);
  if (ncont < nvars) {
    if (model->mipsol == nullptr && (rc = VXmipallocateSolution(model)) != 0) {
      std::free(stack);
      return fail(rc);
    }
    rc = mip_pre(model, &child, stack, ipar(VX_IPARAM_MIP_PRELEVEL),
                 ipar(VX_IPARAM_MIP_PRE_ELIM_FILL), ipar(VX_IPARAM_MIP_PREPRINTLEVEL), timlmt,
                 1e30, &status, 0, 0, nullptr, 1, ipar(VX_IPARAM_MIP_PRINTLEVEL), 0.0, 0);
    // The MIP presolve's status is not used: its model goes to the caller.
    status = 0;
  } else {
    rc = gen_pre(model, &child, stack, level, ipar(VX_IPARAM_SOLVER_PRE_ELIM_FILL),
                 ipar(VX_IPARAM_NLP_PRINTLEVEL), timlmt, &status, restart, 1, 1, option, 0);
  }
  if (child != nullptr) VXsetModelIntParameter(child, VX_IPARAM_SOLVER_RESTART, 0);
  if (rc != 0) {
    if (child != nullptr) VXdeleteModel(&child);
    deallocate_poststack(stack);
    std::free(stack);
    return fail(rc);
  }
  if (status < 0) {
    deallocate_poststack(stack);
    std::free(stack);
    if (ipar(VX_IPARAM_SOLVER_IUSOL) == 0) {
      model->sol->model_status = status == -1 ? VX_STATUS_INFEASIBLE : VX_STATUS_UNBOUNDED;
      model->sol->method = -1;
      return child;
    }
  } else if (status > 0) {
    model->prep_model = child;
    model->prep_stack = stack;
  } else {
    deallocate_poststack(stack);
    std::free(stack);
  }
  if (child != nullptr && child->sol == nullptr && (rc = VXallocateSolution(child)) != 0) {
    if (model->prep_model == child) return fail(rc);
    VXdeleteModel(&child);
    return fail(rc);
  }
  return child;
}

pVXmodel VXcopyPrepModel(pVXmodel model, int *pnErrorcode) {
  set_code(pnErrorcode, 0);
  if (model == nullptr) {
    set_code(pnErrorcode, VXERR_ILLEGAL_NULL_POINTER);
    return nullptr;
  }
  pVXmodel parent = model->parent;
  if (parent == nullptr) {
    set_code(pnErrorcode, VXERR_INFO_NOT_AVAILABLE);
    return nullptr;
  }
  const int ids[3] = {VX_IPARAM_LP_PRINTLEVEL, VX_IPARAM_NLP_PRINTLEVEL, VX_IPARAM_MIP_PRINTLEVEL};
  int saved[3];
  bool have[3];
  for (int k = 0; k < 3; k++) {
    have[k] = VXgetModelIntParameter(parent, ids[k], &saved[k]) == 0;
    VXsetModelIntParameter(parent, ids[k], 0);
  }
  int rc = 0;
  pVXmodel copy = VXcopyModel(parent, &rc);
  pVXmodel prep = nullptr;
  if (copy != nullptr) prep = VXcreatePrepModel(copy, &rc);
  for (int k = 0; k < 3; k++)
    if (have[k]) VXsetModelIntParameter(parent, ids[k], saved[k]);
  set_code(pnErrorcode, rc);
  return prep;
}

pVXmodel VXcopyPermutedModel(pVXmodel model, int nCopyStoc, int *rows, int *cols,
                             int *pnErrorcode, void *pDefaults) {
  set_code(pnErrorcode, 0);
  if (model == nullptr || model->env == nullptr) {
    set_code(pnErrorcode, VXERR_ILLEGAL_NULL_POINTER);
    return nullptr;
  }
  const int m = model->n_cons, n = model->n_vars;
  if ((m > 0 && rows == nullptr) || (n > 0 && cols == nullptr)) {
    set_code(pnErrorcode, VXERR_ILLEGAL_NULL_POINTER);
    return nullptr;
  }
  int rc = 0;
  pVXmodel result = VXcreateModel(model->env, &rc);
  pVXmodel S = nullptr;
  auto finish = [&](int code) -> pVXmodel {
    if (S != nullptr) VXdeleteModel(&S);
    if (code != 0) {
      if (result != nullptr) VXdeleteModel(&result);
      set_code(pnErrorcode, code);
      return nullptr;
    }
    return result;
  };
  if (result == nullptr || rc != 0) return finish(rc != 0 ? rc : VXERR_OUT_OF_MEMORY);
  rc = XSP_memCopyPam(result, model);
  if (rc != 0) return finish(rc);
  // Orders first: nothing is built for a bad entry.
  for (int i = 0; i < m; i++)
    if (rows[i] < 0 || rows[i] >= m) return finish(VXERR_ROW_INDEX_OUT_OF_RANGE);
  for (int j = 0; j < n; j++)
    if (cols[j] < 0 || cols[j] >= n) return finish(VXERR_COL_INDEX_OUT_OF_RANGE);
  S = VXcopyModel(model, &rc);
  if (S == nullptr) return finish(rc);
  std::vector<int> new_row(m), new_col(n);
  for (int i = 0; i < m; i++) new_row[rows[i]] = i;
  for (int j = 0; j < n; j++) new_col[cols[j]] = j;
  std::vector<double> b(m), c(n), l(n), u(n);
  std::vector<char> ctype(m + 1, 0), vtype(n + 1, 0);
  for (int i = 0; i < m; i++) {
    b[i] = S->rhs[rows[i]];
    ctype[i] = S->con_type[rows[i]];
  }
  std::vector<int> beg(n + 1, 0), ind;
  std::vector<double> val;
  ind.reserve(S->nonz), val.reserve(S->nonz);
  std::vector<double> xs, ms;
  if (S->x_start != nullptr) xs.resize(n);
  if (S->mip_start != nullptr) ms.resize(n);
  for (int j = 0; j < n; j++) {
    const int o = cols[j];
    c[j] = S->obj_coef[o], l[j] = S->lower[o], u[j] = S->upper[o];
    vtype[j] = S->var_type != nullptr ? S->var_type[o] : 'C';
    if (!xs.empty()) xs[j] = S->x_start[o];
    if (!ms.empty()) ms[j] = S->mip_start[o];
    const int first = static_cast<int>(ind.size());
    for (int a = S->a_beg[o]; a < S->a_beg[o] + column_length(S, o); a++) {
      ind.push_back(new_row[S->a_row[a]]);
      val.push_back(S->a_coef[a]);
    }
    // Entries of the column by new row index.
    std::vector<int> perm(ind.size() - first);
    std::iota(perm.begin(), perm.end(), 0);
    std::stable_sort(perm.begin(), perm.end(),
                     [&](int p, int q) { return ind[first + p] < ind[first + q]; });
    std::vector<int> ti(perm.size());
    std::vector<double> tv(perm.size());
    for (size_t k = 0; k < perm.size(); k++) ti[k] = ind[first + perm[k]], tv[k] = val[first + perm[k]];
    std::copy(ti.begin(), ti.end(), ind.begin() + first);
    std::copy(tv.begin(), tv.end(), val.begin() + first);
    beg[j + 1] = static_cast<int>(ind.size());
  }
  if (static_cast<int>(ind.size()) != S->nonz) return finish(VXERR_INTERNAL_ERROR);
  ind.push_back(0), val.push_back(0.0);
  {
    auto saved_relay = result->log_relay;
    result->log_relay = nullptr;
    rc = VXloadLPData(result, m, n, S->obj_sense, S->obj_const, c.data(), b.data(), ctype.data(),
                      beg[n], beg.data(), nullptr, val.data(), ind.data(), l.data(), u.data());
    result->log_relay = saved_relay;
  }
  if (rc != 0) return finish(rc);
  {
    std::vector<char *> con, var;
    std::vector<char *> scon = name_list(S->con_names, S->con_name_pos, m);
    std::vector<char *> svar = name_list(S->var_names, S->var_name_pos, n);
    std::vector<char *> scone = name_list(S->cone_names, S->cone_name_pos, S->n_cones);
    for (int i = 0; i < static_cast<int>(scon.size()); i++) con.push_back(scon[rows[i]]);
    for (int j = 0; j < static_cast<int>(svar.size()); j++) var.push_back(svar[cols[j]]);
    rc = VXloadNameData(result, S->title, S->obj_name, S->rhs_name, S->rng_name, S->bnd_name,
                        con.empty() ? nullptr : con.data(), var.empty() ? nullptr : var.data(),
                        nullptr);
    if (rc == 0 && S->var_type != nullptr) rc = VXloadVarType(result, vtype.data());
    if (rc != 0) return finish(rc);
    // Quadratic terms and cones on the new positions.
    int qnnz = 0;
    VXgetDimensions(S, nullptr, nullptr, nullptr, nullptr, &qnnz, nullptr, nullptr, nullptr,
                    nullptr, nullptr, nullptr);
    if (qnnz > 0) {
      std::vector<int> qr(qnnz), q1(qnnz), q2(qnnz);
      std::vector<double> qv(qnnz);
      rc = VXgetQCData(S, qr.data(), q1.data(), q2.data(), qv.data());
      for (int k = 0; rc == 0 && k < qnnz; k++) {
        if (qr[k] >= 0) qr[k] = new_row[qr[k]];
        q1[k] = new_col[q1[k]], q2[k] = new_col[q2[k]];
      }
      if (rc == 0) rc = VXloadQCData(result, qnnz, qr.data(), q1.data(), q2.data(), qv.data());
      if (rc != 0) return finish(rc);
    }
    if (S->n_cones > 0) {
      pVXmodel tmp = VXcopyModel(S, &rc);
      if (tmp == nullptr) return finish(rc);
      for (int k = 0; k < tmp->cone_nnz; k++) tmp->cone_vars[k] = new_col[tmp->cone_vars[k]];
      rc = copy_cones(tmp, result);
      VXdeleteModel(&tmp);
      if (rc != 0) return finish(rc);
      if (!scone.empty())
        rc = VXloadNameData(result, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            scone.data());
      if (rc != 0) return finish(rc);
    }
  }
  if (!xs.empty() && (rc = VXloadVarStartPoint(result, xs.data())) != 0) return finish(rc);
  if (!ms.empty() && (rc = VXloadMIPVarStartPoint(result, ms.data())) != 0) return finish(rc);
  if (S->n_x_start_part > 0) {
    std::vector<int> idx(S->n_x_start_part);
    for (int k = 0; k < S->n_x_start_part; k++) idx[k] = new_col[S->x_start_part_idx[k]];
    rc = VXloadVarStartPointPartial(result, S->n_x_start_part, idx.data(), S->x_start_part_val);
    if (rc != 0) return finish(rc);
  }
  if (S->n_mip_start_part > 0) {
    std::vector<int> idx(S->n_mip_start_part), v(S->n_mip_start_part);
    for (int k = 0; k < S->n_mip_start_part; k++) {
      idx[k] = new_col[S->mip_start_part_idx[k]];
      v[k] = S->mip_start_part_val[k];
    }
    rc = VXloadMIPVarStartPointPartial(result, S->n_mip_start_part, idx.data(), v.data());
    if (rc != 0) return finish(rc);
  }
  copy_callbacks(model, result);
  (void)nCopyStoc;  // no stochastic data can be loaded yet
  (void)pDefaults;
  return finish(0);
}
