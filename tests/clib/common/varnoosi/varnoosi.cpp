// Test build of the OSI wrapper library: it passes CLP's C interface on
// (CLP is a dependency of this file, so its functions are found through
// this library's handle) and adds what CLP's own C interface lacks: a log
// hook that hands CLP's formatted lines to a callback, and the wrapper's
// version relay. CLP's event callback is served by the same message
// handler, so that registering both keeps both.
#include <ClpSimplex.hpp>
#include <Clp_C_Interface.h>
#include <CoinMessageHandler.hpp>

#include <dlfcn.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace {

using log_back_t = void (*)(Clp_Simplex *, const char *);

// Message handler of one CLP model: forwards each message to the event
// callback (as CLP's C interface does) and its text to the log callback.
class RelayHandler : public CoinMessageHandler {
 public:
  explicit RelayHandler(Clp_Simplex *owner) : owner_(owner) {}
  RelayHandler(const RelayHandler &) = default;
  CoinMessageHandler *clone() const override { return new RelayHandler(*this); }
  int print() override {
    if (event_ != nullptr) {
      std::vector<double> d;
      std::vector<int> i;
      std::vector<char *> s;
      for (int k = 0; k < numberDoubleFields(); k++) d.push_back(doubleValue(k));
      for (int k = 0; k < numberIntFields(); k++) i.push_back(intValue(k));
      for (int k = 0; k < numberStringFields(); k++)
        s.push_back(const_cast<char *>(stringValue(k).c_str()));
      event_(owner_, currentMessage().externalNumber(), static_cast<int>(d.size()), d.data(),
             static_cast<int>(i.size()), i.data(), static_cast<int>(s.size()), s.data());
    }
    if (log_ != nullptr) log_(owner_, messageBuffer());
    return 0;
  }
  Clp_Simplex *owner_;
  clp_callback event_ = nullptr;
  log_back_t log_ = nullptr;
};

// CLP's C handle holds the C++ model as its first member.
ClpSimplex *cxx_model(Clp_Simplex *model) { return *reinterpret_cast<ClpSimplex **>(model); }

std::mutex g_lock;
std::map<Clp_Simplex *, RelayHandler *> g_handlers;

RelayHandler *handler_of(Clp_Simplex *model) {
  std::lock_guard<std::mutex> lock(g_lock);
  RelayHandler *&h = g_handlers[model];
  if (h == nullptr) {
    h = new RelayHandler(model);
    h->setLogLevel(cxx_model(model)->messageHandler()->logLevel());
    cxx_model(model)->passInMessageHandler(h);
  }
  return h;
}

}  // namespace

extern "C" {

void Clp_registerCallBack(Clp_Simplex *model, clp_callback callback) {
  handler_of(model)->event_ = callback;
}

void Clp_registerLogBack(Clp_Simplex *model, log_back_t callback) {
  handler_of(model)->log_ = callback;
}

void Clp_deleteModel(Clp_Simplex *model) {
  RelayHandler *h = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    auto it = g_handlers.find(model);
    if (it != g_handlers.end()) {
      h = it->second;
      g_handlers.erase(it);
    }
  }
  // CLP's own deletion leaves a handler passed in to its owner.
  using delete_t = void (*)(Clp_Simplex *);
  static const auto real = reinterpret_cast<delete_t>(dlsym(RTLD_NEXT, "Clp_deleteModel"));
  if (real != nullptr) real(model);
  delete h;
}

// The last time limit handed to CLP, for the tests to read.
double g_last_seconds = -1;
double varnoosi_test_last_seconds() { return g_last_seconds; }

void Clp_setMaximumSeconds(Clp_Simplex *model, double value) {
  g_last_seconds = value;
  cxx_model(model)->setMaximumSeconds(value);
}

int VXgetVersionInfoOsiRelay(char *version, char *build) {
  if (version != nullptr) std::snprintf(version, 256, "%s", "1.0.0-test");
  if (build != nullptr) std::snprintf(build, 256, "%s", "test build");
  return 0;
}

}  // extern "C"

