// The solver checkpoint.
#include "clib/simplex/checkpoint.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "clib/base/alloc.h"
#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/nlp/cal_objective.h"
#include "clib/simplex/ctrlc.h"
#include "clib/simplex/splex_pam.h"
#include "varno/params.h"

// State the checkpoint keeps per model: the processor time of the last
// progress call, the MIP-in-progress mark and the candidate buffer of the
// solution-insertion callback (with its length). Hangs on the model record
// and is released with it.
struct cp_state_t {
  lt_time_t last_cb{0, 0};
  int mip_in_progress = 0;
  double *cand = nullptr;
  int cand_n = 0;
};

namespace {

// The model's checkpoint state, created on first use. Callers serialize
// checkpoint calls on one model. Returns NULL only when memory runs out.
cp_state_t *state_of(const VXmodel *model) {
  VXmodel *m = const_cast<VXmodel *>(model);
  if (m->cp_state == nullptr) m->cp_state = new (std::nothrow) cp_state_t{};
  return m->cp_state;
}

double seconds_between(const lt_time_t &later, const lt_time_t &earlier) {
  lt_time_t d = lt_diff_time(&later, &earlier);
  return lt_get_dsec(d);
}

bool time_reached(lt_time_t start, double tlim) {
  if (!(tlim >= 0)) return false;  // negative or NaN: no limit
  lt_time_t now = lt_get_cputime();
  return seconds_between(now, start) >= tlim;
}

double callback_freq(const VXmodel *model) {
  if (model->splex_pam != nullptr) return model->splex_pam->callbackfreq;
  return 0.5;
}

int allow_break(const VXmodel *model) {
  if (model->splex_pam != nullptr) return model->splex_pam->allowbreak;
  return 1;
}

// Runs the progress callback and the second progress function; returns the
// stop value (0 or -|r|).
int progress_call(VXmodel *model, cp_state_t *st, int location, bool full) {
  int stop = 0;
  model->cb_loc = model->copy_kind;
  if (model->cb_progress != nullptr) {
    int r = model->cb_progress(model, location, model->cb_progress_data);
    if (r != 0) stop = -std::abs(r);
  }
  if (full) {
    VXmodel *owner = model->parent;
    if (owner != nullptr) {
      if (owner->cb_progress2 != nullptr)
        owner->cb_progress2(owner, location, owner->cb_progress_data);
    } else if (model->cb_progress2 != nullptr) {
      model->cb_progress2(model, location, model->cb_progress_data);
    }
  }
  model->cb_loc = 0;
  st->last_cb = lt_get_cputime2();
  return stop;
}

double incumbent_bound(const VXmodel *model) {
  if (model->mipsol != nullptr && model->mipsol->MIPstatus == 5)
    return model->obj_sense * model->mipsol->mip_obj;
  return 1e30;
}

void poll_objective(VXmodel *model) {
  vxi_ins_obj_cb_t cb = reinterpret_cast<vxi_ins_obj_cb_t>(model->cb_mip_ins_obj);
  if (cb == nullptr) return;
  double bound = incumbent_bound(model);
  double obj = 0.0, aux = 0.0;
  if (cb(model, model->cb_mip_ins_obj_data, &obj, &aux) != 0 && model->mipsol != nullptr &&
      bound > model->obj_sense * obj) {
    model->mipsol->trail_d1 = obj;
    model->mipsol->trail_i = 5;
    model->mipsol->trail_d2 = aux;
  }
}

void poll_solution(VXmodel *model, cp_state_t *st) {
  vxi_ins_sol_cb_t cb = reinterpret_cast<vxi_ins_sol_cb_t>(model->cb_mip_ins_sol);
  if (cb == nullptr) return;
  double bound = incumbent_bound(model);
  int n = model->n_vars;
  if (st->cand == nullptr || st->cand_n != n) {
    std::free(st->cand);
    st->cand = nullptr;
    st->cand_n = 0;
    if (n > 0 && DoubleCalloc(&st->cand, n, "clib/simplex/common.c", 1973) != 0) return;
    st->cand_n = n;
  }
  if (cb(model, model->cb_mip_ins_sol_data, st->cand, bound) == 0) return;
  int err = 0;
  double obj = VXcalObjective(model, st->cand, &err);
  double tol = 1e-6;
  VXgetModelDouParameter(model, VX_DPARAM_MIP_INTTOL, &tol);
  if (model->var_type != nullptr) {
    for (int j = 0; j < n; j++) {
      char t = model->var_type[j];
      if (t != 'B' && t != 'I') continue;
      double v = st->cand[j];
      if (std::fabs(v - std::floor(v + 0.5)) > tol) return;
    }
  }
  if (model->mipsol == nullptr || n <= 0 || model->mipsol->x == nullptr) return;
  if (bound > model->obj_sense * obj) {
    for (int j = 0; j < n; j++) model->mipsol->x[j] = st->cand[j];
    model->mipsol->mip_obj = obj;
    model->mipsol->MIPstatus = 5;
  }
}

}  // namespace

