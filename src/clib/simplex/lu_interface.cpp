// LU interface of the simplex: dispatch over the LU core code.
#include <algorithm>
#include "clib/simplex/lu_interface.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "clib/base/model.h"
#include "clib/base/profiler.h"
#include "clib/base/timer.h"
#include "clib/simplex/splex_pam.h"
#include "lu/basiclu_adapter.h"
#include "lu/builtin_lu.h"
#include "lu/glu_engine.h"
#include "lu/smlu_engine.h"
#include "lu/xlu.h"

namespace {

enum { CORE_CLU = 3, CORE_SLU = 4, CORE_GLU = 5, CORE_XLU = 6, CORE_XHLU = 7 };

// Profiler regions of the LU layer.
enum { REG_FACTOR = 9, REG_FTRAN = 18, REG_BTRAN = 19, REG_MULL = 61 };

std::atomic<int> g_version_logged{0};

const double kEps = 2.220446049250313e-16;

bool timing_on(const glp_t *glp) { return (glp->prof_flags & 1) && glp->profrec; }

void region_start(glp_t *glp, int k) {
  if (!timing_on(glp)) return;
  glp->profrec[k].t_mark = lt_tic_cputime();
  glp->profrec[k].calls += 1;
}

void region_stop(glp_t *glp, int k) {
  if (!timing_on(glp)) return;
  glp->profrec[k].seconds += lt_tic_cputime() - glp->profrec[k].t_mark;
}

splex_pam_t *pam(const glp_t *glp) { return glp->model ? glp->model->splex_pam : nullptr; }

int datacol_cb(void *user, int j, int **ind, double **val) {
  return VXI_lu_datacol(static_cast<glp_t *>(user), j, ind, val);
}

void slu_log_cb(slu_t *slu, const char *text, void *user) {
  VXI_lback_slu(slu, text, static_cast<glp_t *>(user));
}

void xhlu_log_cb(xhlu_t *x, const char *text, void *user) {
  VXI_lback_xhlu(x, text, static_cast<glp_t *>(user));
}

// Engine statuses outside the LU codes (library codes such as 2015) count
// as numerical errors.
int lu_status(int s) { return (s >= 0 && s <= 5) ? s : CLU_NUMERR; }

// A failed solve asks the simplex to refactorize before its next step.
int solve_result(glp_t *glp, int s) {
  s = lu_status(s);
  if (s != CLU_OK) {
    if (glp->wfact == WFACT_NO) glp->wfact = WFACT_NUMERR;
    glp->wfact_cnt[WFACT_NUMERR]++;
  }
  return s;
}

void count_result(const spvec_t *out) {
  if (!out) return;
  if (out->count < 0)
    const_cast<spvec_t *>(out)->dense_results++;
  else
    const_cast<spvec_t *>(out)->sparse_results++;
}

bool sparse_ftran(const glp_t *glp) {
  const splex_pam_t *p = pam(glp);
  const double tol = p ? p->luspvftran : 0.2;
  return glp->lu_update_type == 0 || (double)glp->m * tol > glp->avg_ftran_nz;
}

bool sparse_btran(const glp_t *glp, const spvec_t *out) {
  const splex_pam_t *p = pam(glp);
  const double tol = p ? p->luspvbtran : 0.1;
  return glp->lu_update_type == 0 || out->keep_sparse ||
         (double)glp->m * tol > glp->avg_btran_nz;
}

// Replaces (or appends) the extension of name by ext.
void new_ext(char *dst, size_t cap, const char *name, const char *ext) {
  std::snprintf(dst, cap, "%s", name);
  char *slash = std::strrchr(dst, '/');
  char *dot = std::strrchr(dst, '.');
  if (dot && (!slash || dot > slash)) *dot = '\0';
  const size_t len = std::strlen(dst);
  if (len < cap) std::snprintf(dst + len, cap - len, "%s", ext);
}

}  // namespace

int VXI_lu_datacol(glp_t *glp, int j, int **ind, double **val) {
  if (!glp || !glp->col || j < 0 || j >= glp->n + glp->m) {
    *ind = nullptr;
    *val = nullptr;
    return 0;
  }
  *ind = glp->col[j].ind;
  *val = glp->col[j].val;
  return glp->col[j].len;
}

