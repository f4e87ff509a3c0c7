// Stand-in for an external copy of the solver library: the VX functions
// the relay of type 99 calls, over CLP. It has no VXgetSolution2, so the
// binding assembles solutions from the single getters.
#include <Clp_C_Interface.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Item and status numbers of the library's interface.
constexpr int kModelStatus = 11205, kBarIter = 11226, kSimIter = 11227;
constexpr int kInfoNotAvailable = 2009;
constexpr double kBig = 1.7976931348623157e308;

using log_t = void (*)(void *, char *, void *);
using cb_t = int (*)(void *, int, void *);

struct Env {
  log_t logf = nullptr;
  void *log_data = nullptr;
};

struct Model {
  Env *env = nullptr;
  Clp_Simplex *clp = nullptr;
  int m = 0, n = 0, status = 12;
  std::vector<double> rhs;
  std::vector<char> types;
  log_t logf = nullptr;
  void *log_data = nullptr;
  cb_t cb = nullptr;
  void *cb_data = nullptr;
};

int to_vx(int s) { return s == 2 ? -2 : s == 3 ? -1 : s == 0 ? -3 : -4; }

}  // namespace

extern "C" {

void VXgetVersionInfo(char *version, char *build) {
  std::snprintf(version, 256, "%s", XVARNO_VERSION);
  std::snprintf(build, 256, "%s", "stand-in");
}

void *VXcreateEnv(int *error) {
  *error = 0;
  return new Env();
}

int VXdeleteEnv(void **env) {
  delete static_cast<Env *>(*env);
  *env = nullptr;
  return 0;
}

int VXsetEnvLogfunc(void *env, log_t f, void *data) {
  auto *e = static_cast<Env *>(env);
  e->logf = f, e->log_data = data;
  char line[] = "\nstand-in environment ready";
  f(env, line, data);
  return 0;
}

void *VXcreateModel(void *env, int *error) {
  auto *md = new Model();
  md->env = static_cast<Env *>(env);
  md->clp = Clp_newModel();
  Clp_setLogLevel(md->clp, 0);
  *error = 0;
  return md;
}

int VXdeleteModel(void **model) {
  auto *md = static_cast<Model *>(*model);
  if (md != nullptr) {
    Clp_deleteModel(md->clp);
    delete md;
  }
  *model = nullptr;
  return 0;
}

int VXsetModelLogfunc(void *model, log_t f, void *data) {
  auto *md = static_cast<Model *>(model);
  md->logf = f, md->log_data = data;
  return 0;
}

int VXsetCallback(void *model, cb_t f, void *data) {
  auto *md = static_cast<Model *>(model);
  md->cb = f, md->cb_data = data;
  return 0;
}

int VXsetModelIntParameter(void *, int, int) { return 0; }
int VXsetModelDouParameter(void *, int, double) { return 0; }

int VXloadLPData(void *model, int m, int n, int sense, double c0, const double *c, const double *b,
                 const char *ty, int, const int *beg, const int *len, const double *val,
                 const int *ind, const double *l, const double *u) {
  auto *md = static_cast<Model *>(model);
  md->m = m, md->n = n;
  md->rhs.assign(b, b + m);
  std::vector<int> starts(1, 0), rows;
  std::vector<double> vals, lo(n), up(n), rlo(m), rup(m);
  for (int j = 0; j < n; j++) {
    const int cnt = len != nullptr ? len[j] : beg[j + 1] - beg[j];
    for (int e = beg[j]; e < beg[j] + cnt; e++) rows.push_back(ind[e]), vals.push_back(val[e]);
    starts.push_back(static_cast<int>(rows.size()));
    lo[j] = l[j] <= -1e30 ? -kBig : l[j];
    up[j] = u[j] >= 1e30 ? kBig : u[j];
  }
  for (int i = 0; i < m; i++) {
    rlo[i] = ty[i] == 'L' || ty[i] == 'N' ? -kBig : b[i];
    rup[i] = ty[i] == 'G' || ty[i] == 'N' ? kBig : b[i];
  }
  Clp_loadProblem(md->clp, n, m, starts.data(), rows.data(), vals.data(), lo.data(), up.data(), c,
                  rlo.data(), rup.data());
  Clp_setOptimizationDirection(md->clp, sense);
  Clp_setObjectiveOffset(md->clp, -c0);
  return 0;
}

int VXoptimize(void *model, int method, int *status) {
  auto *md = static_cast<Model *>(model);
  if (method == 1)
    Clp_initialPrimalSolve(md->clp);
  else
    Clp_initialDualSolve(md->clp);
  md->status = Clp_isProvenOptimal(md->clp)             ? 2
               : Clp_isProvenPrimalInfeasible(md->clp) ? 3
               : Clp_isProvenDualInfeasible(md->clp)   ? 4
                                                       : 12;
  if (status != nullptr) *status = md->status;
  if (md->logf != nullptr) {
    char line[] = "\nstand-in solve done";
    md->logf(model, line, md->log_data);
  }
  if (md->cb != nullptr) md->cb(model, 1, md->cb_data);
  return 0;
}

int VXgetInfo(void *model, int item, void *out) {
  auto *md = static_cast<Model *>(model);
  switch (item) {
    case kModelStatus: *static_cast<int *>(out) = md->status; return 0;
    case kSimIter: *static_cast<double *>(out) = Clp_numberIterations(md->clp); return 0;
    case kBarIter: *static_cast<double *>(out) = 0; return 0;
    default: return kInfoNotAvailable;
  }
}

int VXgetSolutionInfo(void *model, int *, int *, int *, int *, int *, int *ps, int *ds, int *bs,
                      double *po, double *dob, double *pi, double *di) {
  auto *md = static_cast<Model *>(model);
  if (ps) *ps = md->status;
  if (ds) *ds = md->status;
  if (bs) *bs = md->status;
  if (po) *po = Clp_getObjValue(md->clp);
  if (dob) *dob = Clp_getObjValue(md->clp);
  if (pi) *pi = Clp_sumPrimalInfeasibilities(md->clp);
  if (di) *di = Clp_sumDualInfeasibilities(md->clp);
  return 0;
}

int VXgetBasis(void *model, int *cs, int *rs) {
  auto *md = static_cast<Model *>(model);
  int k = 0;
  for (int j = 0; j < md->n; j++) {
    const int s = Clp_getColumnStatus(md->clp, j);
    cs[j] = s == 1 ? k++ : to_vx(s);
  }
  for (int i = 0; i < md->m; i++) {
    const int s = Clp_getRowStatus(md->clp, i);
    rs[i] = s == 1 ? k++ : to_vx(s);
  }
  return 0;
}

int VXgetSolution(void *model, int kind, double *out) {
  auto *md = static_cast<Model *>(model);
  switch (kind) {
    case 11: std::memcpy(out, Clp_getColSolution(md->clp), sizeof(double) * md->n); return 0;
    case 12: std::memcpy(out, Clp_getRowPrice(md->clp), sizeof(double) * md->m); return 0;
    case 13: {
      const double *act = Clp_getRowActivity(md->clp);
      for (int i = 0; i < md->m; i++) out[i] = md->rhs[i] - act[i];
      return 0;
    }
    case 14: std::memcpy(out, Clp_getReducedCost(md->clp), sizeof(double) * md->n); return 0;
    default: return kInfoNotAvailable;
  }
}

}  // extern "C"
