// Zero-reduced-cost list, polishing dictionaries and "djnul" polishing.
#include "clib/simplex/zero_rc.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "clib/base/model.h"
#include "clib/base/model_params.h"
#include "clib/base/profiler.h"
#include "clib/simplex/basis_update.h"
#include "clib/simplex/dynobj.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/int_marks.h"
#include "clib/simplex/objrow.h"
#include "clib/simplex/primal_switch.h"
#include "clib/simplex/simplex_install.h"
#include "clib/simplex/unscale.h"
#include "clib/base/stats.h"
#include "varno.h"
#include "varno/errors.h"

bool spx_key_less::operator()(const void *a, const void *b) const {
  return compare_by_index(a, b) < 0;
}

namespace {

// Profiler region of this polishing.
const int kPolishRegion = 54;

// Tolerance of a zero reduced cost: scaled by oscal when objective scaling
// applies to the tolerances, by bigM while primal infeasibilities remain.
double zero_tol(const glp_t *glp, double tol) {
  if (glp->oscal_ceps && glp->oscal > 0) tol *= glp->oscal;
  if (glp->npinf != 0 && glp->bigM > 0) tol *= glp->bigM;
  return tol;
}

// Reduced cost of variable j from rdc (row duals in the logicals' entries).
double reduced_cost(const glp_t *glp, const double *rdc, int j) {
  if (j < glp->n) return rdc[j];
  const spx_col_t &c = glp->col[j];
  double d = glp->objv != nullptr ? glp->objv[j] : 0.0;
  for (int k = 0; k < c.len; k++) d -= rdc[j] * c.val[k];
  return d;
}

// Inserts key into the dictionary: false when memory runs out.
bool insert(spx_dict_t *d, const void *key) {
  try {
    d->keys.insert(key);
  } catch (const std::bad_alloc &) {
    return false;
  }
  return true;
}

spx_dict_t **dicts(glp_t *glp, int k) {
  spx_dict_t **all[4] = {&glp->djnul_tree, &glp->djpos_tree, &glp->xbint_tree,
                         &glp->xbfrac_tree};
  return all[k];
}

double rhs1_norm(const glp_t *glp, int count) {
  double s = 0;
  for (int p = 0; p < count; p++) s += glp->rhs1[p] * glp->rhs1[p];
  return std::sqrt(s);
}

// Marks the integer columns when that was not done: the marks need the
// record's integer lists, obtained here when the build left them out.
// Returns the marking's result, or -1 when the lists cannot be obtained.
int mark_integers(glp_t *glp) {
  if (glp->intmark[0] == nullptr && glp->n > 0) {
    glp->intmark[0] = static_cast<int *>(std::calloc(3 * static_cast<size_t>(glp->n), sizeof(int)));
    if (glp->intmark[0] == nullptr) return -1;
    glp->intmark[1] = glp->intmark[0] + glp->n;
    glp->intmark[2] = glp->intmark[0] + 2 * glp->n;
  }
  return vxi_mark_int(glp);
}

// Settings the polishing changes, remembered for the clean-up.
struct polish_saved_t {
  bool have = false;
  double ceps = 0, reps = 0, pvteps = 0, ilim = 0;
  int dphase = 0, stpedg = 0, pprice = 0;
};

// Steps of the polishing after the refusals; the caller cleans up.
int polish_steps(glp_t *glp, VXmodel *model, savedbas_t *local, polish_saved_t *sv) {
  if (glp->xstat != XSTAT_OPT) return VXERR_INFO_NOT_AVAILABLE;
  int st = 0;
  int rc = vxi_unscale_opt(glp, 1, 1, &st);
  if (rc != 0) return rc;
  if ((rc = vxi_djdicts_create(glp)) != 0) return rc;
  if (VXI_spx_save_curbas(glp, local) != 0 || VXI_spx_save_curbas(glp, &glp->fracbas) != 0)
    return VXERR_OUT_OF_MEMORY;
  const int initial = vxi_polish_frac_count(glp);
  glp->fracbest = initial;
  glp->state |= GLP_IN_POLISH;
  if (glp->prtfg != 0)
    VXlogmod(glp->model, glp->prtfg,
             "\nStarting to polish optimal basis djnul (solve=%-5d, objval=%16.7f, objc=%12g, "
             "#vio=%d) |rhs1|=%16.7f",
             0, glp->pord == 1 ? glp->dobjval : glp->objval, glp->objconst, initial,
             rhs1_norm(glp, glp->m));

  // Dual simplex in its phase-1 method 4 from the optimal basis, at most m
  // more iterations; the fewest fractionals seen are kept in fracbas.
  sv->have = true;
  sv->ceps = glp->ceps;
  sv->reps = glp->reps;
  sv->pvteps = glp->pvteps;
  sv->dphase = glp->dphase;
  sv->stpedg = glp->stpedg;
  sv->pprice = glp->pprice;
  sv->ilim = glp->ilim;
  glp->dphase = 4;
  glp->xstat = XSTAT_CONT;
  vxi_spx_request_wfact(glp, WFACT_INIT, "common.c", 7288);
  glp->stpedg = 0;
  glp->pprice = 0;
  glp->ilim = glp->m + glp->iter;
  if ((rc = vxi_polish_passes(glp, 1, 1)) != 0) return rc;

  if (glp->fracbest < initial) {
    vxi_restore_bas(glp, &glp->fracbas);
    VXlogmod(glp->model, glp->prtfg,
             "\nLoading a new basis with fewer (%d) fractionals (initial: %d)", glp->fracbest,
             initial);
  } else {
    VXlogmod(glp->model, glp->prtfg,
             "\nWarning: no improvements (initial: %d) after polishing (%d)", initial, initial);
  }

  // Re-optimize the model's objective from the polished basis.
  glp->xstat = XSTAT_CONT;
  glp->ceps = sv->ceps;
  glp->reps = sv->reps;
  glp->pvteps = sv->pvteps;
  vxi_spx_request_wfact(glp, WFACT_INIT, "common.c", 7323);
  VXlogmod(glp->model, glp->prtfg, "\nReoptimizing w.r.t original model function");
  if (sv->ilim > 0) glp->ilim = sv->ilim;
  if ((rc = vxi_polish_passes(glp, glp->pord, 0)) != 0) return rc;
  if (glp->xstat != XSTAT_OPT) {
    VXlogmod(glp->model, 1, "\nWarning: Lost optimality while polishing (stat:%d).", glp->xstat);
    VXlogmod(glp->model, 1, "\nWarning: Reverting to last known optimal basis");
    vxi_restore_bas(glp, local);
    if (glp->ilim > 0) {
      const double more = glp->iter > glp->iter_carried ? glp->iter : glp->iter_carried;
      glp->ilim += more < glp->m ? more : glp->m;
    }
    glp->xstat = XSTAT_CONT;
    vxi_spx_request_wfact(glp, WFACT_INIT, "common.c", 7354);
    if ((rc = vxi_polish_passes(glp, glp->pord, 0)) != 0) return rc;
    if (glp->xstat != XSTAT_OPT) {
      VXlogmod(glp->model, 1,
               "\nCritical: Cannot restore optimality after polishing basis (stat:%d).",
               glp->xstat);
      return VXERR_INFO_NOT_AVAILABLE;
    }
  }
  // The solution goes to the model when the record's columns are the
  // model's; otherwise the one installed before polishing stands.
  if (model != nullptr && glp->n == model->n_vars && glp->m == model->n_cons &&
      (rc = vxi_spx_install_sol(glp, model)) != 0)
    return rc;
  const int final_count = vxi_polish_frac_count(glp);
  if (glp->prtfg != 0) {
    VXlogmod(glp->model, glp->prtfg,
             "\nFinished polishing optimal basis (solve=%-5d, objval=%16.7f, objc=%12g, "
             "#vio=%d) |rhs1|=%16.7f",
             0, glp->pord == 1 ? glp->dobjval : glp->objval, glp->objconst, final_count,
             rhs1_norm(glp, glp->m - 1));
    if (final_count >= initial)
      VXlogmod(glp->model, glp->prtfg,
               "\nWarning: no improvements in the fractional count, initial:%d, final:%d",
               initial, final_count);
  }
  return 0;
}

}  // namespace

