// The solver checkpoint: time limit, progress callback, interrupt flag and
// the interrupt-signal handler.
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include <signal.h>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/checkpoint.h"
#include "clib/simplex/ctrlc.h"
#include "clib/simplex/splex_pam.h"
#include "varno.h"

namespace {

struct CbState {
  int calls = 0;
  int result = 0;
  int last_loc = -1;
  int marker_seen = 99;
};

int progress(pVXmodel model, int loc, void *data) {
  CbState *s = static_cast<CbState *>(data);
  s->calls++;
  s->last_loc = loc;
  s->marker_seen = model->cb_loc;
  return s->result;
}

class CheckpointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnvProdCodeMask(&err, 0x80000);
    ASSERT_NE(env_, nullptr);
    model_ = VXcreateModel(env_, &err);
    ASSERT_NE(model_, nullptr);
    VXrestorectrlc();
  }
  void TearDown() override {
    VXrestorectrlc();
    vxi_checkpoint_release(model_);
    VXdeleteModel(&model_);
    VXdeleteEnv(&env_);
  }
  void Track(int result, double freq) {
    state_.result = result;
    model_->cb_progress = progress;
    model_->cb_progress_data = &state_;
    model_->splex_pam->callbackfreq = freq;
  }
  pVXenv env_ = nullptr;
  pVXmodel model_ = nullptr;
  CbState state_;
};

TEST_F(CheckpointTest, TimeLimit) {
  lt_time_t start = lt_get_cputime();
  EXPECT_EQ(timelapsed(model_, start, 0, 0, 0.0), 1);   // limit 0: reached at once
  EXPECT_EQ(timelapsed(model_, start, 0, 0, -1.0), 0);  // no limit
  EXPECT_EQ(timelapsed(model_, start, 0, 0, 1e6), 0);
  lt_time_t old = start;
  old.sec -= 100;
  EXPECT_EQ(timelapsed(model_, old, 1, 0, 50.0), 1);
  EXPECT_EQ(timelapsed(nullptr, old, 1, 0, 50.0), 1);
}

TEST_F(CheckpointTest, ProgressCallbackStopsTheSolve) {
  struct {
    int cb;
    int want;
  } cases[] = {{3, -3}, {-2, -2}, {0, 0}};
  lt_time_t start = lt_get_cputime();
  for (auto &c : cases) {
    Track(c.cb, 0.0);  // frequency 0: every call runs the callback
    int before = state_.calls;
    EXPECT_EQ(timelapsed(model_, start, 1, 0, -1.0), c.want) << c.cb;
    EXPECT_EQ(state_.calls, before + 1);
    EXPECT_EQ(state_.last_loc, 1);
    EXPECT_EQ(state_.marker_seen, model_->copy_kind);
    EXPECT_EQ(model_->cb_loc, 0);
  }
  // The callback's stop wins over a reached time limit.
  Track(5, 0.0);
  EXPECT_EQ(timelapsed(model_, start, 0, 0, 0.0), -5);
  Track(0, 0.0);
  EXPECT_EQ(timelapsed(model_, start, 0, 0, 0.0), 1);
}

TEST_F(CheckpointTest, CallbackFrequencyAndForce) {
  lt_time_t start = lt_get_cputime();
  Track(0, 1e6);
  timelapsed(model_, start, 0, 1, -1.0);  // forced: stamps the last-callback time
  int calls = state_.calls;
  for (int k = 0; k < 5; k++) timelapsed(model_, start, 0, 0, -1.0);
  EXPECT_EQ(state_.calls, calls);  // interval not passed
  timelapsed(model_, start, 0, 1, -1.0);
  EXPECT_EQ(state_.calls, calls + 1);
  Track(0, -1.0);  // negative frequency: only forced calls
  timelapsed(model_, start, 0, 0, -1.0);
  EXPECT_EQ(state_.calls, calls + 1);
  timelapsed(model_, start, 0, 1, -1.0);
  EXPECT_EQ(state_.calls, calls + 2);
}

