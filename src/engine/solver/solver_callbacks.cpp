// Callbacks registered on the engine's solver-library models.  Progress
// callbacks gather the solver's counts into the status block on the master
// thread only, report to the host and answer with a stop request when the
// host or the concurrent race asks for one.
#include "engine/solver/solver_callbacks.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

#ifdef _OPENMP
#include <omp.h>
#endif

#include "engine/solver/solver_env.h"
#include "engine/solver/solver_status.h"
#include "engine/solver/varno_calls.h"
#include "engine/tka_format.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"
#include "varno.h"

namespace {
// Callback locations of the solver library.
constexpr int kLocGenStart = 7, kLocGenRun = 8, kLocGenEnd = 9, kLocMultistart = 13;
constexpr int kLocSpGenStart = 17, kLocSpGenRun = 18, kLocSpGenEnd = 19;
constexpr int kLocWaitSeeStart = 22, kLocWaitSeeEnd = 23, kLocBenchStart = 24,
              kLocBenchEnd = 25;
// Generation statistics of the library (callback information items).
constexpr int32_t kGenPercent = 11800, kGenNonzTotal = 11801, kGenNonzNl = 11802,
                  kGenVarNl = 11804;
constexpr int32_t kStocNumScenarios = 13221;
constexpr double kNotAvailable = 1e307;

tka_type *state_of(void *user) { return static_cast<tka_type *>(user); }

int64_t handle_of(struct VXmodel *m) { return reinterpret_cast<int64_t>(m); }

bool query_i(int64_t *m, int32_t loc, int32_t item, int32_t *out) {
  int32_t v = 0;
  if (_FVXGETPROGRESSINFOSAFEI(m, &loc, &item, &v) != 0) return false;
  *out = v;
  return true;
}

bool query_d(int64_t *m, int32_t loc, int32_t item, double *out) {
  double v = 0;
  if (_FVXGETPROGRESSINFOSAFED(m, &loc, &item, &v) != 0) return false;
  *out = v;
  return true;
}

bool info_i(int64_t *m, int32_t item, int32_t *out) {
  int32_t v = 0;
  if (_FVXGETINFOI(m, &item, &v) != 0) return false;
  *out = v;
  return true;
}

void keep_larger(int32_t &slot, int32_t value) { slot = std::max(slot, value); }

void sp_generation_line(tka_type *l, const char *text) {
  if (l->lgtrac <= 0) return;
  tka_puts(l, &l->lterm, (std::string(" ") + text).c_str());
  printb_();
}

// Stop answer of a progress callback, with the interrupt message.
int stop_answer(tka_type *l) {
  int result = l->nparallelint > 0 ? -1 : -l->nstatus[6];
  if (result != 0) {
    lsbpost_(l, " Interrupting in callback ...");
    if (l->ninterrupt <= 0) l->ninterrupt = 1;
  }
  return result;
}
}  // namespace

int32_t callbackthreadnum_() {
#ifdef _OPENMP
  return omp_get_thread_num();
#else
  return 0;
#endif
}