void VXI_lback_slu(void *, const char *text, glp_t *glp) {
  if (glp && glp->model) VXlogmod(glp->model, 1, "%s", text);
}

void VXI_lback_xhlu(void *, const char *text, glp_t *glp) {
  if (glp && glp->model) VXlogmod(glp->model, 1, "\n%s", text);
}

int VXI_lu_map_stat() { return 0; }

// ---------------------------------------------------------------- life cycle

int VXI_lu_create(glp_t *glp) {
  if (!glp || !glp->model) return 2010;
  int result = 2029;
  switch (glp->lu_core) {
    case CORE_CLU: {
      int err = 0;
      glp->clu = clu_create(glp->col, glp->m, glp->n, glp->nonz, glp->palloc, glp->refacfrq, &err);
      result = glp->clu ? err : 2001;
      break;
    }
    case CORE_SLU: {
      int st = 0;
      glp->slu = slu_create(glp->m, glp, datacol_cb, &st);
      if (st == 2) return 2001;
      if (st == 0 && glp->slu) result = 0;
      slu_set_logback(glp->slu, slu_log_cb, glp);
      break;
    }
    case CORE_GLU: {
      // This engine refuses creation; a missing handle with code 0 would be
      // an internal error.
      int st = 0;
      glp->glu = glu_create(glp, &st);
      if (!glp->glu) result = st ? st : 2015;
      break;
    }
    case CORE_XLU:
      break;  // no creation routine: 2029
    case CORE_XHLU: {
      int st = 0;
      glp->xhlu = xhlu_create(glp->m, glp, datacol_cb, glp->nonz, &st);
      if (st == 0 && glp->xhlu) result = 0;
      xhlu_set_logback(glp->xhlu, xhlu_log_cb, glp);
      int expected = 0;
      if (g_version_logged.compare_exchange_strong(expected, 1)) {
        char ver[256];
        const char *rev = xhlu_get_version(glp->xhlu, ver);
        if (rev && *rev)
          VXlogmod(glp->model, 1, "\nXHLU version: %s (%s)", ver, rev);
        else
          VXlogmod(glp->model, 1, "\nXHLU version: %s", ver);
      }
      break;
    }
    default: return 2029;
  }
  const splex_pam_t *p = pam(glp);
  if (p) {
    const int prt = p->luprint > (glp->prtfg & 32768) ? p->luprint : (glp->prtfg & 32768);
    VXI_lu_set_ipar(glp, 1000, p->lucandits);
    VXI_lu_set_ipar(glp, 1001, p->lumaxupd);
    VXI_lu_set_ipar(glp, 1002, prt);
    VXI_lu_set_ipar(glp, 1003, p->luupdtype);
    VXI_lu_set_ipar(glp, 1007, p->lumode);
    VXI_lu_set_ipar(glp, 1004, p->lumode & 1);
    VXI_lu_set_ipar(glp, 1001, p->lumaxupd);
    VXI_lu_set_ipar(glp, 1008, (p->proflevel & 256) ? 1 : 0);
    VXI_lu_set_dpar(glp, 1100, p->lueps);
    VXI_lu_set_dpar(glp, 1101, p->luepsnonz);
    VXI_lu_set_dpar(glp, 1102, p->lupivabs);
    VXI_lu_set_dpar(glp, 1103, glp->mkweps);
    VXI_lu_set_dpar(glp, 1104, p->lurcond);
    VXI_lu_set_dpar(glp, 1105, p->luspvupd);
    VXI_lu_set_dpar(glp, 1106, p->luspvftran);
    VXI_lu_set_dpar(glp, 1107, p->luspvbtran);
    if (p->lumode & 1) VXI_lu_set_vinfo(glp, 3202, &glp->wvec[GLP_WVEC_PIVCOL]);
  }
  return result;
}

