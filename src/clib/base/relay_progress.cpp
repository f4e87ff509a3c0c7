// Progress table of an outside solve and the progress log that the
// bindings print in this library's style while an outside solver runs.
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "clib/base/model.h"
#include "clib/base/relay.h"
#include "clib/base/sol_records.h"

namespace {

// Process-wide print level of the progress log, fixed on first use.
std::atomic<int> g_banner_level{-1};

int model_int(pVXmodel m, int id, int dflt) {
  int v = dflt;
  return VXgetModelIntParameter(m, id, &v) == 0 ? v : dflt;
}

}  // namespace

int VXgetQuickbackAllInfo(pVXmodel model, int location, vxi_progress_t *t) {
  if (model == nullptr || t == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const double sense = model->obj_sense == -1 ? -1.0 : 1.0;
  static const int order[] = {VX_DINFO_CUR_ITER,       VX_DINFO_CUR_TIME,
                              VX_IINFO_CUR_STATUS,      VX_DINFO_CUR_OBJ,
                              VX_DINFO_SUB_OBJ,         VX_DINFO_CUR_BEST_BOUND,
                              VX_DINFO_SUB_PINF,        VX_IINFO_CUR_LP_COUNT,
                              VX_IINFO_CUR_BRANCH_COUNT, VX_IINFO_CUR_ACTIVE_COUNT,
                              VX_IINFO_CUR_NLP_COUNT,   VX_IINFO_CUR_MIP_COUNT,
                              VX_IINFO_CUR_CUT_COUNT};
  for (int id : order) {
    double d = 0;
    int i = 0;
    const bool dbl = id == VX_DINFO_CUR_ITER || id == VX_DINFO_CUR_TIME ||
                     id == VX_DINFO_CUR_OBJ || id == VX_DINFO_SUB_OBJ ||
                     id == VX_DINFO_CUR_BEST_BOUND || id == VX_DINFO_SUB_PINF;
    const int rc = VXgetQuickbackInfo(model, location, id, dbl ? static_cast<void *>(&d)
                                                               : static_cast<void *>(&i));
    // Result slots: 11700, 11701, 11702, then 11704 to 11713.
    const int slot = id <= VX_DINFO_CUR_OBJ ? id - VX_DINFO_SUB_OBJ : id - VX_DINFO_SUB_OBJ - 1;
    t->rc[slot] = rc;
    if (rc != 0) {
      i = -rc;
      d = -rc;
      if (id == VX_DINFO_CUR_OBJ || id == VX_DINFO_SUB_OBJ) d = sense * 1e30;
      if (id == VX_DINFO_CUR_BEST_BOUND) d = -sense * 1e30;
      if (id == VX_DINFO_SUB_PINF) d = 1e30;
    }
    switch (id) {
      case VX_DINFO_SUB_OBJ: t->sub_obj = d; break;
      case VX_DINFO_SUB_PINF: t->sub_pinf = d; break;
      case VX_DINFO_CUR_OBJ: t->cur_obj = d; break;
      case VX_DINFO_CUR_BEST_BOUND: t->best_bound = d; break;
      case VX_IINFO_CUR_STATUS: t->status = i; break;
      case VX_IINFO_CUR_LP_COUNT: t->lp_count = i; break;
      case VX_IINFO_CUR_BRANCH_COUNT: t->branch_count = i; break;
      case VX_IINFO_CUR_ACTIVE_COUNT: t->active_count = (rc == 0 && i < 1) ? 1 : i; break;
      case VX_IINFO_CUR_NLP_COUNT: t->nlp_count = i; break;
      case VX_IINFO_CUR_MIP_COUNT: t->mip_count = i; break;
      case VX_IINFO_CUR_CUT_COUNT: t->cut_count = i; break;
      case VX_DINFO_CUR_ITER: t->iter_d = d; break;
      case VX_DINFO_CUR_TIME: t->time = d; break;
      default: break;
    }
  }
  t->iter = t->iter_d > 2147483647.0 ? 2147483647 : static_cast<int>(t->iter_d);
  return 0;
}

void relay_print_banner_as_varno(pVXmodel model, vxi_progress_t *t, const char *tag, int worker) {
  if (model == nullptr || t == nullptr || t->header_period < 0) return;
  int lvl = g_banner_level.load();
  if (lvl < 0) {
    int first = model_int(model, VX_IPARAM_LP_PRINTLEVEL, 0);
    const int mip = model_int(model, VX_IPARAM_MIP_PRINTLEVEL, 0);
    if (mip > first) first = mip;
    if (model_int(model, VX_IPARAM_XSOLVER_LOG_LEVEL, 0) == 0 && first < 2) first = 2;
    int expected = -1;
    g_banner_level.compare_exchange_strong(expected, first);
    lvl = g_banner_level.load();
  }
  if (lvl == 0) return;
  char tagbuf[32];
  if (tag == nullptr) {
    std::snprintf(tagbuf, sizeof tagbuf, "X%02d", worker);
    tag = tagbuf;
  }
  VXgetQuickbackAllInfo(model, VXLOC_MIP, t);
  if (model->sol == nullptr) return;
  const lt_time_t now = lt_get_cputime();
  const double secs = lt_get_hsec(lt_diff_time(&now, &model->sol->t_start)) / 100.0;
  const bool due = tag != tagbuf || secs > t->last_sec + t->print_interval;
  char line[512];
  auto header_due = [&] {
    // A period of 0 (a block an outside library left unset) repeats no header.
    return t->line_count < 0 ||
           (t->line_count > 0 && t->header_period > 0 && t->line_count % t->header_period == 0);
  };
  auto bump_header = [&] { t->line_count = t->line_count < 0 ? 0 : t->line_count + 1; };
  if (t->mip_mode) {
    const double best = t->best_bound, ip = t->cur_obj;
    double gap = std::fabs(best - ip);
    const double den = std::fmax(std::fabs(best), std::fabs(ip));
    if (den > 1) gap /= den;
    gap *= 100.0;
    if (header_due() && t->mip_print >= 1) {
      if (t->mip_print > 4)
        std::snprintf(line, sizeof line, "\n\n %8s %6s %8s  %14s  %14s %8s  %6s  %4s  %6s  %s %s\n",
                      "#BRANCHs", "#NODEs", "#LPs", "BEST BOUND", "BEST  IP", "RGAP(%)", "IT/LP",
                      "FRAC", "TIME", "", "");
      else
        std::snprintf(line, sizeof line, "\n\n %8s %6s %8s  %14s  %14s %8s  %6s  %s %s\n",
                      "#BRANCHs", "#NODEs", "#LPs", "BEST BOUND", "BEST  IP", "RGAP(%)", "TIME",
                      "", "");
      VXlogmod(model, 1, "%s", line);
      bump_header();
    }
    if (!due) return;
    if (t->mip_print < 5) {
      std::snprintf(line, sizeof line, "\n %8u %6u %8u  %14e  %14e %8g  %6.1f  %s %s",
                    static_cast<unsigned>(t->branch_count), static_cast<unsigned>(t->active_count),
                    static_cast<unsigned>(t->lp_count), best, ip, gap, secs, tag, "");
    } else {
      char itlp[32];
      const int rc_iter = t->rc[VX_DINFO_CUR_ITER - VX_DINFO_SUB_OBJ - 1];
      if (t->branch_count > 0 && rc_iter == 0)
        std::snprintf(itlp, sizeof itlp, "%6g", std::ceil(t->iter_d / t->branch_count));
      else
        std::snprintf(itlp, sizeof itlp, "%6s", " ");
      std::snprintf(line, sizeof line, "\n %8u %6u %8u  %14e  %14e %8g  %6s  %4s  %6.1f  %s %s",
                    static_cast<unsigned>(t->branch_count), static_cast<unsigned>(t->active_count),
                    static_cast<unsigned>(t->lp_count), best, ip, gap, itlp, " ", secs, tag, "");
    }
  } else {
    if (header_due()) {
      if (t->lp_print < 1) return;
      std::snprintf(line, sizeof line, "\n\n %8s %14s  %14s  %6s   %s\n", "Iter", "Objective",
                    "Infeas", "TIME", "");
      VXlogmod(model, 1, "%s", line);
      bump_header();
    }
    if (!due || t->lp_print < 1) return;
    std::snprintf(line, sizeof line, "\n %8g %14e  %14e  %6.1f   %s", t->iter_d, t->cur_obj,
                  t->sub_pinf, secs, tag);
  }
  if (model->logfunc != nullptr) model->logfunc(model, line, model->logfunc_data);
  t->line_count++;
  t->last_iter = t->iter;
  t->last_sec = static_cast<int>(secs);
}
