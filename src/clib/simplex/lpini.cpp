// Building the simplex work record.
#include "clib/simplex/lpini.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/bounds_shift.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/glp_storage.h"
#include "clib/simplex/int_marks.h"
#include "clib/simplex/lp_export.h"
#include "clib/simplex/objrow.h"
#include "clib/simplex/pass_services.h"
#include "clib/simplex/scaling.h"
#include "clib/simplex/splex_pam.h"
#include "sampling/rng.h"
#include "varno/errors.h"

#include "clib/simplex/lu_interface.h"

namespace {

const double kEps52 = 2.220446049250313e-16;

bool is_internal_model(const VXmodel *model) {
  const splex_pam_t *p = model->splex_pam;
  return model->copy_kind != 0 || p->submodel != 0 || p->work_mark != 0 || p->dual_mark != 0 ||
         p->multistart_mark != 0 || p->bnp_mark != 0;
}

double clamp_bound(double v, double inf) {
  if (v < -inf) return -inf;
  if (v > inf) return inf;
  return v;
}

glp_t *fail(glp_t *glp, int code, int *err) {
  if (err != nullptr) *err = code;
  freeglp(glp);
  return nullptr;
}

// Creates the LU engine and the generator and marks integers (the last
// steps of every build). 0 or an error code.
int finish_build(glp_t *glp) {
  vxi_chuz_scal(glp);
  int rc = VXI_spx_mscale(glp);
  if (rc != 0) return rc;
  // The saved bounds start equal to the working ones, so that a shift
  // removal before any pass restores valid bounds.
  vxi_backup_bnds(glp);
  rc = VXI_lu_create(glp);
  if (rc != 0) return rc;
  glp->rg = VXcreateRG(glp->model->env, -1);
  if (glp->rg == nullptr) return VXERR_OUT_OF_MEMORY;
  vxi_set_rg_seed(glp->rg, 10007);
  if (glp->intmark[0] != nullptr && !(glp->state & GLP_IS_INT_MARKED)) vxi_mark_int(glp);
  return 0;
}

}  // namespace

void vxi_spx_set_switches(glp_t *glp) {
  const int o = glp->oprfree, x = glp->i_LP_XMODE, u = glp->i_LP_UMODE;
  glp->shift_reset = (o & GLP_LPZ_SHIFT_RESET) != 0;
  glp->expand = (o & GLP_LPZ_USE_EXPAND) != 0;
  glp->shift_nb = (o & GLP_LPZ_SHIFT_NB_BOUNDS) != 0;
  glp->shift_bb = (o & GLP_LPZ_SHIFT_BB_BOUNDS) != 0;
  glp->oscal_ceps = (o & GLP_LPZ_OSCAL_CEPS) != 0;
  glp->dyn_reps2 = (o & GLP_LPZ_DYN_REPS2) != 0;
  glp->scale_obj = (o & GLP_LPZ_SCALE_OBJ) != 0;
  glp->keep_pertvals = (o & GLP_LPZ_KEEP_PERTVALS) != 0;
  glp->calc_pivcn = (o & GLP_LPZ_CALC_PIVCN) != 0;
  glp->rej_pivcn = (o & GLP_LPZ_REJ_PIVCN) != 0;
  glp->no_cond_feastol = (o & GLP_LPZ_NO_COND_FEASTOL) != 0;
  glp->no_scale_postsolv = (o & GLP_LPZ_NO_SCALE_POSTSOLV) != 0;
  glp->degen_yspace = (o & GLP_LPZ_DEGEN_YSPACE) != 0;
  glp->scale_ceps_ynorm = (o & GLP_LPZ_SCALE_CEPS_YNORM) != 0;
  glp->dyn_pvteps = (o & GLP_LPZ_USE_DYNAMIC_PVTEPS) != 0;
  glp->refact_on_dense = (o & GLP_LPZ_REFACT_ON_DENSE) != 0;
  glp->flip_ge_rows = (o & GLP_LPZ_FLIP_GE_ROWS) != 0;
  glp->nz_histogram = (x & GLP_LPX_NZ_HISTOGRAM) != 0;
  glp->alloc_objrow = (x & (GLP_LPX_ALLOC_OBJROW | GLP_LPX_ENABLE_OBJROW)) != 0;
  glp->enable_objrow = (x & GLP_LPX_ENABLE_OBJROW) != 0;
  glp->nz_ranks = (x & GLP_LPX_NZ_RANKS) != 0;
  glp->assert_sprint = (x & GLP_LPX_ASSERT_SPRINT) != 0;
  glp->force_simplex = (x & GLP_LPX_FORCE_SIMPLEX) != 0;
  glp->mark_ints = (x & GLP_LPX_MARK_INTS) != 0;
  glp->use_geoscal = (x & GLP_LPX_USE_GEOSCAL) != 0;
  glp->lu_kind = (x & GLP_LPX_USE_MUMPS) ? 1 : ((x & GLP_LPX_USE_HFACTOR) ? 2 : 0);
  glp->flt_tiny_pivc = (u & GLP_LPU_FLT_TINY_PIVC) != 0;
  glp->flt_tiny_pivr = (u & GLP_LPU_FLT_TINY_PIVR) != 0;
  glp->restore_bestbas = (u & GLP_LPU_RESTORE_BESTBAS) != 0;
}