void VXI_lu_delete(glp_t *glp) {
  if (!glp) return;
  switch (glp->lu_core) {
    case CORE_CLU: clu_delete(&glp->clu); break;
    case CORE_SLU: slu_delete(&glp->slu); break;
    case CORE_XHLU: xhlu_delete(&glp->xhlu); break;
    case CORE_GLU:
      glu_delete(glp->glu);
      glp->glu = nullptr;
      break;
    default: break;
  }
}

int VXI_lu_redim(glp_t *glp, int new_m) {
  if (!glp) return 0;
  switch (glp->lu_core) {
    case CORE_CLU:
    case CORE_GLU:
    case CORE_XLU: return 2029;
    case CORE_SLU: return slu_redim(glp->slu, new_m);
    case CORE_XHLU: return xhlu_redim(glp->xhlu);
    default: return 0;
  }
}

// ---------------------------------------------------------------- factorization

int VXI_lu_fact(glp_t *glp) {
  if (!glp) return CLU_NO_FACTOR;
  region_start(glp, REG_FACTOR);
  int st = 0;
  switch (glp->lu_core) {
    case CORE_CLU:
      if (!glp->clu) {
        st = CLU_NO_FACTOR;
        break;
      }
      glp->clu->droptol = glp->clu_droptol > 0.0 ? glp->clu_droptol : kEps;
      glp->clu->ratrange = glp->ratrange > 0 ? glp->ratrange : 4;
      st = clu_fact(glp->clu, glp->col, glp->rbas);
      break;
    case CORE_SLU:
      if (!glp->slu) {
        st = CLU_NO_FACTOR;
        break;
      }
      slu_set_iinfo(glp->slu, 3001, (int)glp->iter);
      slu_set_iinfo(glp->slu, 3002, 0);
      st = slu_do_factor(glp->slu, glp->rbas);
      break;
    case CORE_XHLU: st = xhlu_do_factor(glp->xhlu, glp->rbas); break;
    default: st = 0; break;
  }
  st = lu_status(st);
  glp->rank = VXI_lu_get_rank(glp);
  if (st != 0) return st;
  glp->cond2est = VXI_lu_get_condest(glp, 2);
  glp->cond4est = VXI_lu_get_condest(glp, 4);
  glp->rcond = VXI_lu_get_rcond(glp);
  double eps = glp->mkweps;
  if (VXI_lu_get_dpar(glp, 1103, &eps) == 0) glp->mkweps = eps;
  glp->nupdates = 0;
  region_stop(glp, REG_FACTOR);
  if (glp->prtfg & 33554432) VXI_lu_dump(glp, nullptr);
  return 0;
}

int VXI_lu_update(glp_t *glp) {
  if (!glp) return CLU_NO_FACTOR;
  int st = 0;
  switch (glp->lu_core) {
    case CORE_CLU:
      // The simplex passes hand over the entering column as FTRAN computed
      // it (not negated), so the engine's negation flag stays off whatever
      // the direction of the entering variable.
      st = clu_update(glp->clu, 0, &glp->wvec[GLP_WVEC_PIVCOL], glp->pivi, glp->pivcol_cnt,
                      glp->pivot);
      break;
    case CORE_SLU:
      slu_set_dinfo(glp->slu, 3101, glp->pivot);
      slu_set_iinfo(glp->slu, 3003, glp->rdc_pos);
      st = slu_update(glp->slu, glp->pivi);
      break;
    case CORE_XHLU:
      xhlu_set_dinfo(glp->xhlu, 3101, glp->pivot);
      xhlu_set_iinfo(glp->xhlu, 3003, glp->rdc_pos);
      st = xhlu_update(glp->xhlu, glp->pivi);
      break;
    default: break;
  }
  st = lu_status(st);
  if (st == 0) glp->nupdates++;
  return st;
}

int VXI_lu_eta_size(glp_t *glp) {
  if (!glp) return 0;
  switch (glp->lu_core) {
    case CORE_CLU: return clu_eta_size(glp->clu);
    case CORE_SLU: return slu_eta_size(glp->slu);
    case CORE_XHLU: return glp->xhlu ? xhlu_eta_size(glp->xhlu) : 0;
    default: return 0;
  }
}

