// Iteration log of the simplex passes.
#include "clib/simplex/simplex_log.h"

#include <cstdio>
#include <cstring>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/base/timer.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/lu_interface.h"
#include "clib/simplex/number_format.h"
#include "clib/simplex/simplex_status.h"
#include "clib/simplex/splex_pam.h"

namespace {

// Iterations between two user log lines.
const int kLogEvery = 100;

int user_level(const glp_t *glp) {
  const VXmodel *m = glp->model;
  return (m != nullptr && m->splex_pam != nullptr && m->splex_pam->printlevel > 1) ? 1 : 0;
}

bool has_callback(const glp_t *glp) {
  return glp->model != nullptr && (glp->model->logfunc != nullptr || glp->model->log_relay != nullptr);
}

double elapsed(const glp_t *glp) {
  lt_time_t now = lt_get_cputime();
  lt_time_t t0 = glp->t0;
  if (glp->model != nullptr && glp->model->sol != nullptr) t0 = glp->model->sol->t_start;
  return lt_get_dsec(lt_diff_time(&now, &t0));
}

void header(glp_t *glp, bool dual) {
  if (glp->model == nullptr) return;
  if (glp->prtfg == 0) {
    if (!has_callback(glp)) return;
    VXlogmod(glp->model, user_level(glp), "\n%12s %6s %18s %17s %17s %7s %12s %4s", "Iter", "Deg(%)",
             dual ? "Dual obj" : "Prim obj", "Prim inf", "Dual inf", "Ninf", "Time", "   ");
    return;
  }
  if (glp->prtfg & 0x1) {
    if (dual)
      VXlogmod(glp->model, glp->prtfg, "\n %6s %8s %8s %6s %6s %18s %14s %14s %6s %4s %16s", "#Fct",
               "#Iter", "Swaps", "#Pinf", "#Dinf", "TRUE-OBJ", "||Ax-b||", "||yA-c||", "pcolal",
               "Per", "BHash");
    else
      VXlogmod(glp->model, glp->prtfg, "\n %6s %8s %8s %6s %18s %14s %14s %16s", "#Fct", "#Iter",
               "#Pinf", "#Dinf", "TRUE-OBJ", "||Ax-b||", "||yA-c||", "BHash");
  } else if (glp->prtfg & 0x6) {
    VXlogmod(glp->model, glp->prtfg,
             "\n %6s %8s %8s %6s %6s %6s %6s %18s %18s %14s %14s [%3s,%3s,%3s] %8s %3s", "#Fct",
             "#Iter", glp->intvio_mode ? "#IntVio" : "#Degit", "#Tries", dual ? "#Gdinf" : "#Shft",
             "#Pinf", "#Dinf", "PERT-OBJ", "TRUE-OBJ", dual ? "||Ax-b|||" : "||Ax-b||",
             "||yA-c||", "#ni", "#nw", "#nb", "Time", dual ? "Per" : "PER");
  } else if (glp->prtfg & 0x8) {
    if (dual)
      VXlogmod(glp->model, glp->prtfg,
               "\n %6s %8s %8s %6s %6s %6s %6s %6s %18s %18s %14s [%3s,%3s,%3s] %8s %3s", "#Fct",
               "#Iter", "#Ginf2", "#Unnz", "#Lnnz", "#Pnnz", "#Pinf", "#Dinf", "PERT-OBJ",
               "TRUE-OBJ", "||Ax-b|||", "#ni", "#nw", "#nb", "Time", "Per");
    else
      VXlogmod(glp->model, glp->prtfg,
               "\n %6s %8s %8s %6s %6s %6s %6s %6s %18s %18s %14s %14s [%3s,%3s,%3s] %8s %3s",
               "#Fct", "#Iter", "#Degit", "#Unnz", "#Lnnz", "#Pnnz", "#Pinf", "#Dinf", "PERT-OBJ",
               "TRUE-OBJ", "||Ax-b||", "||yA-c||", "#ni", "#nw", "#nb", "Time", "PER");
  } else if (glp->prtfg & 0x10) {
    if (dual)
      VXlogmod(glp->model, glp->prtfg, "\n %6s %8s %8s %6s %6s %18s %18s %14s %14s [%3s,%3s]",
               "#Fct", "#Iter", "#Pinf", "#Dinf", "#Ginf2", "PERT-OBJ", "TRUE-OBJ", "||Ax-b||",
               "||yA-c||", "#ni", "#nw");
    else
      VXlogmod(glp->model, glp->prtfg,
               "\n %6s %8s %8s %6s %6s %18s %18s %14s %14s [%3s,%3s] %12s", "#Fct", "#Iter",
               "#Pinf", "#Dinf", "Ginf2", "PERT-OBJ", "TRUE-OBJ", "||Ax-b||", "||yA-c||", "#ni",
               "#nw", "|Pert|");
  } else if (glp->prtfg & 0x20) {
    VXlogmod(glp->model, glp->prtfg, "\n %6s %8s %8s %6s %6s %6s %16s %16s %16s [%3s,%3s]",
             "#Fct", "#Iter", "#Degit", "SWING", "#Pinf", "#Dinf", "OBJ", "DSTEP(MRAT)",
             "PIVCOE(.)", "#ni", "#nw");
  } else if (glp->prtfg & 0x40) {
    VXlogmod(glp->model, glp->prtfg, "\n %6s %8s %8s %8s %8s %6s %6s %18s %18s %14s [%3s,%3s]",
             "#Fct", "#Iter", "#Degit", "ceps", "reps", "#Pinf", "#Dinf", "OBJROW", "TRUE-OBJ",
             "||Ax-b||", "#ni", "#nw");
  } else if (glp->prtfg & 0x80) {
    VXlogmod(glp->model, glp->prtfg, "\n %6s %8s %8s %8s %8s %6s %6s %18s %18s %14s [%6s,%6s]",
             "#Fct", "#Iter", "#Degit", "ceps", "reps", "#Pinf", "#Dinf",
             dual ? "|cycc|" : "|shift|", "TRUE-OBJ", "||Ax-b||", "#sb", "#sn");
  }
}

// Largest magnitude above machine epsilon of v over n+m entries, and the
// counts of basic and nonbasic entries above it.
double big_entries(const glp_t *glp, const double *v, int *nbasic, int *nnonbasic) {
  double mx = 0.0;
  *nbasic = *nnonbasic = 0;
  if (v == nullptr) return 0.0;
  for (int j = 0; j < glp->n + glp->m; j++) {
    double a = v[j] < 0 ? -v[j] : v[j];
    if (a <= 2.220446049250313e-16) continue;
    if (a > mx) mx = a;
    if (glp->cbas[j] >= 0)
      (*nbasic)++;
    else
      (*nnonbasic)++;
  }
  return mx;
}

void line(glp_t *glp, bool dual) {
  VXmodel *m = glp->model;
  if (m == nullptr) return;
  if (glp->nfct % 31 == 30) header(glp, dual);
  const double t = elapsed(glp);
  if (glp->prtfg == 0) {
    if (!has_callback(glp)) return;
    const double obj = dual ? glp->objsense * glp->tobj2 : glp->tobj;
    char text[256];
    std::snprintf(text, sizeof text, "\n%12g %6.2f %s", glp->iter,
                  100.0 * glp->ndegen / (1.0 + glp->iter), VXS_FormatDou(m, 0, 18, 7, obj));
    size_t len = std::strlen(text);
    std::snprintf(text + len, sizeof text - len, " %s %s %7d %s %4s",
                  VXS_FormatDou(m, 1, 17, 7, dual ? glp->pinfsum : glp->pinfsum2),
                  VXS_FormatDou(m, 2, 17, 7, glp->dinfsum),
                  dual ? (glp->npinf == -1 ? glp->ndinf : glp->npinf) : glp->ndinf,
                  VXS_FormatDou(m, 3, 12, 2, t), dual ? "(D)" : "(P)");
    const char mark = glp_xstat_mark(glp->xstat);
    if (mark != '\0') text[1] = mark;
    VXlogmod(m, user_level(glp), "%s", text);
    return;
  }
  const int tries = glp->tries_base > 0 ? 100 * glp->nfct / glp->tries_base : 0;
  if (glp->prtfg & 0x1) {
    if (dual)
      VXlogmod(m, glp->prtfg, "\nD%6d %8.0f %8d %6d %6d %18.10e %14.6e %14.6e %6d %4d %16llx",
               glp->nfct, glp->iter, glp->nswing_d, glp->npinf, glp->ndinf, glp->dobjval,
               glp->pinfsum, glp->dinfsum, (int)glp->pcolal_cnt, glp->perturb,
               (unsigned long long)glp->bhash);
    else
      VXlogmod(m, glp->prtfg, "\nP%6d %8.0f %8d %6d %18.10e %14.6e %14.6e %16llx", glp->nfct,
               glp->iter, glp->npinf, glp->ndinf, glp->tobj, glp->pinfsum2, glp->dinfsum,
               (unsigned long long)glp->bhash);
  } else if (glp->prtfg & 0x6) {
    const bool sums = (glp->prtfg & 0x2) != 0;
    if (dual)
      VXlogmod(m, glp->prtfg,
               "\nD%6d %8.0f %8d %6d %6d %6d %6d %18.10e %18.10e %14.6e %14.6e [%3d,%3d,%3d] %8.2f %3d",
               glp->nfct, glp->iter, glp->ndegen, tries, glp->ngdinf, glp->npinf, glp->ndinf,
               glp->dpobj, glp->dobjval, sums ? glp->pinfsum : glp->pinfmax,
               sums ? glp->dinfsum : glp->dinfmax, glp->nnoimp, glp->nworse, glp->badnum, t,
               glp->perturb);
    else
      VXlogmod(m, glp->prtfg,
               "\nP%6d %8.0f %8d %6d %6d %6d %6d %18.10e %18.10e %14.6e %14.6e [%3d,%3d,%3d] %8.2f %3d",
               glp->nfct, glp->iter, glp->intvio_mode ? glp->nintvio : glp->ndegen,
               glp->intvio_mode ? glp->ntries : tries, glp->nshift, glp->npinf, glp->ndinf,
               glp->objval, glp->tobj2, glp->pinfsum2, sums ? glp->dinfmax : glp->dinfsum,
               glp->nnoimp, glp->nworse, glp->badnum, t, glp->perturb);
  } else if (glp->prtfg & 0x8) {
    const int unnz = VXI_lu_num_unonz(glp), lnnz = VXI_lu_num_lnonz(glp),
              pnnz = VXI_lu_num_pnonz(glp);
    if (dual)
      VXlogmod(m, glp->prtfg,
               "\nD%6d %8.0f %8d %6d %6d %6d %6d %6d %18.10e %18.10e %14.6e [%3d,%3d,%3d] %8.2f %3d",
               glp->nfct, glp->iter, glp->ngdinf, unnz, lnnz, pnnz, glp->npinf, glp->ndinf,
               glp->dpobj, glp->dobjval, glp->pinfsum, glp->nnoimp, glp->nworse, glp->badnum, t,
               glp->perturb);
    else
      VXlogmod(m, glp->prtfg,
               "\nP%6d %8.0f %8d %6d %6d %6d %6d %6d %18.10e %18.10e %14.6e %14.6e [%3d,%3d,%3d] "
               "%8.2f %3d",
               glp->nfct, glp->iter, glp->ndegen, unnz, lnnz, pnnz, glp->npinf, glp->ndinf,
               glp->objval, glp->tobj2, glp->pinfsum2, glp->dinfmax, glp->nnoimp, glp->nworse,
               glp->badnum, t, glp->perturb);
  } else if (glp->prtfg & 0x10) {
    if (dual)
      VXlogmod(m, glp->prtfg, "\nD%6d %8.0f %8d %6d %6d %18.10e %18.10e %14e %14e [%3d,%3d]",
               glp->nfct, glp->iter, glp->npinf, glp->ndinf, glp->ngdinf, glp->dpobj,
               glp->dobjval, glp->pinfsum, glp->dinfsum, glp->nnoimp, glp->nworse);
    else
      VXlogmod(m, glp->prtfg,
               "\nP%6d %8.0f %8d %6d %6d %18.10e %18.10e %14.6e %14.6e [%3d,%3d] %12e", glp->nfct,
               glp->iter, glp->npinf, glp->ndinf, glp->ngdinf, glp->objval, glp->tobj2,
               glp->pinfsum2, glp->dinfsum, glp->nnoimp, glp->nworse, glp->pertmag);
  } else if (glp->prtfg & 0x20) {
    if (dual)
      VXlogmod(m, glp->prtfg, "\nD%6d %8.0f %8d %6d %6d %6d %16.8e %16.8e %16.8e [%3d,%3d]",
               glp->nfct, glp->iter, glp->ndegen, glp->nswing_d, glp->npinf, glp->ndinf,
               glp->dobjval, glp->dstep, glp->pivcoe, glp->nnoimp, glp->nworse);
    else
      VXlogmod(m, glp->prtfg, "\nP%6d %8.0f %8d %6d %6d %6d %16.8e %16.8e %16.8e[%3d,%3d]",
               glp->nfct, glp->iter, glp->ndegen, glp->nswing_p, glp->npinf, glp->ndinf,
               glp->objval, glp->dstep, glp->pivcoe, glp->nnoimp, glp->nworse);
  } else if (glp->prtfg & 0x40) {
    VXlogmod(m, glp->prtfg,
             "\n%c%6d %8.0f %8d %8.1e %8.1e %6d %6d %18.10e %18.10e %14.6e [%3d,%3d]",
             dual ? 'D' : 'P', glp->nfct, glp->iter, glp->ndegen, glp->ceps, glp->reps,
             glp->npinf, glp->ndinf, glp->objrowv, dual ? glp->dobjval : glp->objval,
             dual ? glp->pinfsum : glp->pinfsum2, glp->nnoimp, glp->nworse);
  } else if (glp->prtfg & 0x80) {
    int nb = 0, nn = 0;
    double big = dual ? big_entries(glp, glp->cycc, &nb, &nn) : big_entries(glp, glp->shift, &nb, &nn);
    if (!dual && glp->shift != nullptr && glp->shiftmask != nullptr) {
      nb = nn = 0;
      for (int j = 0; j < glp->n + glp->m; j++) {
        double a = glp->shift[j] < 0 ? -glp->shift[j] : glp->shift[j];
        if (a <= 2.220446049250313e-16) continue;
        if (glp->shiftmask[j] >= 0)
          nb++;
        else
          nn++;
      }
    }
    VXlogmod(m, glp->prtfg,
             "\n%c%6d %8.0f %8d %8.1e %8.1e %6d %6d %18.10e %18.10e %14.6e [%6d,%6d]",
             dual ? 'D' : 'P', glp->nfct, glp->iter, glp->ndegen, glp->ceps, glp->reps,
             glp->npinf, glp->ndinf, big, glp->objval, glp->pinfsum2, nb, nn);
  }
}

}  // namespace

