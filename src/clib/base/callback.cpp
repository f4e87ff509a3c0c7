// Registration of callbacks and evaluators on a model, and FDE_general, the
// combined evaluator built from a function evaluator and a gradient
// evaluator.
#include "clib/base/callback.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "clib/base/model.h"
#include "clib/nlp/finite_diff.h"
#include "clib/nlp/nlp_funcalc.h"

namespace {

thread_local int g_last_eval_status = 0;

// The value -1 (all bits set) given in place of a function pointer.
template <typename F>
bool is_minus_one(F f) {
  return reinterpret_cast<std::intptr_t>(f) == static_cast<std::intptr_t>(-1);
}

// Builds the gradient row pattern: byte row+1 is 1 for each listed row
// (-1 the objective); entries outside -1..m-1 are ignored.
int build_pattern(pVXmodel model, int count, const int *rows) {
  const int m = model->n_cons;
  auto *pat = static_cast<char *>(std::calloc(static_cast<size_t>(m) + 1, 1));
  if (pat == nullptr) return VXERR_OUT_OF_MEMORY;
  for (int k = 0; k < count; k++)
    if (rows[k] >= -1 && rows[k] < m) pat[rows[k] + 1] = 1;
  model->grad_partial_rows = pat;
  return 0;
}

int set_grad(pVXmodel model, VX_GRADCALC func, void *user_data, int count, int *rows,
             bool full) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  std::free(model->grad_partial_rows);
  model->grad_partial_rows = nullptr;
  if (full)
    model->cb_gradcalc_fp = reinterpret_cast<void *>(func);
  else
    model->cb_gradcalc = reinterpret_cast<void *>(func);
  if (func == nullptr) {
    model->cb_gradcalc_data = nullptr;
    return 0;
  }
  model->cb_gradcalc_data = user_data;
  if (rows != nullptr && (full ? count != 0 : count >= 0))
    return build_pattern(model, count < 0 ? 0 : count, rows);
  return 0;
}

}  // namespace

int vxi_last_eval_status() { return g_last_eval_status; }

int FDE_general(pVXmodel model, void *user_data, int base, int row, int mode, double *x,
                int newpoint, int *vars, int count, double *value, double *partials, int *nerr) {
  (void)user_data;
  if (model == nullptr) return 0;
  const int r = row - base;
  auto func = reinterpret_cast<VX_FUNCALC>(model->cb_funcalc);
  if (mode == 1 || mode == 3) {
    double v = 0.0;
    int st = func != nullptr ? func(model, model->cb_funcalc_data, r, x,
                                    newpoint ? -1 : model->n_vars, 0.0, &v, nullptr)
                             : VXERR_NOT_SUPPORTED;
    g_last_eval_status = st;
    if (value != nullptr) *value = v;
    if (st != 0 && nerr != nullptr) (*nerr)++;
    if (st == VXERR_USER_INTERRUPT) return 1;
  }
  if (mode < 2) return 0;
  const char *pat = model->grad_partial_rows;
  const bool allowed = pat == nullptr || (r >= -1 && r < model->n_cons && pat[r + 1] == 1);
  const int n = model->n_vars;
  if (allowed && count > 0 && vars != nullptr && partials != nullptr) {
    std::vector<int> idx;
    std::vector<double> val;
    bool have = true;
    try {
      idx.resize(count);
    } catch (...) {
      have = false;
    }
    auto full = reinterpret_cast<VX_GRADCALC>(model->cb_gradcalc_fp);
    auto plain = reinterpret_cast<VX_GRADCALC>(model->cb_gradcalc);
    if (have && full != nullptr) {
      for (int k = 0; k < count; k++) idx[k] = vars[k] - base;
      int rc = full(model, model->cb_gradcalc_data, r, x, model->lower, model->upper, newpoint,
                    count, idx.data(), partials);
      if (nerr != nullptr) *nerr += rc;
      return 0;
    }
    if (have && plain != nullptr) {
      try {
        val.resize(count);
      } catch (...) {
        have = false;
      }
      if (have) {
        for (int k = 0; k < count; k++) {
          idx[k] = vars[k] - base;
          val[k] = (idx[k] >= 0 && idx[k] < n) ? partials[idx[k]] : 0.0;
        }
        int rc = plain(model, model->cb_gradcalc_data, r, x, model->lower, model->upper,
                       newpoint, count, idx.data(), val.data());
        g_last_eval_status = rc;
        for (int k = 0; k < count; k++)
          if (idx[k] >= 0 && idx[k] < n) partials[idx[k]] = val[k];
        if (nerr != nullptr) *nerr += rc;
        return 0;
      }
    }
  }
  int fails = 0;
  compute_partials_finite_diff(model, newpoint, base, x, model->lower, model->upper, partials,
                               count, vars, r + 1, &fails);
  if (nerr != nullptr) *nerr += fails;
  return 0;
}