int VXI_lu_get_wfact(glp_t *glp) {
  if (!glp) return WFACT_NO;
  const int floor = glp->refacfrq_min > 0 ? glp->refacfrq_min : GLP_REFACFRQ_MIN;
  switch (glp->lu_core) {
    case CORE_CLU: return clu_get_wfact(glp->clu, glp->refacfrq, floor);
    case CORE_SLU: return slu_get_wfact(glp->slu, glp->refacfrq, floor);
    case CORE_XHLU: return xhlu_get_wfact(glp->xhlu, glp->refacfrq, floor);
    default: return WFACT_NO;
  }
}

void VXI_lu_eta_roll(glp_t *glp, int k) {
  if (glp && glp->lu_core == CORE_CLU) clu_eta_roll(glp->clu, k);
}

void VXI_lu_reset_lusp(glp_t *glp) {
  if (glp && glp->lu_core == CORE_CLU) clu_reset_lusp(glp->clu);
}

// ---------------------------------------------------------------- solves

int VXI_lu_ftran(glp_t *glp, spvec_t *in, spvec_t *out, int for_update) {
  if (!glp || !in || !out) return CLU_NUMERR;
  region_start(glp, REG_FTRAN);
  int st = CLU_NO_FACTOR;
  switch (glp->lu_core) {
    case CORE_CLU:
      if (glp->clu) {
        glp->clu->identity = glp->is_identity;
        st = clu_get_lu_stat(glp->clu) == 0 ? clu_do_ftran(glp->clu, in, out) : CLU_NO_FACTOR;
      }
      break;
    case CORE_SLU:
      st = sparse_ftran(glp) ? slu_do_ftran_ss(glp->slu, in, out, for_update)
                             : slu_do_ftran_sd(glp->slu, in, out, for_update);
      break;
    case CORE_XHLU:
      st = sparse_ftran(glp) ? xhlu_do_ftran_ss(glp->xhlu, in, out, for_update)
                             : xhlu_do_ftran_sd(glp->xhlu, in, out, for_update);
      break;
    default: break;
  }
  count_result(out);
  region_stop(glp, REG_FTRAN);
  return solve_result(glp, st);
}

int VXI_lu_ftran2(glp_t *glp, spvec_t *in1, spvec_t *out1, spvec_t *in2, spvec_t *out2,
                  int for_update) {
  if (!glp || !in1 || !out1 || !in2 || !out2) return CLU_NUMERR;
  region_start(glp, REG_FTRAN);
  int st = CLU_NO_FACTOR;
  switch (glp->lu_core) {
    case CORE_CLU:
      if (glp->clu && clu_get_lu_stat(glp->clu) == 0) {
        glp->clu->identity = glp->is_identity;
        clu_do_ftran(glp->clu, in1, out1);
        st = clu_do_ftran(glp->clu, in2, out2);
      }
      break;
    case CORE_SLU: st = slu_do_ftran_ssss(glp->slu, in1, out1, in2, out2, for_update); break;
    case CORE_XHLU: st = xhlu_do_ftran_ssss(glp->xhlu, in1, out1, in2, out2, for_update); break;
    default: break;
  }
  count_result(out1);
  count_result(out2);
  region_stop(glp, REG_FTRAN);
  return solve_result(glp, st);
}

int VXI_lu_btran(glp_t *glp, spvec_t *in, spvec_t *out) {
  if (!glp || !in || !out) return CLU_NUMERR;
  region_start(glp, REG_BTRAN);
  int st = CLU_NO_FACTOR;
  switch (glp->lu_core) {
    case CORE_CLU:
      if (glp->clu) {
        glp->clu->identity = glp->is_identity;
        st = clu_get_lu_stat(glp->clu) == 0 ? clu_do_btran(glp->clu, in, out) : CLU_NO_FACTOR;
      }
      break;
    case CORE_SLU:
      st = sparse_btran(glp, out) ? slu_do_btran_ss(glp->slu, in, out)
                                  : slu_do_btran_sd(glp->slu, in, out);
      break;
    case CORE_XHLU:
      st = sparse_btran(glp, out) ? xhlu_do_btran_ss(glp->xhlu, in, out)
                                  : xhlu_do_btran_sd(glp->xhlu, in, out);
      break;
    default: break;
  }
  count_result(out);
  region_stop(glp, REG_BTRAN);
  return solve_result(glp, st);
}