// ---------------------------------------------------------------------------
// The wrapper's relays for the OSI routes: LPs through CLP, MIPs through
// CBC's C interface. The task record carries the fields the library reads
// at fixed byte offsets.
#include <Cbc_C_Interface.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "clib/base/relay.h"
#include "clib/common/varnoosi_dyn.h"
#include "varno.h"

namespace {

struct Task {
  unsigned char raw[VXI_OSI_TASK_SIZE];  // the fields the library reads
  Clp_Simplex *clp = nullptr;
  int m = 0, n = 0, sense = 1;
  double c0 = 0;
  std::vector<int> starts, rows;
  std::vector<double> vals, lower, upper, obj, rlo, rup, rhs;
  std::vector<char> types;
  std::vector<double> incumbent;
  VX_CALLBACK cb = nullptr;
  void *cb_data = nullptr;
  VX_LOG_FUNCTION logf = nullptr;
  void *log_data = nullptr;
  pVXmodel model = nullptr;
  int mip_status = VX_STATUS_UNKNOWN, nodes = 0;
  double mip_obj = 1e30, mip_bound = 1e30, mip_iter = 0;
  int lp_status = VX_STATUS_UNKNOWN;
};

template <typename T>
T &at(Task *t, int offset) {
  return *reinterpret_cast<T *>(t->raw + offset);
}

constexpr double kBig = 1.7976931348623157e308;

double clp_bound(double v) { return v <= -1e30 ? -kBig : v >= 1e30 ? kBig : v; }

int to_vx(int s) {
  switch (s) {
    case 1: return 0;  // basic; the library numbers the positions
    case 2: return -2;
    case 3: return -1;
    case 0: return -3;
    default: return -4;
  }
}

void say(Task *t, const char *text) {
  if (t->logf != nullptr) t->logf(t->model, const_cast<char *>(text), t->log_data);
}

}  // namespace