int teskcallbacksolve_(struct VXmodel *model, int nloc, void *user) {
  tka_type *l = state_of(user);
  if (callbackthreadnum_() != 0) return stop_answer(l);
  int64_t m = handle_of(model);
  l->nstatus[3] = l->nsolverclass;
  l->nstatus[15] = l->nmodelclass;
  int32_t v = 0;
  if (query_i(&m, nloc, VX_IINFO_CUR_STATUS, &v)) l->nfeasg = l->nstatus[1] = v;
  if (query_i(&m, nloc, VX_IINFO_CUR_ITER, &v)) keep_larger(l->nstatus[4], v);
  query_d(&m, nloc, VX_DINFO_SUB_PINF, &l->dstatus[1]);
  if (l->nobj != 0) query_d(&m, nloc, VX_DINFO_SUB_OBJ, &l->dstatus[2]);
  const int32_t cls = l->nsolverclass;
  if (cls == 5) {
    if (info_i(&m, VX_IINFO_IIS_LPCOUNT, &v)) keep_larger(l->nstatus[5], v);
    info_i(&l->lapimod, VX_IINFO_IIS_ACT_NODE, &l->nstatus[12]);
    query_d(&m, nloc, VX_DINFO_CUR_BEST_BOUND, &l->dstatus[3]);
    query_d(&m, nloc, VX_DINFO_CUR_OBJ, &l->dstatus[4]);
  } else if (cls == 1 || cls == 2 || cls == 3 || cls == 7) {
    if (query_i(&m, nloc, VX_IINFO_CUR_BRANCH_COUNT, &v)) keep_larger(l->nstatus[5], v);
    if (!tka_true(l->lsolvingsideproblem)) {
      if (cls != 2 || nloc == kLocMultistart) query_d(&m, nloc, VX_DINFO_CUR_OBJ, &l->dstatus[4]);
      query_d(&m, nloc, VX_DINFO_CUR_BEST_BOUND, &l->dstatus[3]);
    }
    query_i(&m, nloc, VX_IINFO_CUR_ACTIVE_COUNT, &l->nstatus[12]);
  } else {
    l->nstatus[5] = l->nstatus[12] = -1;
    l->dstatus[3] = l->dstatus[4] = kNotAvailable;
  }
  if (l->nstatus[2] == 1 && l->nmodelclass > 0) l->dstatus[2] = l->dstatus[4];
  if (l->nstages >= 0) {
    if (nloc == kLocSpGenRun) {
      info_i(&m, VX_IINFO_NUM_VARS, &v);
      lsbupdt_();
    } else if (nloc == kLocSpGenStart) {
      sp_generation_line(l, " SP GENERATION START");
    } else if (nloc == kLocSpGenEnd) {
      sp_generation_line(l, " SP GENERATION END");
      lsbremv_();
      setpane0lock2_(l, "Solving ...");
    }
  }
  switch (nloc) {
    case kLocWaitSeeStart:
    case kLocBenchStart:
      l->lsolvingsideproblem = TKA_TRUE;
      lsbremv_();
      lsbpost_(l, nloc == kLocWaitSeeStart ? " Running wait-and-see solver ..."
                                           : " Running benchmark solver ...");
      break;
    case kLocWaitSeeEnd:
    case kLocBenchEnd:
      l->lsolvingsideproblem = TKA_FALSE;
      lsbremv_();
      break;
    default:
      break;
  }
  if (l->nstatus[1] < 1 || l->nstatus[1] > 14) l->nstatus[1] = 12;
  logical32 force = TKA_FALSE;
  nwatsup_(l, &force);
  return stop_answer(l);
}

int teskcallbackgen_(struct VXmodel *model, int nloc, void *user) {
  tka_type *l = state_of(user);
  int64_t m = handle_of(model);
  if (m != l->lapimod && l->nstages == -1) {
    windoz_();
    return -l->nstatus[6];
  }
  int32_t loc = nloc, item = 0, v = 0;
  double d = 0;
  item = kGenNonzTotal;
  if (_FVXGETCALLBACKINFOI(&m, &loc, &item, &v) == 0)
    l->nstatus[7] = std::max(v - l->ndummyrow, 0);
  item = kGenNonzNl;
  if (_FVXGETCALLBACKINFOI(&m, &loc, &item, &v) == 0) l->nstatus[8] = v;
  item = kGenVarNl;
  if (_FVXGETCALLBACKINFOI(&m, &loc, &item, &v) == 0) l->nstatus[10] = v;
  item = kGenPercent;
  if (_FVXGETCALLBACKINFOD(&m, &loc, &item, &d) == 0) l->dstatus[5] = d;
  l->nstatus[9] = l->nnl;
  if (query_i(&m, nloc, VX_IINFO_CUR_STATUS, &v)) l->nstatus[1] = l->nfeasg = v;
  query_i(&m, nloc, VX_IINFO_CUR_ACTIVE_COUNT, &l->nstatus[12]);
  lsbupdt_();  // the percentage, for a windowed front end
  if (l->nstages >= 0)
    l->nstatus[11] = 2;
  else
    l->nstatus[11] = nloc == kLocGenStart ? 1 : nloc == kLocGenRun ? 2 : nloc == kLocGenEnd ? 3 : 0;
  watsupgen_(&l->ndlldataaddr, &l->nstatus[1], &l->dstatus[1]);
  if (l->nstages >= 0) {
    if (nloc == kLocSpGenRun) {
      info_i(&m, VX_IINFO_NUM_VARS, &v);
      lsbupdt_();
    } else if (nloc == kLocSpGenStart) {
      sp_generation_line(l, " SP GENERATION START");
      int32_t scenario = 0;
      item = kStocNumScenarios;
      _FVXGETSTOCDINFO(&m, &item, &scenario, &d);
      info_i(&m, VX_IINFO_NUM_VARS, &v);
    } else if (nloc == kLocSpGenEnd) {
      sp_generation_line(l, " SP GENERATION END");
      lsbremv_();
    }
  }
  int result = -l->nstatus[6];
  l->nstatus[11] = 0;
  return result;
}