int VXI_lu_sparsify(int m, spvec_t *v, double tol) {
  const double limit = tol * m;
  if (m <= 0) {
    if (limit > 0) v->count = 0;
    return 0;
  }
  int n = 0;
  for (int i = 0; i < m; i++)
    if (std::fabs(v->val[i]) > kEps) n++;
  if (limit > n) {
    int k = 0;
    for (int i = 0; i < m; i++) {
      const double x = v->val[i];
      if (std::fabs(x) > kEps) {
        v->val[k] = x;
        v->ind[k] = i;
        k++;
      }
    }
    v->count = n;
  }
  return 0;
}

// ---------------------------------------------------------------- information

int VXI_lu_stat(glp_t *glp) {
  if (!glp) return CLU_NO_FACTOR;
  switch (glp->lu_core) {
    case CORE_CLU: return clu_get_lu_stat(glp->clu);
    case CORE_SLU: return slu_get_lu_stat(glp->slu);
    case CORE_XHLU: return xhlu_get_lu_stat(glp->xhlu);
    case CORE_XLU: return glp->xlu ? xlu_get_lu_stat(glp->xlu) : CLU_NO_FACTOR;
    default: return CLU_NO_FACTOR;
  }
}

int VXI_lu_get_rank(glp_t *glp) {
  if (!glp) return 0;
  switch (glp->lu_core) {
    case CORE_CLU: return clu_get_rank(glp->clu);
    case CORE_SLU: return slu_get_rank(glp->slu);
    case CORE_XHLU: return glp->xhlu ? xhlu_get_rank(glp->xhlu) : 0;
    case CORE_XLU: return glp->xlu ? xlu_get_rank(glp->xlu) : 0;
    default: return 0;
  }
}

double VXI_lu_get_rcond(glp_t *glp) {
  if (!glp) return 1.0;
  switch (glp->lu_core) {
    case CORE_CLU: return clu_get_rcond(glp->clu);
    case CORE_SLU: return slu_get_rcond(glp->slu);
    case CORE_XHLU: return xhlu_get_rcond(glp->xhlu);
    case CORE_XLU: return glp->xlu ? xlu_get_rcond(glp->xlu) : 1.0;
    default: return 1.0;
  }
}

double VXI_lu_get_condest(glp_t *glp, int kind) {
  if (!glp) return 1.0;
  if (kind != 1 && kind != 2) kind = 4;
  switch (glp->lu_core) {
    case CORE_SLU:
      return kind == 1 ? slu_get_condest1(glp->slu)
                       : (kind == 2 ? slu_get_condest2(glp->slu) : slu_get_condest4(glp->slu));
    case CORE_XHLU:
      return kind == 1 ? xhlu_get_condest1(glp->xhlu)
                       : (kind == 2 ? xhlu_get_condest2(glp->xhlu) : xhlu_get_condest4(glp->xhlu));
    case CORE_XLU:
      if (!glp->xlu) return 1.0;
      return kind == 1 ? xlu_get_condest1(glp->xlu)
                       : (kind == 2 ? xlu_get_condest2(glp->xlu) : xlu_get_condest4(glp->xlu));
    default: return 1.0;
  }
}

int VXI_lu_sing_num(glp_t *glp, int *count) {
  if (!count) return 2010;
  *count = 0;
  if (!glp) return 0;
  switch (glp->lu_core) {
    case CORE_SLU: return slu_get_singular_cnt(glp->slu, count);
    case CORE_XHLU: return xhlu_get_singular_cnt(glp->xhlu, count);
    default: return 0;
  }
}

int VXI_lu_sing_idx(glp_t *glp, int *pos, int *row, int k) {
  if (pos) *pos = -1;
  if (row) *row = -1;
  if (!glp) return 2009;
  switch (glp->lu_core) {
    case CORE_SLU: return slu_get_singular_idx(glp->slu, pos, row, k);
    case CORE_XHLU: return xhlu_get_singular_idx(glp->xhlu, pos, row, k);
    default: return 2009;
  }
}