extern "C" {

void VXdeleteEnvOsiRelay(void **) {}

void *VXcreateModelOsiRelay(pVXmodel model, void *connection, int *error) {
  auto *t = new Task();
  std::memset(t->raw, 0, sizeof t->raw);
  t->model = model;
  t->clp = Clp_newModel();
  Clp_setLogLevel(t->clp, 0);
  at<int>(t, VXI_OSI_TASK_SOLVER) = *reinterpret_cast<int *>(static_cast<char *>(connection) + 56);
  // Print settings of the progress blocks: a header first, then lines.
  for (int block : {VXI_OSI_TASK_LPBLOCK, VXI_OSI_TASK_MIPBLOCK}) {
    vxi_progress_t &b = at<vxi_progress_t>(t, block);
    b.lp_print = b.mip_print = 1;
    b.header_period = 20;
    b.line_count = -1;
    b.print_interval = 1;
    b.mip_mode = block == VXI_OSI_TASK_MIPBLOCK;
  }
  if (error != nullptr) *error = 0;
  return t;
}

int VXdeleteModelOsiRelay(void **task) {
  auto *t = static_cast<Task *>(*task);
  if (t != nullptr) {
    Clp_deleteModel(t->clp);
    delete t;
  }
  *task = nullptr;
  return 0;
}

int VXloadLPDataOsiRelay(pVXmodel, void *task, int m, int n, int sense, double c0, const double *c,
                         const double *b, const char *ty, int, const int *beg, const int *len,
                         const double *val, const int *ind, const double *l, const double *u) {
  auto *t = static_cast<Task *>(task);
  t->m = m, t->n = n, t->sense = sense, t->c0 = c0;
  t->starts.assign(1, 0);
  t->rows.clear(), t->vals.clear();
  for (int j = 0; j < n; j++) {
    const int cnt = len != nullptr ? len[j] : beg[j + 1] - beg[j];
    for (int e = beg[j]; e < beg[j] + cnt; e++) t->rows.push_back(ind[e]), t->vals.push_back(val[e]);
    t->starts.push_back(static_cast<int>(t->rows.size()));
  }
  t->obj.assign(c, c + n);
  t->lower.resize(n), t->upper.resize(n);
  for (int j = 0; j < n; j++) t->lower[j] = clp_bound(l[j]), t->upper[j] = clp_bound(u[j]);
  t->rlo.resize(m), t->rup.resize(m);
  t->rhs.assign(b, b + m);
  for (int i = 0; i < m; i++) {
    t->rlo[i] = ty[i] == 'L' || ty[i] == 'N' ? -kBig : b[i];
    t->rup[i] = ty[i] == 'G' || ty[i] == 'N' ? kBig : b[i];
  }
  t->types.assign(n, 'C');
  Clp_loadProblem(t->clp, n, m, t->starts.data(), t->rows.data(), t->vals.data(), t->lower.data(),
                  t->upper.data(), t->obj.data(), t->rlo.data(), t->rup.data());
  Clp_setOptimizationDirection(t->clp, sense);
  Clp_setObjectiveOffset(t->clp, -c0);
  at<int>(t, VXI_OSI_TASK_NUMCONT) = n;
  return 0;
}

int VXloadVarTypeOsiRelay(pVXmodel, void *task, const char *types) {
  auto *t = static_cast<Task *>(task);
  int ints = 0;
  for (int j = 0; j < t->n; j++) {
    t->types[j] = types != nullptr ? types[j] : 'C';
    if (t->types[j] != 'C') ints++;
  }
  at<int>(t, VXI_OSI_TASK_NUMINT) = ints;
  at<int>(t, VXI_OSI_TASK_NUMCONT) = t->n - ints;
  return 0;
}

int VXsetModelIntParameterOsiRelay(pVXmodel, void *, int, int) { return 0; }
int VXsetModelDouParameterOsiRelay(pVXmodel, void *, int, double) { return 0; }
int VXsetEnvLogfuncOsiRelay(pVXenv, void *, VX_ENVLOG_FUNCTION, void *) { return 0; }

int VXsetModelLogfuncOsiRelay(pVXmodel, void *task, VX_LOG_FUNCTION f, void *data) {
  auto *t = static_cast<Task *>(task);
  t->logf = f, t->log_data = data;
  return 0;
}

int VXsetCallbackOsiRelay(pVXmodel, void *task, VX_CALLBACK f, void *data) {
  auto *t = static_cast<Task *>(task);
  t->cb = f, t->cb_data = data;
  return 0;
}

int VXloadBasisOsiRelay(pVXmodel, void *task, const int *cs, const int *rs) {
  auto *t = static_cast<Task *>(task);
  auto map = [](int s) { return s >= 0 ? 1 : s == -1 ? 3 : s == -2 ? 2 : s == -3 ? 0 : 4; };
  for (int j = 0; j < t->n; j++) Clp_setColumnStatus(t->clp, j, map(cs[j]));
  for (int i = 0; i < t->m; i++) Clp_setRowStatus(t->clp, i, map(rs[i]));
  return 0;
}

int VXoptimizeOsiRelay(pVXmodel model, void *task, int method, int *status) {
  auto *t = static_cast<Task *>(task);
  if (method == 1)
    Clp_initialPrimalSolve(t->clp);
  else if (method == 3)
    Clp_initialBarrierSolve(t->clp);
  else
    Clp_initialDualSolve(t->clp);
  t->lp_status = Clp_isProvenOptimal(t->clp)             ? VX_STATUS_BASIC_OPTIMAL
                 : Clp_isProvenPrimalInfeasible(t->clp) ? VX_STATUS_INFEASIBLE
                 : Clp_isProvenDualInfeasible(t->clp)   ? VX_STATUS_UNBOUNDED
                                                        : VX_STATUS_UNKNOWN;
  if (status != nullptr) *status = t->lp_status;
  // One progress report at the end, as a solver's last iteration would.
  vxi_progress_t &b = at<vxi_progress_t>(t, VXI_OSI_TASK_LPBLOCK);
  b.cur_obj = Clp_getObjValue(t->clp);
  b.iter = Clp_numberIterations(t->clp);
  b.iter_d = b.iter;
  b.status = t->lp_status;
  say(t, "varnoosi: LP solved");
  if (t->cb != nullptr) t->cb(model, 1, t->cb_data);
  return 0;
}

int VXsolveMIPOsiRelay(pVXmodel model, void *task, int *status) {
  auto *t = static_cast<Task *>(task);
  Cbc_Model *cbc = Cbc_newModel();
  Cbc_setLogLevel(cbc, 0);
  Cbc_loadProblem(cbc, t->n, t->m, t->starts.data(), t->rows.data(), t->vals.data(),
                  t->lower.data(), t->upper.data(), t->obj.data(), t->rlo.data(), t->rup.data());
  Cbc_setObjSense(cbc, t->sense);
  for (int j = 0; j < t->n; j++) {
    if (t->types[j] == 'C') continue;
    Cbc_setInteger(cbc, j);
    if (t->types[j] == 'B') {
      Cbc_setColLower(cbc, j, std::fmax(0.0, t->lower[j]));
      Cbc_setColUpper(cbc, j, std::fmin(1.0, t->upper[j]));
    }
  }
  Cbc_solve(cbc);
  if (Cbc_isProvenOptimal(cbc))
    t->mip_status = VX_STATUS_BASIC_OPTIMAL;  // the library reads 2 as 1
  else if (Cbc_isProvenInfeasible(cbc))
    t->mip_status = VX_STATUS_INFEASIBLE;
  else
    t->mip_status = Cbc_numberSavedSolutions(cbc) > 0 ? VX_STATUS_FEASIBLE : VX_STATUS_UNKNOWN;
  t->nodes = Cbc_getNodeCount(cbc);
  t->mip_iter = Cbc_getIterationCount(cbc);
  if (t->mip_status == VX_STATUS_BASIC_OPTIMAL || t->mip_status == VX_STATUS_FEASIBLE) {
    t->mip_obj = Cbc_getObjValue(cbc) + t->c0;
    t->mip_bound = Cbc_getBestPossibleObjValue(cbc) + t->c0;
    const double *x = Cbc_getColSolution(cbc);
    t->incumbent.assign(x, x + t->n);
    at<double *>(t, VXI_OSI_TASK_INCUMBENT) = t->incumbent.data();
  }
  Cbc_deleteModel(cbc);
  vxi_progress_t &b = at<vxi_progress_t>(t, VXI_OSI_TASK_MIPBLOCK);
  b.status = t->mip_status == VX_STATUS_BASIC_OPTIMAL ? VX_STATUS_OPTIMAL : t->mip_status;
  b.cur_obj = t->mip_obj;
  b.best_bound = t->mip_bound;
  b.branch_count = t->nodes;
  b.iter_d = t->mip_iter;
  if (status != nullptr) *status = b.status;
  if (t->cb != nullptr) t->cb(model, 3, t->cb_data);
  return 0;
}

int VXgetInfoOsiRelay(pVXmodel, void *task, int item, void *out) {
  auto *t = static_cast<Task *>(task);
  auto *i = static_cast<int *>(out);
  auto *d = static_cast<double *>(out);
  switch (item) {
    case VX_IINFO_NUM_VARS: *i = t->n; return 0;
    case VX_IINFO_NUM_CONS: *i = t->m; return 0;
    case VX_IINFO_NUM_CONT: *i = at<int>(t, VXI_OSI_TASK_NUMCONT); return 0;
    case VX_IINFO_MODEL_STATUS: *i = t->lp_status; return 0;
    case 11226: *d = 0; return 0;
    case 11227: *d = Clp_numberIterations(t->clp); return 0;
    case VX_IINFO_MIP_STATUS: *i = t->mip_status; return 0;
    case VX_DINFO_MIP_OBJ: *d = t->mip_obj; return 0;
    case VX_DINFO_MIP_BESTBOUND: *d = t->mip_bound; return 0;
    case VX_DINFO_MIP_SIM_ITER: *d = t->mip_iter; return 0;
    case VX_IINFO_MIP_BRANCHCOUNT: *i = t->nodes; return 0;
    default: return VXERR_INFO_NOT_AVAILABLE;
  }
}

int VXgetSolutionInfoOsiRelay(pVXmodel, void *task, int *, int *, int *, int *, int *, int *ps,
                              int *ds, int *bs, double *po, double *dob, double *pi,
                              double *di) {
  auto *t = static_cast<Task *>(task);
  if (ps) *ps = t->lp_status;
  if (ds) *ds = t->lp_status;
  if (bs) *bs = t->lp_status;
  if (po) *po = Clp_getObjValue(t->clp);
  if (dob) *dob = Clp_getObjValue(t->clp);
  if (pi) *pi = Clp_sumPrimalInfeasibilities(t->clp);
  if (di) *di = Clp_sumDualInfeasibilities(t->clp);
  return 0;
}

int VXgetBasisOsiRelay(pVXmodel, void *task, int *cs, int *rs) {
  auto *t = static_cast<Task *>(task);
  // The library numbers basic entries itself: give them scattered values.
  for (int j = 0; j < t->n && cs != nullptr; j++)
    cs[j] = Clp_getColumnStatus(t->clp, j) == 1 ? 1000 + j : to_vx(Clp_getColumnStatus(t->clp, j));
  for (int i = 0; i < t->m && rs != nullptr; i++)
    rs[i] = Clp_getRowStatus(t->clp, i) == 1 ? 5000 + i : to_vx(Clp_getRowStatus(t->clp, i));
  const char *forced = std::getenv("VARNOOSI_TEST_BASIS");
  if (forced != nullptr && t->n == 3 && t->m == 3 && cs != nullptr && rs != nullptr) {
    const int c[3] = {7, -1, 3}, r[3] = {-2, 9, -1};
    std::memcpy(cs, c, sizeof c);
    std::memcpy(rs, r, sizeof r);
  }
  return 0;
}

int VXgetSolutionOsiRelay(pVXmodel, void *task, int kind, double *out) {
  auto *t = static_cast<Task *>(task);
  switch (kind) {
    case 11: std::memcpy(out, Clp_getColSolution(t->clp), sizeof(double) * t->n); return 0;
    case 12: std::memcpy(out, Clp_getRowPrice(t->clp), sizeof(double) * t->m); return 0;
    case 13: {
      const double *act = Clp_getRowActivity(t->clp);
      for (int i = 0; i < t->m; i++) out[i] = t->rhs[i] - act[i];
      return 0;
    }
    case 14: std::memcpy(out, Clp_getReducedCost(t->clp), sizeof(double) * t->n); return 0;
    default: return VXERR_INFO_NOT_AVAILABLE;
  }
}

#ifndef VARNOOSI_WITHOUT_SOLUTION2
int VXgetSolution2OsiRelay(pVXmodel model, void *task, int, int *ms, int *ps, int *ds, int *bs,
                           int *cs, int *rs, double *x, double *slk, double *y, double *dj,
                           double *po, double *dob, double *pi, double *di) {
  auto *t = static_cast<Task *>(task);
  if (ms) *ms = t->lp_status;
  VXgetSolutionInfoOsiRelay(model, task, nullptr, nullptr, nullptr, nullptr, nullptr, ps, ds, bs,
                            po, dob, pi, di);
  VXgetBasisOsiRelay(model, task, cs, rs);
  double *arrays[4] = {x, y, slk, dj};
  for (int k = 0; k < 4; k++)
    if (arrays[k] != nullptr) VXgetSolutionOsiRelay(model, task, 11 + k, arrays[k]);
  return 0;
}
#endif

}  // extern "C"