void dprinfo2h(glp_t *glp) { header(glp, true); }
void pprinfo2h(glp_t *glp) { header(glp, false); }
void dprinfo2(glp_t *glp) { line(glp, true); }
void pprinfo2(glp_t *glp) { line(glp, false); }

void vxi_spx_iter_log(glp_t *glp, char method, int force) {
  if (glp == nullptr || glp->model == nullptr) return;
  const long long it = (long long)glp->iter;
  if (!force && (it <= 0 || it % kLogEvery != 0)) return;
  if (method == 'P')
    pprinfo2(glp);
  else
    dprinfo2(glp);
}

void vxi_exit_msg(glp_t *glp, int lp) {
  if (glp == nullptr || glp->model == nullptr || glp->prtfg == 0) return;
  VXmodel *m = glp->model;
  const int p = glp->prtfg;
  const int lpno = p == 3 ? -99 : lp;
  const char c = glp->mchar;
  switch (glp->xstat) {
    case XSTAT_OPT:
      VXlogmod(m, p, "\n%c%6d %8.0f :*optimal value = %-16.8f, xstat:%d, LP:%d", c, glp->nfct,
               glp->iter, glp->pord == 1 ? glp->dobjval : glp->objval, glp->xstat, lpno);
      break;
    case XSTAT_UNB:
      VXlogmod(m, p, "\n%c%6d %8.0f : model is unbounded, pivj_xray:%d, xstat:%d, LP:%d", c,
               glp->nfct, glp->iter, glp->pivj_xray, glp->xstat, lpno);
      break;
    case XSTAT_INF:
      VXlogmod(m, p, "\n%c%6d %8.0f : model is infeasible, pivi_xray:%d, xstat:%d, LP:%d", c,
               glp->nfct, glp->iter, glp->pivi_xray, glp->xstat, lpno);
      break;
    default:
      VXlogmod(m, p, "\n%c%6d %8.0f : model has not been solved, xstat:%d, LP:%d", c, glp->nfct,
               glp->iter, glp->xstat, lpno);
      break;
  }
  VXlogmod(m, p, "\n%c%6d %8.0f : pinfmax = %.8e, pinfsum ? %.8e (%d), perturb: %d", c, glp->nfct,
           glp->iter, glp->pinfmax, glp->pinfsum, glp->npinf, glp->perturb);
  VXlogmod(m, p, "\n%c%6d %8.0f : dinfmax = %.8e, dinfsum ? %.8e (%d), perturb: %d", c, glp->nfct,
           glp->iter, glp->dinfmax, glp->dinfsum, glp->ndinf, glp->perturb);
  if (glp->perturb != 0)
    VXlogmod(m, p, "\n%c%6d %8.0f : **WARNING: perturb is still on", c, glp->nfct, glp->iter);
}