int vxi_spx_copy_params(glp_t *glp, VXmodel *model) {
  const splex_pam_t *p = model->splex_pam;
  if (p == nullptr) return VXERR_INTERNAL_ERROR;
  glp->model = model;
  glp->t0 = lt_get_cputime();
  glp->polish_itrlmt = p->polishitrlmt;
  glp->polish_depth = p->polishdepth;
  glp->polish_mode = p->polishmode;
  glp->basrecov = p->basrecov < 1 ? 1 : p->basrecov;
  glp->basrecov3 = p->basrecov == 3 ? 1 : 0;
  glp->oprfree = p->oprfree;
  glp->i_LP_XMODE = p->xmode;
  glp->i_LP_UMODE = p->umode;
  vxi_spx_set_switches(glp);
  if (is_internal_model(model)) glp->nz_histogram = 0;
  glp->prtfg = p->prtfg;
  glp->dump_glp = p->prtfg & 0x80000;
  glp->prtfg_hi = p->prtfg & 0x2000000;
  glp->palloc = p->palloc;
  glp->dpswitch = p->dpswitchflg;
  glp->bndinf = p->infinity;
  glp->bndlim = p->bndinf;
  glp->reps = glp->reps0 = p->feastol;
  glp->ceps = glp->ceps0 = p->opttol;
  glp->repsmin = p->minfeastol;
  glp->repsmax = p->maxfeastol;
  glp->cepsmin = p->minopttol;
  glp->cepsmax = p->maxopttol;
  glp->pvtmin = p->minpivtol;
  glp->pvtmax = p->maxpivtol;
  glp->pvteps = glp->pvteps0 = p->pivzerotol;
  glp->pvtbig = p->pivbigtol;
  glp->aijtol = p->aijzerotol;
  glp->ratrange = glp->ratrange0 = p->ratrange;
  glp->pprice = p->ppricing;
  glp->dprice = p->dpricing;
  glp->ppartial = p->ppartial;
  glp->bigM = p->bigm;
  glp->nScale = p->scale;
  glp->dphase = p->dualphase;
  glp->phist_on = p->allocmode;
  glp->refacfrq = p->refacfrq;
  glp->refacfrq_min = GLP_REFACFRQ_MIN;
  glp->ilim = p->itrlmt;
  glp->tlim = model->solver_pam != nullptr ? model->solver_pam->timlmt : -1.0;
  glp->lu_update_type = p->luupdtype;
  glp->mkweps = p->lupivrel;
  glp->prof_bits = (p->proflevel >> 7) & 7;
  // Derived settings.
  glp->pcolal = p->pcolalfactor > 0 ? p->pcolalfactor * 0.01 : 0.1;
  glp->maxmerge = p->maxmerge;
  glp->mergefact = p->mergefact;
  glp->pertfact = p->pertfact > 0 ? p->pertfact : 0.999 * p->opttol;
  glp->dynobjmode = p->dynobjmode;
  glp->dynof = p->dynobjfact;
  glp->solver_mode = p->solvermode;
  glp->lu_core = p->lucore == 0 ? 7 : p->lucore;
  if (glp->dynobjmode > 0) glp->alloc_objrow = glp->enable_objrow = 1;
  // Start values.
  glp->crcflag = 0;
  glp->badnum = 0;
  glp->numsp = 0;
  glp->nfct = 0;
  glp->ndegen = glp->perturb = 0;
  glp->nobasis = 1;
  glp->nflip = 0;
  glp->iter = glp->iter0 = 0;
  glp->pcolal_cnt = 0;
  glp->npinf = -1;
  glp->xstat = XSTAT_CONT;
  glp->wfact = WFACT_INIT;
  glp->pord = 0;
  glp->objval = glp->dobjval = 0;
  glp->maxoc = 0;
  glp->nnoimp = glp->nworse = 0;
  glp->objinf = 1e30;
  glp->mchar = '*';
  if (model->prep_model != nullptr)
    glp->state |= GLP_PRE_MODEL;
  else
    glp->state &= ~GLP_PRE_MODEL;
  glp->cond1est = 1.0;
  glp->rhscndmax = 20;
  glp->iter_carried = model->sol != nullptr ? model->sol->sim_iter : 0.0;
  glp->lu_mode2 = p->lumode & 2;
  std::memset(glp->evcount, 0, sizeof glp->evcount);
  glp->expcyc = 10000;
  glp->expmax = 2;
  glp->pwreset = 5000;
  glp->progabs = 1e-10;
  glp->progrel = 1e-12;
  glp->bestpinf = 1e30;
  glp->bestdinf = 1e30;
  glp->bestnpinf = 2147483647;
  glp->bestobj = 1e30;
  glp->ptval = glp->pertfact;
  glp->minopttol = glp->cepsmin;
  return 0;
}