TEST_F(CheckpointTest, OutsideLoopLocationSkipsCallbackDuringMip) {
  lt_time_t start = lt_get_cputime();
  Track(7, 0.0);
  vxi_set_mip_in_progress(model_, 1);
  EXPECT_EQ(timelapsed(model_, start, VXI_LOC_OUTSIDE_LOOP, 1, -1.0), 0);
  EXPECT_EQ(state_.calls, 0);
  EXPECT_EQ(timelapsed(model_, start, 5, 1, -1.0), -7);
  vxi_set_mip_in_progress(model_, 0);
  EXPECT_EQ(timelapsed(model_, start, VXI_LOC_OUTSIDE_LOOP, 1, -1.0), -7);
}

TEST_F(CheckpointTest, InterruptFlagIsConsumedOnce) {
  lt_time_t start = lt_get_cputime();
  VXresetctrlc();
  vxi_raise_ctrlc();
  EXPECT_EQ(VXcheckctrlc(), 1);
  EXPECT_EQ(timelapsed(model_, start, 0, 0, -1.0), -1);
  EXPECT_EQ(VXcheckctrlc(), 0);
  EXPECT_EQ(timelapsed(model_, start, 0, 0, -1.0), 0);
  // With breaks disallowed the flag is neither read nor cleared.
  model_->splex_pam->allowbreak = 0;
  vxi_raise_ctrlc();
  EXPECT_EQ(timelapsed(model_, start, 0, 0, -1.0), 0);
  EXPECT_EQ(VXcheckctrlc(), 1);
  model_->splex_pam->allowbreak = 1;
  EXPECT_EQ(timelapsed(model_, start, 0, 0, -1.0), -1);
}

TEST_F(CheckpointTest, TimeLimitReportedBeforeInterrupt) {
  lt_time_t start = lt_get_cputime();
  vxi_raise_ctrlc();
  EXPECT_EQ(timelapsed(model_, start, 0, 0, 0.0), 1);
  EXPECT_EQ(timelapsed(model_, start, 0, 0, -1.0), -1);
}

struct Offer {
  std::vector<double> x;
  double obj = 0;
  int calls = 0;
};

int offer_solution(VXmodel *, void *data, double *x, double) {
  Offer *o = static_cast<Offer *>(data);
  o->calls++;
  for (size_t j = 0; j < o->x.size(); j++) x[j] = o->x[j];
  return 1;
}

int offer_objective(VXmodel *, void *data, double *obj, double *aux) {
  Offer *o = static_cast<Offer *>(data);
  o->calls++;
  *obj = o->obj;
  *aux = 7;
  return 1;
}