void vxi_calc_djnul(glp_t *glp, const int *cbas, const double *rdc, int *count, double tol) {
  if (count != nullptr) *count = 0;
  if (glp == nullptr || cbas == nullptr || rdc == nullptr || count == nullptr) return;
  tol = zero_tol(glp, tol);
  const int nt = glp->n + glp->m;
  for (int j = 0; j < nt; j++) {
    if (glp->colflags != nullptr && (glp->colflags[j] & 0x1)) {
      glp->colflags[j] &= ~0x1;
      if (glp->nreject > 0) glp->nreject--;
      if (glp->prtfg != 0)
        VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f : unrejected col %d, total: %d, %s(%d)",
                 glp->pord ? 'D' : 'P', glp->nfct, glp->iter, j, glp->nreject,
                 "clib/simplex/common.c", 5745);
    }
    const int s = cbas[j];
    if (s != -1 && s != -2 && s != -3) continue;
    if (glp->col[j].len <= 0) continue;
    if (std::fabs(reduced_cost(glp, rdc, j)) > tol) continue;
    (*count)++;
    if (glp->djlist != nullptr) {
      try {
        glp->djlist->nodes.push_back(&rdc[j]);
      } catch (const std::bad_alloc &) {
        // The count stays right; the list misses the node.
      }
    }
  }
}