int VXI_lu_npcand(glp_t *glp) {
  if (!glp) return 0;
  switch (glp->lu_core) {
    case CORE_CLU: return clu_get_npcand(glp->clu);
    case CORE_SLU: return slu_get_npcand(glp->slu);
    case CORE_XHLU: return xhlu_get_npcand(glp->xhlu);
    default: return 0;
  }
}

int VXI_lu_num_pnonz(glp_t *glp) {
  if (!glp) return 0;
  switch (glp->lu_core) {
    case CORE_CLU: return clu_num_pnonz(glp->clu);
    case CORE_SLU: return slu_num_pnonz(glp->slu);
    case CORE_XHLU: return xhlu_num_pnonz(glp->xhlu);
    default: return 0;
  }
}

int VXI_lu_num_lnonz(glp_t *glp) {
  if (!glp) return 0;
  switch (glp->lu_core) {
    case CORE_CLU: return clu_num_lnonz(glp->clu);
    case CORE_SLU: return slu_num_lnonz(glp->slu);
    case CORE_XHLU: return xhlu_num_lnonz(glp->xhlu);
    default: return 0;
  }
}

int VXI_lu_num_unonz(glp_t *glp) {
  if (!glp) return 0;
  switch (glp->lu_core) {
    case CORE_CLU: return clu_num_unonz(glp->clu);
    case CORE_SLU: return slu_num_unonz(glp->slu);
    case CORE_XHLU: return xhlu_num_unonz(glp->xhlu);
    default: return 0;
  }
}

int VXI_lu_num_spsize(glp_t *glp) {
  if (!glp) return 0;
  switch (glp->lu_core) {
    case CORE_CLU: return clu_num_spsize(glp->clu);
    case CORE_SLU: return slu_num_spsize(glp->slu);
    case CORE_XHLU: return xhlu_num_spsize(glp->xhlu);
    default: return 0;
  }
}

int VXI_lu_lusp_len(glp_t *glp) {
  if (!glp) return 0;
  switch (glp->lu_core) {
    case CORE_CLU: return clu_lusp_len(glp->clu);
    case CORE_SLU: return slu_lusp_len(glp->slu);
    case CORE_XHLU: return xhlu_lusp_len(glp->xhlu);
    default: return 0;
  }
}

int VXI_lu_tpos(glp_t *glp) {
  if (glp && glp->lu_core == CORE_CLU) return clu_tpos(glp->clu);
  return 0;
}

int VXI_lu_get_iinfo(glp_t *glp, int code, int *out) {
  if (code < 21500 || code > 21503) return 2009;
  if (!glp) return 0;
  const int ecode = code - 21500 + 3004;
  switch (glp->lu_core) {
    case CORE_CLU: return clu_get_iinfo(glp->clu, ecode, out);
    case CORE_SLU: return slu_get_iinfo(glp->slu, ecode, out);
    case CORE_XHLU: return xhlu_get_iinfo(glp->xhlu, ecode, out);
    default: return 0;
  }
}

int VXI_lu_get_dinfo(glp_t *glp, int code, double *out) {
  if (code < 3101 || code > 3105) return 2009;
  if (!glp) return 0;
  switch (glp->lu_core) {
    case CORE_CLU: return clu_get_dinfo(glp->clu, code, out);
    case CORE_SLU: return slu_get_dinfo(glp->slu, code, out);
    case CORE_XHLU: return xhlu_get_dinfo(glp->xhlu, code, out);
    default: return 0;
  }
}

profiler_region_t *VXI_lu_profiles(glp_t *glp) {
  if (glp && glp->lu_core == CORE_SLU) return slu_profiles(glp->slu);
  return nullptr;
}

int VXI_lu_num_profiled(glp_t *) { return SLU_NUM_PROFILED; }

void VXI_lu_disp_params(glp_t *glp) {
  if (!glp) return;
  if (glp->lu_core == CORE_SLU) slu_disp_params(glp->slu);
  if (glp->lu_core == CORE_XHLU) xhlu_disp_params(glp->xhlu);
}

// ---------------------------------------------------------------- parameters