TEST_F(CheckpointTest, InsertionCallbacksDuringMip) {
  // min x0 + 2 x1, x0 integer, x1 continuous.
  double c[2] = {1, 2}, b[1] = {1}, a[2] = {1, 1}, l[2] = {0, 0}, u[2] = {10, 10};
  int beg[3] = {0, 1, 2}, rows[2] = {0, 0};
  ASSERT_EQ(VXloadLPData(model_, 1, 2, 1, 0.0, c, b, "G", 2, beg, nullptr, a, rows, l, u), 0);
  ASSERT_EQ(VXloadVarType(model_, "IC"), 0);
  ASSERT_EQ(VXmipallocateSolution(model_), 0);
  ASSERT_NE(model_->mipsol, nullptr);
  ASSERT_NE(model_->mipsol->x, nullptr);
  Offer sol;
  model_->cb_mip_ins_sol = reinterpret_cast<void *>(offer_solution);
  model_->cb_mip_ins_sol_data = &sol;
  model_->splex_pam->callbackfreq = 1e6;
  lt_time_t start = lt_get_cputime();
  // Not polled outside a MIP solve.
  sol.x = {2, 0.5};
  EXPECT_EQ(timelapsed(model_, start, 5, 0, -1.0), 0);
  EXPECT_EQ(sol.calls, 0);
  vxi_set_mip_in_progress(model_, 1);
  // No incumbent: an integral candidate (within 1e-6, also negative side)
  // is accepted.
  sol.x = {2.0000004, 0.5};
  timelapsed(model_, start, 5, 0, -1.0);
  EXPECT_EQ(sol.calls, 1);
  EXPECT_EQ(model_->mipsol->MIPstatus, 5);
  EXPECT_DOUBLE_EQ(model_->mipsol->mip_obj, 3.0000004);
  // Same objective again: not an improvement.
  sol.x = {3, 0.0000002};
  timelapsed(model_, start, 5, 0, -1.0);
  EXPECT_DOUBLE_EQ(model_->mipsol->x[0], 2.0000004);
  // Fractional integer column: dropped.
  sol.x = {0.5, 0.1};
  timelapsed(model_, start, 5, 0, -1.0);
  EXPECT_DOUBLE_EQ(model_->mipsol->x[0], 2.0000004);
  // Better and integral (negative side of an integer): taken.
  sol.x = {0.9999995, 0.25};
  timelapsed(model_, start, 5, 0, -1.0);
  EXPECT_DOUBLE_EQ(model_->mipsol->x[0], 0.9999995);
  EXPECT_DOUBLE_EQ(model_->mipsol->mip_obj, 1.4999995);
  // Objective insertion keeps the offered value when it improves.
  Offer obj;
  obj.obj = 1.0;
  model_->cb_mip_ins_obj = reinterpret_cast<void *>(offer_objective);
  model_->cb_mip_ins_obj_data = &obj;
  timelapsed(model_, start, 5, 0, -1.0);
  EXPECT_EQ(model_->mipsol->trail_i, 5);
  EXPECT_DOUBLE_EQ(model_->mipsol->trail_d1, 1.0);
  EXPECT_DOUBLE_EQ(model_->mipsol->trail_d2, 7.0);
  vxi_set_mip_in_progress(model_, 0);
}

int g_host_calls = 0;
void host_handler(int) { g_host_calls++; }

TEST_F(CheckpointTest, SignalHandlerChainsToAndRestoresHostHandler) {
  struct sigaction host {}, seen {};
  host.sa_handler = host_handler;
  sigemptyset(&host.sa_mask);
  ASSERT_EQ(sigaction(SIGINT, &host, nullptr), 0);
  g_host_calls = 0;
  VXresetctrlc();
  VXresetctrlc();  // installing twice keeps the host handler remembered
  ASSERT_EQ(raise(SIGINT), 0);
  EXPECT_EQ(VXcheckctrlc(), 1);
  EXPECT_EQ(g_host_calls, 1);
  lt_time_t start = lt_get_cputime();
  EXPECT_EQ(timelapsed(model_, start, 1, 0, -1.0), -1);
  // Still armed after the checkpoint consumed the break.
  ASSERT_EQ(raise(SIGINT), 0);
  EXPECT_EQ(VXcheckctrlc(), 1);
  EXPECT_EQ(g_host_calls, 2);
  VXrestorectrlc();
  ASSERT_EQ(sigaction(SIGINT, nullptr, &seen), 0);
  EXPECT_EQ(seen.sa_handler, host_handler);
  EXPECT_EQ(VXcheckctrlc(), 0);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigaction(SIGINT, &dfl, nullptr);
}

TEST_F(CheckpointTest, ParameterSetterArmsTheHandler) {
  struct sigaction seen {};
  ASSERT_EQ(VXsetModelIntParameter(model_, VX_IPARAM_ALLOW_CNTRLBREAK, 1), 0);
  ASSERT_EQ(sigaction(SIGINT, nullptr, &seen), 0);
  EXPECT_EQ(seen.sa_handler, VXcheckuserbreak);
  ASSERT_EQ(raise(SIGINT), 0);  // must not end the process
  lt_time_t start = lt_get_cputime();
  EXPECT_EQ(timelapsed(model_, start, 1, 0, -1.0), -1);
}

}  // namespace