int vxi_djlist_create(glp_t *glp) {
  if (glp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (glp->djlist != nullptr) return 0;
  glp->djlist = new (std::nothrow) spx_list_t;
  return glp->djlist != nullptr ? 0 : VXERR_OUT_OF_MEMORY;
}

void vxi_djlist_clear(glp_t *glp) {
  if (glp != nullptr && glp->djlist != nullptr) glp->djlist->nodes.clear();
}

int vxi_djlist_index(const glp_t *glp, const double *node) {
  return static_cast<int>(node - glp->rdc);
}

void vxi_disp_djnul(glp_t *glp) {
  if (glp == nullptr) return;
  VXlogmod(glp->model, 1, "\ndjlist[]={");
  int count = 0;
  if (glp->djlist != nullptr) {
    for (const double *node : glp->djlist->nodes) {
      const int j = vxi_djlist_index(glp, node);
      VXlogmod(glp->model, 1, "%d,", j);
      if (j % 20 == 0) VXlogmod(glp->model, 1, "\n");
      count++;
    }
  }
  VXlogmod(glp->model, 1, "} //|djlist|=%d\n", count);
}

int vxi_sort_djlist(const void *a, const void *b) {
  return static_cast<int>(static_cast<const double *>(a) - static_cast<const double *>(b));
}

int vxi_djdicts_create(glp_t *glp) {
  if (glp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  for (int k = 0; k < 4; k++) {
    spx_dict_t **d = dicts(glp, k);
    if (*d != nullptr) {
      (*d)->keys.clear();
      continue;
    }
    *d = new (std::nothrow) spx_dict_t;
    if (*d == nullptr) return VXERR_OUT_OF_MEMORY;
  }
  return 0;
}

void vxi_djdicts_free(glp_t *glp) {
  if (glp == nullptr) return;
  for (int k = 0; k < 4; k++) {
    spx_dict_t **d = dicts(glp, k);
    delete *d;
    *d = nullptr;
  }
}

void vxi_free_djdata(glp_t *glp) {
  if (glp == nullptr) return;
  delete glp->djlist;
  glp->djlist = nullptr;
  vxi_djdicts_free(glp);
}

int vxi_init_xb_tree(glp_t *glp) {
  if (glp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (glp->xbint_tree == nullptr || glp->xbfrac_tree == nullptr) return VXERR_INTERNAL_ERROR;
  for (int j = 0; j < glp->n; j++) {
    if (!(glp->colflags[j] & 0x20)) continue;
    const bool frac = glp->cbas[j] >= 0 && vxi_is_frac(glp, j) == 1;
    if (!insert(frac ? glp->xbfrac_tree : glp->xbint_tree, &glp->cbas[j]))
      return VXERR_OUT_OF_MEMORY;
  }
  return 0;
}

int vxi_init_dj_tree(glp_t *glp) {
  if (glp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (glp->djnul_tree == nullptr || glp->djpos_tree == nullptr) return VXERR_INTERNAL_ERROR;
  const double t = zero_tol(glp, glp->ceps);
  for (int j = 0; j < glp->n + glp->m; j++) {
    spx_dict_t *d = std::fabs(glp->rdc[j]) > t ? glp->djpos_tree : glp->djnul_tree;
    if (!insert(d, &glp->rdc[j])) return VXERR_OUT_OF_MEMORY;
  }
  return 0;
}

int vxi_polish_basis_djnul(glp_t *glp, VXmodel *model) {
  if (glp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model == nullptr) model = glp->model;
  if (glp->albflag) {
    VXlogmod(glp->model, 1,
             "\nPolish basis djnul is not supported for models in 'albflag=1' mode..");
    return VXERR_NOT_SUPPORTED;
  }
  if (!(glp->state & GLP_IS_INT_MARKED)) {
    const int marked = mark_integers(glp);
    if (marked < 0 || !(glp->state & GLP_IS_INT_MARKED)) {
      VXlogmod(glp->model, 1,
               "\nPolish basis djnul is not supported, cause: failed to mark integers "
               "(error:%d)..",
               marked < 0 ? VXERR_OUT_OF_MEMORY : marked);
      return VXERR_NOT_SUPPORTED;
    }
  }
  if (glp->nbincol == 0) {
    VXlogmod(glp->model, 1,
             "\nPolish basis djnul is not applicable for models without binary variables..");
    return VXERR_NOT_SUPPORTED;
  }
  const bool timed = (glp->prof_bits & 0x1) && glp->profrec != nullptr;
  if (timed) {
    glp->profrec[kPolishRegion].calls += 1;
    glp->profrec[kPolishRegion].t_mark = lt_tic_cputime();
  }
  const bool count_iters =
      model != nullptr && model->prof_counters != nullptr &&
      (vxi_model_int_param(model, VX_IPARAM_PROFILER_LEVEL, 0) & 2048) != 0;
  const double iter0 = glp->iter;

  savedbas_t local{};
  polish_saved_t sv;
  const int result = polish_steps(glp, model, &local, &sv);

  // Clean-up.
  if (count_iters) model->prof_counters[14].count += static_cast<int>(glp->iter - iter0);
  if (timed)
    glp->profrec[kPolishRegion].seconds += lt_tic_cputime() - glp->profrec[kPolishRegion].t_mark;
  if (sv.have) {
    glp->pprice = sv.pprice;
    glp->stpedg = sv.stpedg;
    glp->ilim = sv.ilim;
    glp->dphase = sv.dphase;
  }
  std::free(local.cbas);
  vxi_djdicts_free(glp);
  glp->state &= ~GLP_IN_POLISH;
  return result;
}