int VXI_lu_set_ipar(glp_t *glp, int code, int value) {
  if (!glp) return 0;
  switch (glp->lu_core) {
    case CORE_GLU: return glu_set_ipar(glp->glu, code, value);
    case CORE_CLU: return clu_set_ipar(glp->clu, code, value);
    case CORE_SLU: return slu_set_ipar(glp->slu, code, value);
    case CORE_XHLU: return xhlu_set_ipar(glp->xhlu, code, value);
    default: return 0;
  }
}

int VXI_lu_get_ipar(glp_t *glp, int code, int *out) {
  if (!glp) return 0;
  switch (glp->lu_core) {
    case CORE_CLU: return clu_get_ipar(glp->clu, code, out);
    case CORE_SLU: return slu_get_ipar(glp->slu, code, out);
    case CORE_XHLU: return xhlu_get_ipar(glp->xhlu, code, out);
    default: return 0;
  }
}

int VXI_lu_set_dpar(glp_t *glp, int code, double value) {
  if (!glp) return 0;
  int rc = 0;
  switch (glp->lu_core) {
    case CORE_CLU: rc = clu_set_dpar(glp->clu, code, value); break;
    case CORE_SLU: rc = slu_set_dpar(glp->slu, code, value); break;
    case CORE_XHLU: rc = xhlu_set_dpar(glp->xhlu, code, value); break;
    case CORE_GLU: rc = glu_set_dpar(glp->glu, code, value); break;
    default: break;
  }
  if (code == 1103) glp->mkweps = value;
  return rc;
}

int VXI_lu_get_dpar(glp_t *glp, int code, double *out) {
  if (!glp) return 0;
  switch (glp->lu_core) {
    case CORE_CLU: return clu_get_dpar(glp->clu, code, out);
    case CORE_SLU: return slu_get_dpar(glp->slu, code, out);
    case CORE_XHLU: return xhlu_get_dpar(glp->xhlu, code, out);
    default: return 0;
  }
}

int VXI_lu_set_vinfo(glp_t *glp, int code, spvec_t *v) {
  if (!glp) return 0;
  switch (glp->lu_core) {
    case CORE_SLU: return slu_set_vinfo(glp->slu, code, v);
    case CORE_XHLU: return xhlu_set_vinfo(glp->xhlu, code, v);
    default: return 0;
  }
}

// ---------------------------------------------------------------- dump

int VXI_lu_dump(glp_t *glp, const char *path) {
  if (!glp) return path ? -1 : 0;
  char name[255];
  if (path) {
    std::snprintf(name, sizeof(name), "%s", path);
  } else {
    const VXmodel *md = glp->model;
    const char *file = md ? md->model_filename : "";
    const char *folder = md ? md->model_folder : "";
    if ((!file || !*file) && md && md->prep_model) {
      file = md->prep_model->model_filename;
      folder = md->prep_model->model_folder;
    }
    if (!file || !*file) {
      std::snprintf(name, sizeof(name), "%s/lu/%s.lu.%dx%d.%d", ".", "temp", glp->m, glp->n,
                    glp->nfct);
    } else {
      const char *ext = glp->lu_core == CORE_SLU ? ".slu"
                        : glp->lu_core == CORE_CLU ? ".clu"
                                                   : ".xlu";
      char stem[255];
      new_ext(stem, sizeof(stem), file, ext);
      // A longer name is cut short.
      if (std::snprintf(name, sizeof(name), "%s/lu/%s.%dx%d.%d",
                        (folder && *folder) ? folder : ".", stem, glp->m, glp->n, glp->nfct) < 0)
        name[0] = '\0';
    }
  }
  switch (glp->lu_core) {
    case CORE_CLU:
      if (glp->clu) clu_print_fact(glp->clu, name, glp->col, glp->rbas);
      return 0;
    case CORE_SLU: slu_print_fact(glp->slu, name); return 0;
    case CORE_XLU:
      if (glp->xlu) xlu_print_fact(glp->xlu);
      return 0;
    case CORE_XHLU: xhlu_print_fact(glp->xhlu, name); return 0;
    default: return 2009;
  }
}

