// Sparse Markowitz LU refactorization: the driver that repeats the
// elimination with a stricter relative threshold while the condition
// estimate is poor, and one elimination pass.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "lu/smlu_engine.h"

namespace {

// Relative thresholds of the adaptive rules (mode bit 4).
double step4(double x) {
  if (x < 0.1) return 10.0 * x;
  if (x < 0.9) return (x + 1.0) / 2.0;
  if (x < 0.999) return 0.99999;
  return x;
}

// Fixed ladder of relative thresholds.
double ladder(double x) {
  if (x < 0.01) return 0.01;
  if (x < 0.1) return 0.1;
  if (x < 0.25) return 0.25;
  if (x < 0.35) return 0.35;
  if (x < 0.5) return 0.5;
  if (x < 0.7) return 0.7;
  return 0.85;
}

void trace(slu_t *slu, const char *fmt, ...) {
  if (!slu->logback || slu->print_level <= 0) return;
  char buf[2048];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof(buf), fmt, ap);
  va_end(ap);
  slu->logback(slu, buf, slu->log_user);
}

slu_inv_t *new_inv(slu_t *slu) {
  slu_inv_t *f = new (std::nothrow) slu_inv_t();
  if (!f) return nullptr;
  f->head = static_cast<int *>(calloc((size_t)(slu->n > 0 ? slu->n : 1), sizeof(int)));
  if (!f->head) {
    delete f;
    return nullptr;
  }
  f->owner = slu;
  f->n = slu->n;
  f->status = 5;
  f->umax = 1.0;
  f->amax = 1.0;
  f->dmax = 0.0;
  f->dmin = 1e30;
  f->user = slu->user;
  f->datacol = slu->datacol;
  return f;
}

}  // namespace

int slu_refactor(slu_inv_t *fac) {
  slu_t *slu = fac->owner;
  fac->profile = slu->profile;
  if (fac->profile > 0) slu_tic(slu, 4);
  lu_kernel_opts_t o;
  o.droptol = fac->eps_nonz;
  o.abs_pivtol = fac->eps_nonz;
  o.rel_pivtol = fac->eps_piv;
  o.by_column_max = 0;
  o.num_candits = fac->num_candits;
  const int st = lu_kernel_factor(&fac->lu, fac->n, fac->datacol, fac->user, fac->head, &o);
  if (fac->profile > 0) slu_toc(slu, 4);
  fac->status = st;
  fac->rank = fac->lu.rank;
  fac->amax = fac->lu.amax;
  fac->umax = fac->lu.umax;
  fac->dmax = fac->lu.dmax;
  fac->dmin = fac->lu.dmin;
  fac->lnnz = fac->lu.lnnz;
  fac->unnz = fac->lu.unnz;
  return st;
}