void vxi_set_mip_in_progress(VXmodel *model, int on) {
  if (model == nullptr) return;
  cp_state_t *st = state_of(model);
  if (st != nullptr) st->mip_in_progress = on ? 1 : 0;
}

int vxi_mip_in_progress(const VXmodel *model) {
  return (model != nullptr && model->cp_state != nullptr) ? model->cp_state->mip_in_progress : 0;
}

lt_time_t vxi_last_callback_time(const VXmodel *model) {
  return (model != nullptr && model->cp_state != nullptr) ? model->cp_state->last_cb
                                                          : lt_time_t{0, 0};
}

void vxi_checkpoint_release(VXmodel *model) {
  if (model == nullptr || model->cp_state == nullptr) return;
  std::free(model->cp_state->cand);
  delete model->cp_state;
  model->cp_state = nullptr;
}

int timelapsed(VXmodel *model, lt_time_t start, int location, int force, double tlim) {
  if (model == nullptr) return time_reached(start, tlim) ? 1 : 0;
  cp_state_t fallback;  // used only when the state cannot be allocated
  cp_state_t *st = state_of(model);
  if (st == nullptr) st = &fallback;
  bool reached = time_reached(start, tlim);
  int stop = 0;
  double f = callback_freq(model);
  lt_time_t now2 = lt_get_cputime2();
  double d = seconds_between(now2, st->last_cb);
  bool mip = st->mip_in_progress != 0;
  bool due = force != 0 || (f >= 0 && d >= f);
  bool insertion = false;
  if (due) {
    if (!(location == VXI_LOC_OUTSIDE_LOOP && mip)) {
      stop = progress_call(model, st, location, true);
      if (stop != 0) reached = false;  // the callback's stop wins
    }
    insertion = mip;
  } else if (f >= 0) {
    insertion = mip;
  }
  if (insertion) {
    poll_objective(model);
    poll_solution(model, st);
  }
  if (reached) return 1;
  if (stop != 0) return stop;
  if (allow_break(model) == 0) return 0;
  int flag = VXcheckctrlc();
  if (flag != 0) {
    VXresetctrlc();
    return -std::abs(flag);
  }
  return 0;
}

int timelapsed0(VXmodel *model, lt_time_t start, int location, int force, double tlim) {
  if (model == nullptr) return time_reached(start, tlim) ? 1 : 0;
  cp_state_t fallback;  // used only when the state cannot be allocated
  cp_state_t *st = state_of(model);
  if (st == nullptr) st = &fallback;
  bool reached = time_reached(start, tlim);
  int stop = 0;
  double f = callback_freq(model);
  double d = seconds_between(lt_get_cputime2(), st->last_cb);
  bool due = force != 0 || (f >= 0 && d >= f);
  if (due && model->cb_progress != nullptr &&
      !(location == VXI_LOC_OUTSIDE_LOOP && st->mip_in_progress)) {
    stop = progress_call(model, st, location, false);
    if (stop != 0) reached = false;
  }
  if (reached) return 1;
  if (stop != 0) return stop;
  if (allow_break(model) == 0) return 0;
  int flag = VXcheckctrlc();
  if (flag != 0) {
    VXresetctrlc();
    return -std::abs(flag);
  }
  return 0;
}