VX_API int VXsetCallback(pVXmodel model, VX_CALLBACK func, void *user_data) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  model->cb_progress = func;
  model->cb_progress_data = user_data;
  return 0;
}

VX_API int VXsetFDECallback(pVXmodel model, VX_FDECALC func, void *user_data) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  model->cb_fde = reinterpret_cast<void *>(func);
  model->cb_fde_data = user_data;
  return 0;
}

VX_API int VXsetFuncalc(pVXmodel model, VX_FUNCALC func, void *user_data) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (is_minus_one(func)) {
    model->cb_funcalc = reinterpret_cast<void *>(&VXFuncalcNLPCode);
    model->cb_funcalc_data = user_data;
  } else {
    model->cb_funcalc = reinterpret_cast<void *>(func);
    model->cb_funcalc_data = user_data;
    if (func == nullptr) {
      model->cb_fde = nullptr;
      model->cb_fde_data = nullptr;
      return 0;
    }
  }
  model->cb_fde = reinterpret_cast<void *>(&FDE_general);
  model->cb_fde_data = user_data;
  return 0;
}

VX_API int VXsetGradcalc(pVXmodel model, VX_GRADCALC func, void *user_data, int count,
                         int *rows) {
  return set_grad(model, func, user_data, count, rows, false);
}

VX_API int VXsetGradcalcFullPartial(pVXmodel model, VX_GRADCALC func, void *user_data,
                                    int count, int *rows) {
  return set_grad(model, func, user_data, count, rows, true);
}

VX_API int VXsetHessdccalc(pVXmodel model, VX_HESSDCCALC func, void *user_data) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  model->cb_hessdccalc = reinterpret_cast<void *>(func);
  model->cb_hessdccalc_data = func != nullptr ? user_data : nullptr;
  return 0;
}

VX_API int VXsetUserInstructCallback(pVXmodel model, VX_USERCALC func, void *user_data) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  model->cb_user_instruct = reinterpret_cast<void *>(func);
  model->cb_user_instruct_data = user_data;
  return 0;
}

VX_API int VXsetUsercalc(pVXmodel model, VX_USERCALC func, void *user_data) {
  if (is_minus_one(func)) func = &fnInternalUserFuncRelay;
  return VXsetUserInstructCallback(model, func, user_data);
}

VX_API int VXsetMIPCallback(pVXmodel model, VX_MIP_CALLBACK func, void *user_data) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  model->cb_mip = reinterpret_cast<void *>(func);
  model->cb_mip_data = user_data;
  return 0;
}

VX_API int VXsetMIPCallbackInsMIPSol(pVXmodel model, VX_MIP_INSSOL_CALLBACK func,
                                     void *user_data) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  model->cb_mip_ins_sol = reinterpret_cast<void *>(func);
  model->cb_mip_ins_sol_data = user_data;
  return 0;
}

VX_API int VXsetMIPCallbackInsMIPObj(pVXmodel model, VX_MIP_INSOBJ_CALLBACK func,
                                     void *user_data) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  model->cb_mip_ins_obj = reinterpret_cast<void *>(func);
  model->cb_mip_ins_obj_data = user_data;
  return 0;
}

VX_API int VXsetGOPCallback(pVXmodel model, VX_GOP_CALLBACK func, void *user_data) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  model->cb_gop = reinterpret_cast<void *>(func);
  model->cb_gop_data = user_data;
  return 0;
}