glp_t *lpini(VXmodel *model, int objsense, int m, int n, const double *cost, const int *start,
             double objconst, const int *len, const int *rowind, const double *val,
             const double *rhs, const double *lower, const double *upper, const char *rtype,
             int *err) {
  if (model == nullptr) {
    if (err) *err = VXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  if (model->splex_pam == nullptr) {
    if (err) *err = VXERR_INTERNAL_ERROR;
    return nullptr;
  }
  vxi_count_glp_event(model, VXI_COUNTER_LPINI);
  if (m < 0 || n < 0 || (n > 0 && (cost == nullptr || start == nullptr || len == nullptr ||
                                   lower == nullptr || upper == nullptr)) ||
      (m > 0 && (rhs == nullptr || rtype == nullptr))) {
    if (err) *err = VXERR_INTERNAL_ERROR;
    return nullptr;
  }
  const int nz_in = n > 0 ? start[n] : 0;
  if (nz_in < 0 || (nz_in > 0 && (rowind == nullptr || val == nullptr))) {
    if (err) *err = VXERR_INTERNAL_ERROR;
    return nullptr;
  }
  glp_t *glp = vxi_glp_calloc();
  if (glp == nullptr) {
    if (err) *err = VXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  if (model->splex_pam->printlevel > 0)
    VXlogmod(model, 1, "\nInitializing a new GLP instance, lp_print_level:%d",
             model->splex_pam->printlevel);
  int rc = vxi_spx_copy_params(glp, model);
  if (rc != 0) return fail(glp, rc, err);
  glp->m = m;
  glp->n = n;
  glp->nonz = nz_in + m;
  glp->objsense = objsense;
  if (glp->maxmerge < 1) glp->maxmerge = (glp->refacfrq < 200 ? glp->refacfrq : 200) * m;
  glp->rhscndmax = vxi_init_rhscndmax(glp);
  int cost_count = 0;
  if (glp->alloc_objrow) {
    glp->nonz += n + 2;
    glp->m++;
    glp->n++;
    cost_count = 2;
  }
  glp->objinf = 1e30;
  if (glp->prtfg != 0) {
    VXlogmod(model, glp->prtfg, "\nstate flags: %s (%d)", "glp->state", glp->state);
    glp_display_enabled_flags_table(glp, glp_state_flags, glp->state, nullptr, 0);
    VXlogmod(model, glp->prtfg, "\noperational flags: %s (%d)", "glp->oprfree", glp->oprfree);
    glp_display_enabled_flags_table(glp, glp_oprfree_flags, glp->oprfree, nullptr, 0);
    VXlogmod(model, glp->prtfg, "\nlpxmode flags: %s (%d)", "glp->i_LP_XMODE", glp->i_LP_XMODE);
    glp_display_enabled_flags_table(glp, glp_lpxmode_flags, glp->i_LP_XMODE, nullptr, 0);
    VXlogmod(model, glp->prtfg, "\nlpumode flags: %s (%d)", "glp->i_LP_UMODE", glp->i_LP_UMODE);
    glp_display_enabled_flags_table(glp, glp_lpumode_flags, glp->i_LP_UMODE, nullptr, 0);
  }
  rc = VXI_spx_malloc(glp);
  if (rc != 0) return fail(glp, rc, err);
  if (glp->alloc_objrow) {
    glp->objcoef = static_cast<double *>(std::calloc(glp->m + glp->n, sizeof(double)));
    if (glp->objcoef == nullptr) return fail(glp, VXERR_OUT_OF_MEMORY, err);
  }

  const double inf = glp->bndinf;
  const int M = glp->m, N = glp->n;  // record sizes (with objective row)
  const int mrow = m, ncol = n;      // model sizes
  const int orow = M - 1, ovar = N - 1;
  const bool objrow = glp->alloc_objrow != 0;
  const bool flipge = glp->flip_ge_rows != 0;
  for (int i = 0; i < mrow; i++) {
    char t = rtype[i];
    if (t != 'L' && t != 'G' && t != 'E' && t != 'N') return fail(glp, VXERR_INTERNAL_ERROR, err);
  }
  int *istore = glp->col[0].ind;
  double *vstore = glp->col[0].val;
  long long pos = 0;  // next free slot of the shared entry storage
  long long total_len = 0;
  for (int j = 0; j < ncol; j++) {
    if (len[j] < 0 || start[j] < 0 || static_cast<long long>(start[j]) + len[j] > nz_in)
      return fail(glp, VXERR_INTERNAL_ERROR, err);
    total_len += len[j];
  }
  if (total_len > nz_in) return fail(glp, VXERR_INTERNAL_ERROR, err);

  double logsum = 0.0;
  std::vector<int> mirror;
  for (int j = 0; j < ncol; j++) {
    spx_col_t *c = &glp->col[j];
    int given = len[j];
    c->ind = istore + pos;
    c->val = vstore + pos;
    int kept = 0;
    for (int k = start[j]; k < start[j] + given; k++) {
      double a = val[k];
      if (a == 0.0) continue;
      int i = rowind[k];
      if (i < 0 || i >= mrow) return fail(glp, VXERR_INTERNAL_ERROR, err);
      if (flipge && rtype[i] == 'G') a = -a;
      c->ind[kept] = i;
      c->val[kept] = a;
      kept++;
    }
    c->len = kept;
    if (objrow && !flipge) {
      if (std::fabs(cost[j]) >= kEps52) {
        c->ind[kept] = orow;
        c->val[kept] = objsense == -1 ? -cost[j] : cost[j];
        c->len++;
        glp->colflags[j] |= 0x100;
      }
      pos += kept + 1;
    } else {
      pos += kept;
    }
    if (given == 0) {
      glp->colflags[j] |= 2;
      if (!(objrow && c->len > 0) && j > 0) c->ind = nullptr, c->val = nullptr;
    }
    glp->clb[j] = clamp_bound(lower[j], inf);
    glp->cub[j] = clamp_bound(upper[j], inf);
    glp->objv[j] = cost[j];
    if (std::fabs(cost[j]) >= kEps52) {
      logsum += std::log(std::fabs(cost[j]));
      cost_count++;
    }
    if (objrow && glp->objcoef != nullptr) glp->objcoef[j] = cost[j];
    glp->shift[j] = 0;
    glp->shiftmask[j] = 0;
  }
  glp->objconst = glp->objconst0 = objconst;
  int counted = objrow ? cost_count - 2 : cost_count;
  glp->avgoc = counted > 0 ? std::exp(logsum / cost_count) : 0.0;

  if (!flipge) {
    if (objrow) {
      spx_col_t *c = &glp->col[ovar];
      c->ind = istore + pos;
      c->val = vstore + pos;
      c->ind[0] = orow;
      c->val[0] = -1.0;
      c->len = 1;
      pos += 1;
      glp->rhs[orow] = 0;
      glp->shift[ovar] = glp->shiftmask[ovar] = 0;
      glp->rhsf[orow] = 'N';
      glp->clb[ovar] = -inf;
      glp->cub[ovar] = inf;
      glp->colflags[ovar] = 8;
      glp->objv[ovar] = 0;
    }
    if (objsense == -1 && !glp->enable_objrow) {
      for (int j = 0; j < ncol; j++) glp->objv[j] = -glp->objv[j];
      glp->objconst = -glp->objconst;
    }
  } else {
    if (objsense == -1) {
      glp->objconst = -objconst;
      for (int j = 0; j < ncol; j++) glp->objv[j] = -glp->objv[j];
    }
  }
  // Logical columns.
  for (int i = 0; i < mrow; i++) {
    int v = N + i;
    spx_col_t *c = &glp->col[v];
    c->ind = istore + pos;
    c->val = vstore + pos;
    c->len = 1;
    c->ind[0] = i;
    c->val[0] = (!flipge && rtype[i] == 'G') ? -1.0 : 1.0;
    pos += 1;
    glp->rhs[i] = (flipge && rtype[i] == 'G') ? -rhs[i] : rhs[i];
    glp->shift[v] = glp->shiftmask[v] = 0;
    glp->rhsf[i] = 'N';
    if (rtype[i] == 'N') {
      glp->clb[v] = -inf;
      if (!flipge) glp->colflags[v] = 8;
    } else {
      glp->clb[v] = 0;
    }
    glp->cub[v] = rtype[i] == 'E' ? 0 : inf;
    glp->objv[v] = 0;
    if (!flipge) glp->rtype[i] = rtype[i];
  }
  if (objrow && !flipge) {
    VXlogmod(model, glp->prtfg, "\nAllocating objective row");
    int v = N + orow;
    spx_col_t *c = &glp->col[v];
    c->ind = istore + pos;
    c->val = vstore + pos;
    c->len = 1;
    c->ind[0] = orow;
    c->val[0] = 1.0;
    pos += 1;
    glp->rhs[orow] = 0;
    glp->rhsf[orow] = 'N';
    glp->clb[v] = 0;
    glp->cub[v] = inf;
    glp->objv[v] = 0;
    glp->shift[v] = glp->shiftmask[v] = 0;
  }
  glp->rtype[mrow] = '\0';
  // Column starts and mirrored columns.
  long long acc = 0;
  for (int j = 0; j < ncol; j++) {
    glp->cbeg[j] = static_cast<int>(acc);
    acc += glp->col[j].len;
    if (glp->clb[j] <= -inf && glp->cub[j] < inf) {
      double u = glp->cub[j];
      mirror.push_back(j);
      glp->clb[j] = -u;
      glp->cub[j] = inf;
      spx_col_t *c = &glp->col[j];
      for (int k = 0; k < c->len; k++) c->val[k] = -c->val[k];
      glp->objv[j] = -glp->objv[j];
      glp->flipmark[j] = 1;
    } else if (!flipge && glp->clb[j] <= -inf && glp->cub[j] >= inf) {
      glp->colflags[j] |= 8;
    }
  }
  glp->cbeg[ncol] = static_cast<int>(acc);
  if (objrow && !flipge) glp->cbeg[ncol + 1] = static_cast<int>(acc + 1);
  glp->nflip = static_cast<int>(mirror.size());
  for (int k = 0; k < glp->nflip; k++) glp->fliplist[k] = mirror[k];
  if (glp->objcoef != nullptr)
    for (int k = 0; k < glp->nflip; k++) glp->objcoef[mirror[k]] = -glp->objcoef[mirror[k]];

  int result = 0;
  if (!flipge) {
    glp->state |= GLP_ORIGOBJ_INSTALLED | GLP_ORIGOBJ_BACKEDUP;
    if (objrow) {
      glp->state |= GLP_HAS_OBJROW;
      if (glp->dump_glp) fwrite_glp(glp, "objrowz", 0, 1);
      if (!glp->enable_objrow) {
        result = vxi_remove_objrow(glp, 0);
      } else {
        VXlogmod(model, glp->prtfg, "\nEnabled objective row, m:%d, n:%d, nonz:%d", glp->m,
                 glp->n, glp->nonz);
        for (int j = 0; j < ncol; j++) glp->objv[j] = 0;
        glp->objv[ovar] = 1.0;
      }
    }
    if (glp->nz_histogram)
      for (int j = 0; j < M + N; j++) glp->dwork[j] = 0;
  }
  if (glp->objv_bak != nullptr) std::memcpy(glp->objv_bak, glp->objv, sizeof(double) * (glp->m + glp->n));
  if (glp->dump_glp && !flipge) fwrite_glp(glp, "built", 0, 1);
  if (result != 0) return fail(glp, result, err);
  rc = finish_build(glp);
  if (rc != 0) return fail(glp, rc, err);
  return glp;
}