int slu_do_factor(slu_t *slu, int *head) {
  if (!slu) return 5;
  if (!slu->datacol) return 3;
  if (!slu->fac) {
    slu->fac = new_inv(slu);
    if (!slu->fac) return 2;
  } else if (slu->n < 1) {
    slu->fac->status = 5;
    return 5;
  }
  slu_inv_t *fac = slu->fac;
  fac->n = slu->n;
  if (slu->n > 0) std::memcpy(fac->head, head, sizeof(int) * (size_t)slu->n);
  fac->eps_nonz = slu->eps_nonz;
  fac->eps_diag = slu->eps_diag;
  fac->eps_piv = slu->eps_pivrel;
  fac->eps_pivabs = slu->eps_pivabs;
  fac->spvtol_update = slu->spvtol_update;
  fac->spvtol_ftran = slu->spvtol_ftran;
  fac->spvtol_btran = slu->spvtol_btran;
  fac->num_candits = slu->num_candits;
  fac->print_level = slu->print_level;
  fac->mem_exp = slu->mem_exp;
  fac->update_type = slu->update_type;
  slu->min_rcond = slu->ini_rcond;
  const double rcond_prev = slu_get_rcond(slu);
  double u = slu->eps_pivcur;
  trace(slu, "\nLI: i:%06d, min_rcond:%e, rcond_est:%e, eps_pivcur:%e, eps_pivrel:%e", slu->iter,
        slu->min_rcond, rcond_prev, slu->eps_pivcur, slu->eps_pivrel);
  if ((slu->mode & 4) && rcond_prev > 2.0 * slu->min_rcond) {
    double w = step4(slu->eps_pivrel);
    while (u > w) {
      const double w2 = step4(w);
      if (w2 == w) break;
      w = w2;
    }
    slu->eps_pivcur = w;
    slu->min_rcond = 2.0 * slu->ini_rcond;
    u = w;
  }
  trace(slu,
        "\nL0: i:%06d, min_rcond:%e, rcond_est:%e, eps_pivcur:%e, eps_pivrel:%e, tot:%d, ok:%d, "
        "stab:%d",
        slu->iter, slu->min_rcond, rcond_prev, slu->eps_pivcur, slu->eps_pivrel, slu->n_tot,
        slu->n_ok, slu->n_stable);
  slu->n_loop = 0;
  double rcond = 0.0;
  for (;;) {
    fac->eps_piv = u;
    fac->status = 0;
    slu_refactor(fac);
    rcond = slu_get_rcond(slu);
    const double c1 = slu_get_condest1(slu);
    const double c4 = slu_get_condest4(slu);
    slu->n_tot++;
    slu->n_loop++;
    if (fac->status == 2) return 2;
    if (fac->status == 0) slu->n_ok++;
    trace(slu,
          "\nL%d: i:%06d, min_rcond:%e, rcond_est:%e, eps_pivcur:%e, eps_pivrel:%e, umax:%e, "
          "rank:%d, stat:%d, cond{4,1}=%g,%e",
          slu->n_loop, slu->iter, slu->min_rcond, rcond, slu->eps_pivcur, slu->eps_pivrel,
          fac->umax, fac->rank, fac->status, c4, c1);
    if (!fac->lu.sing_rows.empty() || !fac->lu.sing_cols.empty()) break;
    if (rcond >= slu->min_rcond) {
      slu->n_stable++;
      trace(slu,
            "\nL%d: i:%06d, min_rcond:%e, rcond_est:%e, eps_pivcur:%e, eps_pivrel:%e, umax:%e, "
            "stat:%d (OK)",
            slu->n_loop, slu->iter, slu->min_rcond, rcond, slu->eps_pivcur, slu->eps_pivrel,
            fac->umax, fac->status);
      break;
    }
    const double R = slu->eps_pivcur;
    u = (slu->mode & 4) ? step4(R) : ladder(R);
    slu->eps_pivcur = u;
    if (u == R) break;
    slu->eps_pivrel = u;
    if ((slu->mode & 4) && slu->min_rcond > slu->ini_rcond) slu->min_rcond *= 0.5;
    trace(slu,
          "\nL%d: i:%06d, min_rcond:%e, rcond_est:%e, eps_pivcur:%e, eps_pivrel:%e, umax:%e, "
          "stat:%d (LOOP)",
          slu->n_loop, slu->iter, slu->min_rcond, rcond, u, u, fac->umax, fac->status);
    if (slu->min_rcond < 1e-8) {
      trace(slu, " WARNING: min_rcond too small");
      slu->min_rcond = 1e-8;
    }
  }
  trace(slu,
        "\nL%d: i:%06d, min_rcond:%e, rcond_est:%e, eps_pivcur:%e, eps_pivrel:%e, umax:%e, "
        "stat:%d (END)",
        slu->n_loop, slu->iter, slu->min_rcond, rcond, slu->eps_pivcur, slu->eps_pivrel,
        fac->umax, fac->status);
  if (slu->print_level == 1415) slu_disp_params(slu);
  if (fac->status == 0) slu->num_updates = 0;
  return fac->status;
}