int teskcallbacksimple_(struct VXmodel *, int, void *user) {
  windoz_();
  return state_of(user)->ninterrupt;
}

int teskcallbacksimple2_(struct VXmodel *, int, void *user) {
  windoz_();
  return -state_of(user)->nparallelint;
}

int teskcallbackinterrupt_(struct VXmodel *, int, void *user) {
  windoz_();
  tka_type *l = state_of(user);
  if ((l->ninterrupt & 1) != 0) return -1;
  int32_t flag = 0;
  userinterrupt_(&l->ndlldataaddr, &flag);
  if (flag > 0) {
    l->ninterrupt = 1;
    return -1;
  }
  return 0;
}

namespace {
const char *const kStatusNames[] = {"UNKNOWN",  "OPTIMAL",  "BASIC_OPT",  "INFEASIBLE", "UNBOUNDED",
                                    "FEASIBLE", "INFORUNB", "NEAR_OPT",   "LOCAL_OPT",  "LCL_INFEAS",
                                    "CUTOFF",   "NUM_ERR",  "UNKNOWN",    "UNLOADED",   "LOADED"};

std::string status_name(int32_t s) {
  std::string name = s >= 0 && s <= 14 ? kStatusNames[s] : "UNKNOWN";
  return std::string(10 - std::min<size_t>(name.size(), 10), ' ') + name;
}

// General 12.3: three significant digits, fixed from 0.1 below 1000.
std::string g123(double v) { return tka_fmt_g(v, 12, 3); }

int32_t time_of_day_hundredths() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  int32_t hundredths = int32_t((ms % 1000) / 10);
  return ((tm.tm_hour * 60 + tm.tm_min) * 60 + tm.tm_sec) * 100 + hundredths;
}
}  // namespace

void trace_line_(tka_type *l, logical32 *lforce) {
  if (l->ipterseo >= 2 || l->nstatus[4] == 0 || !tka_true(l->lsolverrunning)) return;
  const int32_t now = time_of_day_hundredths();
  const bool force = tka_true(*lforce);
  if (!((force && !tka_true(l->lastforced)) || now - l->nlastdisp >= 1000 || now < l->nlastdisp))
    return;
  l->nlastdisp = now;
  const int32_t cls = l->nsolverclass;
  if (l->iterloglines >= 22) {
    blankl_(l, &l->lterm, 1);
    const char *head = cls == 4   ? "      Iters     Status     Objective        Suminf"
                       : cls == 5 ? "      Iters     Objective        Suminf"
                                  : "      Iters   Steps  Active     Status     Objective         Bound";
    tka_puts(l, &l->lterm, head);
    l->iterloglines = 1;
  }
  std::string line = " " + tka_fmt_int(l->nstatus[4], 10);
  if (cls == 4) {
    line += " " + status_name(l->nstatus[1]) + "  " + g123(l->dstatus[2]) + "  " +
            g123(l->dstatus[1]);
  } else if (cls == 5) {
    line += "  " + g123(l->dstatus[2]) + "  " + g123(l->dstatus[1]);
  } else {
    line += tka_fmt_int(int64_t(l->nstatus[5]) + 1, 8) + tka_fmt_int(l->nstatus[12], 8) + " " +
            status_name(l->nstatus[1]) + "  " + g123(l->dstatus[4]) + "  " + g123(l->dstatus[3]);
  }
  tka_puts(l, &l->lterm, line.c_str());
  ++l->iterloglines;
  if (force) {
    blankl_(l, &l->lterm, 1);
    l->lastforced = TKA_TRUE;
  }
}
