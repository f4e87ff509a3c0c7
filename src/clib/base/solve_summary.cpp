// Continuous-solve summary table.
#include "clib/base/solve_summary.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "clib/base/model.h"
#include "clib/base/stats.h"
#include "varno.h"

namespace {

// Hands one formatted line of at most 255 characters to the log function.
void put_line(VXmodel *m, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
void put_line(VXmodel *m, const char *fmt, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (m->logfunc != nullptr) m->logfunc(m, buf, m->logfunc_data);
}

}  // namespace

int VXI_DispSolStatsLP(pVXmodel model) {
  if (model == nullptr) return 0;
  int level = 0;
  VXI_get_base_printlevel(model, &level);
  if (level <= 0 || model->logfunc == nullptr) return 0;

  int pstat = 12, dstat = 12, bstat = 12, mstat = 12;
  double pobj = 12345600.0, dobj = -12345600.0, pinf = 12345678900.0, dinf = 12345678900.0;
  double to_best = 1e30;
  int elapsed = 0, sim = 0, bar = 0, nlp = 0, method = 0;
  int total = 0, ok = 0, stable = 0;
  bool failed = false;

  int r1 = VXgetInfo(model, 21502, &total);
  int r2 = VXgetInfo(model, 21500, &ok);
  int r3 = VXgetInfo(model, 21501, &stable);
  // The refactorization counts are not kept by every solve; their absence
  // only zeroes the shares and is not reported as a retrieval error.
  const bool lu_ok = r1 == 0 && r2 == 0 && r3 == 0;
  double ok_share = 0.0, stable_share = 0.0;
  if (lu_ok && total > 0) {
    ok_share = 100.0 * ok / total;
    stable_share = 100.0 * stable / total;
  }
  if (!lu_ok) total = ok = stable = 0;

  auto q = [&](int item, void *out) {
    if (VXgetInfo(model, item, out) != 0) failed = true;
  };
  q(VX_IINFO_ELAPSED_TIME, &elapsed);
  q(VX_IINFO_SIM_ITER, &sim);
  q(VX_IINFO_BAR_ITER, &bar);
  q(VX_IINFO_NLP_ITER, &nlp);
  q(VX_IINFO_METHOD, &method);
  q(VX_DINFO_PINFEAS, &pinf);
  q(VX_DINFO_DINFEAS, &dinf);
  q(VX_DINFO_POBJ, &pobj);
  q(VX_DINFO_DOBJ, &dobj);
  q(VX_IINFO_BASIC_STATUS, &bstat);
  q(VX_IINFO_PRIMAL_STATUS, &pstat);
  q(VX_IINFO_DUAL_STATUS, &dstat);
  q(VX_IINFO_MODEL_STATUS, &mstat);
  q(11245, &to_best);

  put_line(model, "\n");
  put_line(model, "\nUsed Method        = %d ", method);
  put_line(model, "\nUsed Time          = %u ", static_cast<unsigned>(elapsed));
  if (to_best < 1e30)
    put_line(model, "\nTime to Best       = %.2f (%.2f%%)", to_best,
             100.0 * to_best / (elapsed + 0.001));
  put_line(model, "\nRefactors (ok,stb) = %u (%.2f,%.2f) ", static_cast<unsigned>(total), ok_share,
           stable_share);
  put_line(model, "\nSimplex   Iters    = %u ", static_cast<unsigned>(sim));
  put_line(model, "\nBarrier   Iters    = %u ", static_cast<unsigned>(bar));
  put_line(model, "\nNonlinear Iters    = %u ", static_cast<unsigned>(nlp));
  put_line(model, "\nPrimal Status      = %u ", static_cast<unsigned>(pstat));
  put_line(model, "\nDual   Status      = %u ", static_cast<unsigned>(dstat));
  put_line(model, "\nBasis  Status      = %u ", static_cast<unsigned>(bstat));
  put_line(model, "\nPrimal Objective   = %.22g ", pobj);
  put_line(model, "\nDual   Objective   = %.22g ", dobj);
  put_line(model, "\nDuality Gap        = %e ", std::fabs(pobj - dobj));
  put_line(model, "\nPrimal Infeas      = %e ", pinf);
  put_line(model, "\nDual   Infeas      = %e ", dinf);
  put_line(model, "\n\n");
  switch (mstat) {
    case 1: put_line(model, "\nSolution is optimal.\n"); break;
    case 2: put_line(model, "\nBasic solution is optimal.\n"); break;
    case 3: put_line(model, "\nModel is infeasible.\n"); break;
    case 4: put_line(model, "\nModel is unbounded.\n"); break;
    case 5: put_line(model, "\nSolution is feasible.\n"); break;
    case 6: put_line(model, "\nModel is infeasible or unbounded.\n"); break;
    case 8: put_line(model, "\nSolution is locally optimal.\n"); break;
    case 9: put_line(model, "\nModel is locally infeasible.\n"); break;
    case 10: put_line(model, "\nStopped at cutoff objective.\n"); break;
    default: put_line(model, "\nModel status is unknown (%d).\n", mstat); break;
  }
  if (failed) put_line(model, "\nError in retrieving solution stats.\n");
  return 0;
}