int VXI_lu_dense_solve(glp_t *glp, double *v, int kind) {
  const int m = glp->m;
  spvec_t *in = &glp->wvec[1];
  spvec_t *out = kind == 1 ? &glp->wvec[GLP_WVEC_PIVCOL] : (kind == 0 ? &glp->wvec[2] : &glp->wvec[4]);
  if (kind != 1 && glp->lu_core == CORE_XHLU && glp->xhlu != nullptr) {
    // The default engine solves in the caller's array.
    const int reg = kind == 2 ? REG_BTRAN : REG_FTRAN;
    region_start(glp, reg);
    const int st = solve_result(glp, xhlu_solve_dense_inplace(glp->xhlu, v, kind));
    out->dense_results++;
    region_stop(glp, reg);
    return st;
  }
  std::memcpy(in->val, v, sizeof(double) * m);
  in->count = -1;
  out->count = -1;
  const int st = kind == 2 ? VXI_lu_btran(glp, in, out) : VXI_lu_ftran(glp, in, out, kind == 1);
  if (st != 0) return st;
  if (out->count < 0) {
    std::memcpy(v, out->val, sizeof(double) * m);
  } else {
    std::fill(v, v + m, 0.0);
    for (int k = 0; k < out->count; k++) v[out->ind[k]] = out->val[k];
  }
  if (kind == 1) glp->pivcol_cnt = out->count < 0 ? m : out->count;
  return 0;
}

int VXI_lu_sparse_solve(glp_t *glp, double *v, int *ind, int *nnz, int kind) {
  const int m = glp->m;
  // Lists longer than this share of m go to the engine as dense vectors.
  const double kPackedShare = 0.3;
  const int nin = *nnz;
  spvec_t *in = &glp->wvec[1];
  spvec_t *out = kind == 1 ? &glp->wvec[GLP_WVEC_PIVCOL] : (kind == 0 ? &glp->wvec[2] : &glp->wvec[4]);
  const bool packed = nin > 0 && nin <= kPackedShare * m;
  if (packed && glp->lu_core == CORE_XHLU && glp->xhlu != nullptr) {
    // The default engine solves in the caller's arrays directly.
    const int reg = kind == 2 ? REG_BTRAN : REG_FTRAN;
    region_start(glp, reg);
    const int st = solve_result(glp, xhlu_solve_listed(glp->xhlu, v, ind, nnz, kind));
    region_stop(glp, reg);
    if (st != 0) return st;
    if (kind == 1) glp->pivcol_cnt = *nnz;
    return 0;
  }
  if (!packed && kind != 1 && glp->lu_core == CORE_XHLU && glp->xhlu != nullptr) {
    // A dense solve of the default engine, also in the caller's array.
    const int reg = kind == 2 ? REG_BTRAN : REG_FTRAN;
    region_start(glp, reg);
    const int st = solve_result(glp, xhlu_solve_dense_inplace(glp->xhlu, v, kind));
    out->dense_results++;
    region_stop(glp, reg);
    if (st != 0) return st;
    *nnz = -1;
    return 0;
  }
  if (packed) {
    for (int k = 0; k < nin; k++) {
      in->ind[k] = ind[k];
      in->val[k] = v[ind[k]];
    }
    in->count = nin;
  } else {
    std::memcpy(in->val, v, sizeof(double) * m);
    in->count = -1;
  }
  out->count = -1;
  const int st = kind == 2 ? VXI_lu_btran(glp, in, out) : VXI_lu_ftran(glp, in, out, kind == 1);
  if (st != 0) return st;
  if (out->count < 0) {
    std::memcpy(v, out->val, sizeof(double) * m);
    *nnz = -1;
  } else {
    if (nin >= 0) {
      for (int k = 0; k < nin; k++) v[ind[k]] = 0.0;
    } else {
      std::fill(v, v + m, 0.0);
    }
    for (int k = 0; k < out->count; k++) {
      ind[k] = out->ind[k];
      v[out->ind[k]] = out->val[k];
    }
    *nnz = out->count;
  }
  if (kind == 1) glp->pivcol_cnt = *nnz < 0 ? m : *nnz;
  return 0;
}
