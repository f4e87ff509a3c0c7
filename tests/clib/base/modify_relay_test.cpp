// In-place modifications of a model that an outside solver holds a copy of:
// each change reaches the relay table's operation for it with the caller's
// arguments; an empty operation drops the outside copy so that the next
// solve through the relay rebuilds it from the changed model; an error of
// the outside solver becomes the modification's result.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/relay.h"
#include "clib/base/external_task.h"
#include "varno.h"

namespace {

std::vector<std::string> g_calls;
int g_rc = 0;  // result of every model-change operation of the fake
int g_task = 0, g_conn = 0;

std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}
std::string list(int n, const int *idx, const double *val) {
  std::string s;
  for (int k = 0; k < n; k++) s += " " + std::to_string(idx[k]) + ":" + (val ? num(val[k]) : "-");
  return s;
}
std::string dense(int n, const double *v) {
  std::string s;
  for (int k = 0; k < n; k++) s += (k ? "," : "") + num(v[k]);
  return s;
}
bool task_ok(void *task) { return task == &g_task; }

void *f_create(pVXmodel, void *, int *err) {
  g_calls.push_back("create");
  *err = 0;
  return &g_task;
}
int f_delete(void **task) {
  g_calls.push_back("delete");
  *task = nullptr;
  return 0;
}
int f_loadlp(pVXmodel, void *, int m, int n, int, double k, const double *c, const double *b,
             const char *types, int nnz, const int *, const int *, const double *, const int *,
             const double *l, const double *u) {
  g_calls.push_back("loadlp " + std::to_string(m) + "x" + std::to_string(n) + " nnz " +
                    std::to_string(nnz) + " " + std::string(types, m) + " b=" + dense(m, b) +
                    " c=" + dense(n, c) + " l=" + dense(n, l) + " u=" + dense(n, u) +
                    " k=" + num(k));
  return 0;
}
int f_loadbasis(pVXmodel, void *, const int *, const int *) { return 0; }
int f_setipar(pVXmodel, void *, int, int) { return 0; }
int f_setdpar(pVXmodel, void *, int, double) { return 0; }
int f_optimize(pVXmodel, void *, int, int *status) {
  g_calls.push_back("optimize");
  *status = VX_STATUS_BASIC_OPTIMAL;
  return 0;
}
int f_getinfo(pVXmodel, void *, int query, void *res) {
  if (query == 11226 || query == 11227) *static_cast<double *>(res) = 0;
  return 0;
}
int f_getsol(pVXmodel, void *, int, int *ms, int *ps, int *ds, int *bs, int *, int *, double *,
             double *, double *, double *, double *pobj, double *dobj, double *, double *) {
  *ms = *ps = *ds = *bs = VX_STATUS_BASIC_OPTIMAL;
  *pobj = *dobj = 0;
  return 0;
}

// The model-change operations record their arguments.
int f_lower(pVXmodel, void *t, int n, const int *idx, const double *v) {
  g_calls.push_back("lower " + std::to_string(n) + list(n, idx, v) + (task_ok(t) ? "" : " ?"));
  return g_rc;
}
int f_upper(pVXmodel, void *t, int n, const int *idx, const double *v) {
  g_calls.push_back("upper " + std::to_string(n) + list(n, idx, v) + (task_ok(t) ? "" : " ?"));
  return g_rc;
}
int f_rhs(pVXmodel, void *t, int n, const int *idx, const double *v) {
  g_calls.push_back("rhs " + std::to_string(n) + list(n, idx, v) + (task_ok(t) ? "" : " ?"));
  return g_rc;
}
int f_aj(pVXmodel, void *t, int j, int n, const int *rows, const double *v) {
  g_calls.push_back("aj " + std::to_string(j) + " " + std::to_string(n) + list(n, rows, v) +
                    (task_ok(t) ? "" : " ?"));
  return g_rc;
}
int f_delaj(pVXmodel, void *t, int j, int n, const int *rows) {
  g_calls.push_back("delaj " + std::to_string(j) + " " + std::to_string(n) +
                    list(n, rows, nullptr) + (task_ok(t) ? "" : " ?"));
  return g_rc;
}
int f_obj(pVXmodel, void *t, int n, const int *idx, const double *v) {
  g_calls.push_back("obj " + std::to_string(n) + list(n, idx, v) + (task_ok(t) ? "" : " ?"));
  return g_rc;
}
int f_objconst(pVXmodel, void *t, double k) {
  g_calls.push_back("objconst " + num(k) + (task_ok(t) ? "" : " ?"));
  return g_rc;
}
int f_contype(pVXmodel, void *t, int n, const int *idx, const char *types) {
  std::string s = "contype " + std::to_string(n);
  for (int k = 0; k < n; k++) s += " " + std::to_string(idx[k]) + ":" + types[k];
  g_calls.push_back(s + (task_ok(t) ? "" : " ?"));
  return g_rc;
}
int f_addcons(pVXmodel, void *t, int n, const char *types, char **names, const int *beg,
              const double *coef, const int *cols, const double *b) {
  std::string s = "addcons " + std::to_string(n) + " " + std::string(types, n) +
                  (names ? " names" : "");
  for (int k = 0; k < n; k++)
    s += " |" + list(beg[k + 1] - beg[k], cols + beg[k], coef + beg[k]) + " b=" + num(b[k]);
  g_calls.push_back(s + (task_ok(t) ? "" : " ?"));
  return g_rc;
}
int f_addvars(pVXmodel, void *t, int n, const char *types, char **names, const int *beg,
              const int *len, const double *coef, const int *rows, const double *c,
              const double *l, const double *u) {
  std::string s = "addvars " + std::to_string(n) + " " + std::string(types, n) +
                  (names ? " names" : "");
  for (int k = 0; k < n; k++)
    s += " |" + list(len[k], rows + beg[k], coef + beg[k]) + " c=" + num(c[k]) +
         " l=" + num(l[k]) + " u=" + num(u[k]);
  g_calls.push_back(s + (task_ok(t) ? "" : " ?"));
  return g_rc;
}
int f_delcons(pVXmodel, void *t, int n, const int *idx) {
  g_calls.push_back("delcons " + std::to_string(n) + list(n, idx, nullptr) +
                    (task_ok(t) ? "" : " ?"));
  return g_rc;
}
int f_delvars(pVXmodel, void *t, int n, const int *idx) {
  g_calls.push_back("delvars " + std::to_string(n) + list(n, idx, nullptr) +
                    (task_ok(t) ? "" : " ?"));
  return g_rc;
}

// Installs the fake with every model-change operation, except the one
// named by empty, which is left out.
int install(pVXenv env, const std::string &empty) {
  auto pick = [&](const char *name, auto f) { return empty == name ? nullptr : f; };
  return VXinstalExternalSolver(
      env, 8, &g_conn, nullptr, f_create, f_delete, f_loadlp, pick("lower", f_lower),
      pick("upper", f_upper), pick("rhs", f_rhs), pick("aj", f_aj), pick("delaj", f_delaj),
      pick("obj", f_obj), pick("objconst", f_objconst), pick("contype", f_contype),
      pick("addcons", f_addcons), pick("addvars", f_addvars), pick("delcons", f_delcons),
      pick("delvars", f_delvars), f_loadbasis, f_setipar, f_setdpar, f_optimize, f_getinfo,
      f_getsol, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
      nullptr, nullptr);
}

// min x0 + 2 x1 + 3 x2  s.t.  r0: x0 + x1 <= 4,  r1: x1 + x2 >= 1,  0 <= x <= 10.
const char *kLoaded = "loadlp 2x3 nnz 4 LG b=4,1 c=1,2,3 l=0,0,0 u=10,10,10 k=0";

struct Case {
  const char *slot;                      // relay operation that takes the change
  std::function<int(pVXmodel)> change;   // the modification
  const char *call;                      // what the operation receives
  const char *rebuilt;                   // the load of a task rebuilt afterwards
};

std::vector<Case> cases() {
  return {
      {"lower",
       [](pVXmodel m) {
         int idx[2] = {0, 2};
         double v[2] = {1, 2};
         return VXmodifyLowerBounds(m, 2, idx, v);
       },
       "lower 2 0:1 2:2", "loadlp 2x3 nnz 4 LG b=4,1 c=1,2,3 l=1,0,2 u=10,10,10 k=0"},
      {"upper",
       [](pVXmodel m) {
         int idx[1] = {1};
         double v[1] = {5};
         return VXmodifyUpperBounds(m, 1, idx, v);
       },
       "upper 1 1:5", "loadlp 2x3 nnz 4 LG b=4,1 c=1,2,3 l=0,0,0 u=10,5,10 k=0"},
      {"rhs",
       [](pVXmodel m) {
         int idx[1] = {1};
         double v[1] = {3};
         return VXmodifyRHS(m, 1, idx, v);
       },
       "rhs 1 1:3", "loadlp 2x3 nnz 4 LG b=4,3 c=1,2,3 l=0,0,0 u=10,10,10 k=0"},
      {"aj",
       [](pVXmodel m) {
         int rows[2] = {1, 0};  // one new entry, one changed
         double v[2] = {8, 7};
         return VXmodifyAj(m, 0, 2, rows, v);
       },
       "aj 0 2 1:8 0:7", "loadlp 2x3 nnz 5 LG b=4,1 c=1,2,3 l=0,0,0 u=10,10,10 k=0"},
      {"delaj",
       [](pVXmodel m) {
         int rows[1] = {1};
         return VXdeleteAj(m, 1, 1, rows);
       },
       "delaj 1 1 1:-", "loadlp 2x3 nnz 3 LG b=4,1 c=1,2,3 l=0,0,0 u=10,10,10 k=0"},
      {"obj",
       [](pVXmodel m) {
         int idx[1] = {2};
         double v[1] = {-4};
         return VXmodifyObjective(m, 1, idx, v);
       },
       "obj 1 2:-4", "loadlp 2x3 nnz 4 LG b=4,1 c=1,2,-4 l=0,0,0 u=10,10,10 k=0"},
      {"objconst", [](pVXmodel m) { return VXmodifyObjConstant(m, 2.5); }, "objconst 2.5",
       "loadlp 2x3 nnz 4 LG b=4,1 c=1,2,3 l=0,0,0 u=10,10,10 k=2.5"},
      {"contype",
       [](pVXmodel m) {
         int idx[1] = {0};
         return VXmodifyConstraintType(m, 1, idx, "E");
       },
       "contype 1 0:E", "loadlp 2x3 nnz 4 EG b=4,1 c=1,2,3 l=0,0,0 u=10,10,10 k=0"},
      {"addcons",
       [](pVXmodel m) {
         char name[] = "r2";
         char *names[1] = {name};
         int beg[2] = {0, 2}, cols[2] = {0, 2};
         double coef[2] = {1, 6}, b[1] = {9};
         return VXaddConstraints(m, 1, "L", names, beg, coef, cols, b);
       },
       // The names stay with the model.
       "addcons 1 L | 0:1 2:6 b=9", "loadlp 3x3 nnz 6 LGL b=4,1,9 c=1,2,3 l=0,0,0 u=10,10,10 k=0"},
      {"addvars",
       [](pVXmodel m) {
         char name[] = "x3";
         char *names[1] = {name};
         int beg[1] = {0}, len[1] = {1}, rows[1] = {1};
         double coef[1] = {5}, c[1] = {6}, l[1] = {0}, u[1] = {3};
         return VXaddVariables(m, 1, "C", names, beg, len, coef, rows, c, l, u);
       },
       "addvars 1 C | 1:5 c=6 l=0 u=3",
       "loadlp 2x4 nnz 5 LG b=4,1 c=1,2,3,6 l=0,0,0,0 u=10,10,10,3 k=0"},
      {"delcons",
       [](pVXmodel m) {
         int idx[1] = {0};
         return VXdeleteConstraints(m, 1, idx);
       },
       "delcons 1 0:-", "loadlp 1x3 nnz 2 G b=1 c=1,2,3 l=0,0,0 u=10,10,10 k=0"},
      {"delvars",
       [](pVXmodel m) {
         int idx[2] = {2, 0};  // the caller's order reaches the outside solver
         return VXdeleteVariables(m, 2, idx);
       },
       "delvars 2 2:- 0:-", "loadlp 2x1 nnz 2 LG b=4,1 c=2 l=0 u=10 k=0"},
  };
}

class ModifyRelay : public ::testing::Test {
 protected:
  // A model whose outside copy exists (built by a solve through the relay),
  // the fake installed without the operation named by empty.
  void Start(const std::string &empty) {
    g_calls.clear();
    g_rc = 0;
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_NE(env_, nullptr);
    md_ = VXcreateModel(env_, &err);
    ASSERT_NE(md_, nullptr);
    double c[3] = {1, 2, 3}, b[2] = {4, 1}, a[4] = {1, 1, 1, 1};
    double l[3] = {0, 0, 0}, u[3] = {10, 10, 10};
    int beg[4] = {0, 1, 3, 4}, row[4] = {0, 0, 1, 1};
    ASSERT_EQ(VXloadLPData(md_, 2, 3, VX_MIN, 0, c, b, "LG", 4, beg, nullptr, a, row, l, u), 0);
    ASSERT_EQ(install(env_, empty), 0);
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SPLEX_USE_EXTERNAL, 8), 0);
    ASSERT_EQ(optimizeExternalTask(md_, VX_METHOD_FREE), 0);
    ASSERT_EQ(g_calls, (std::vector<std::string>{"create", kLoaded, "optimize"}));
    ASSERT_EQ(md_->xsolver_task, &g_task);
    g_calls.clear();
  }
  void TearDown() override {
    if (md_ != nullptr) VXdeleteModel(&md_);
    if (env_ != nullptr) VXdeleteEnv(&env_);
  }
  void Stop() { TearDown(); }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

TEST_F(ModifyRelay, EachChangeReachesItsOperationAndTheCopyStays) {
  for (const Case &c : cases()) {
    SCOPED_TRACE(c.slot);
    Start("");
    EXPECT_EQ(c.change(md_), 0);
    EXPECT_EQ(g_calls, std::vector<std::string>{c.call});
    EXPECT_EQ(md_->xsolver_task, &g_task);  // kept: no rebuild on the next solve
    g_calls.clear();
    EXPECT_EQ(optimizeExternalTask(md_, VX_METHOD_FREE), 0);
    EXPECT_EQ(g_calls, std::vector<std::string>{"optimize"});
    Stop();
  }
}

TEST_F(ModifyRelay, AnEmptyOperationDropsTheCopyAndTheNextSolveRebuildsIt) {
  for (const Case &c : cases()) {
    SCOPED_TRACE(c.slot);
    Start(c.slot);
    EXPECT_EQ(c.change(md_), 0);
    EXPECT_EQ(g_calls, std::vector<std::string>{"delete"});
    EXPECT_EQ(md_->xsolver_task, nullptr);
    g_calls.clear();
    EXPECT_EQ(optimizeExternalTask(md_, VX_METHOD_FREE), 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"create", c.rebuilt, "optimize"}));
    EXPECT_EQ(md_->xsolver_task, &g_task);
    Stop();
  }
}

TEST_F(ModifyRelay, AnOutsideErrorIsTheResultAfterTheLocalChange) {
  for (const Case &c : cases()) {
    SCOPED_TRACE(c.slot);
    Start("");
    g_rc = 7321;
    EXPECT_EQ(c.change(md_), 7321);
    EXPECT_EQ(g_calls, std::vector<std::string>{c.call});
    EXPECT_EQ(md_->xsolver_task, &g_task);
    // The local model holds the change: a rebuilt copy shows it.
    g_rc = 0;
    g_calls.clear();
    vxi_relay_drop_task(md_);
    EXPECT_EQ(optimizeExternalTask(md_, VX_METHOD_FREE), 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"delete", "create", c.rebuilt, "optimize"}));
    Stop();
  }
}

TEST_F(ModifyRelay, RejectedArgumentsReachNeitherModelNorOutsideCopy) {
  Start("");
  int bad[1] = {3}, badrow[1] = {2}, two[2] = {1, 1};
  double v[2] = {1, 1};
  EXPECT_EQ(VXmodifyLowerBounds(md_, 1, bad, v), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXmodifyUpperBounds(md_, 1, bad, v), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXmodifyRHS(md_, 1, badrow, v), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXmodifyAj(md_, 0, 1, badrow, v), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXmodifyAj(md_, 0, 2, two, v), VXERR_INDEX_DUPLICATE);
  EXPECT_EQ(VXdeleteAj(md_, 5, 1, two), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXmodifyObjective(md_, 1, bad, v), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXmodifyConstraintType(md_, 1, two, "X"), VXERR_PARAMETER_OUT_OF_RANGE);
  int beg[2] = {0, 1};
  EXPECT_EQ(VXaddConstraints(md_, 1, "L", nullptr, beg, v, bad, v), VXERR_INDEX_OUT_OF_RANGE);
  int vb[1] = {0}, vl[1] = {1};
  EXPECT_EQ(VXaddVariables(md_, 1, "C", nullptr, vb, vl, v, badrow, v, v, v),
            VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXdeleteConstraints(md_, 2, two), VXERR_INDEX_DUPLICATE);
  // A bound list that changes nothing is no change either.
  int same[1] = {0};
  double zero[1] = {0};
  EXPECT_EQ(VXmodifyLowerBounds(md_, 1, same, zero), 0);
  EXPECT_TRUE(g_calls.empty()) << g_calls.front();
  EXPECT_EQ(md_->xsolver_task, &g_task);
  EXPECT_EQ(optimizeExternalTask(md_, VX_METHOD_FREE), 0);
  EXPECT_EQ(g_calls, std::vector<std::string>{"optimize"});
}

TEST_F(ModifyRelay, ChangesWithoutAnOperationDropTheCopy) {
  // Variable types have no relay operation: the bound changes they imply
  // are forwarded; a quadratic term drops the copy with the solver memory.
  Start("");
  int idx[1] = {1};
  EXPECT_EQ(VXmodifyVariableType(md_, 1, idx, "B"), 0);
  EXPECT_EQ(g_calls, std::vector<std::string>{"upper 1 1:1"});
  EXPECT_EQ(md_->xsolver_task, &g_task);
  g_calls.clear();
  int qrow[1] = {-1}, qc[1] = {2};
  double qv[1] = {1};
  EXPECT_EQ(VXaddQCterms(md_, 1, qrow, qc, qc, qv), 0);
  EXPECT_EQ(g_calls, std::vector<std::string>{"delete"});
  EXPECT_EQ(md_->xsolver_task, nullptr);
}

TEST_F(ModifyRelay, ModelsWithoutAnOutsideCopyCallNothing) {
  for (const Case &c : cases()) {
    SCOPED_TRACE(c.slot);
    Start("");
    vxi_relay_drop_task(md_);
    g_calls.clear();
    EXPECT_EQ(c.change(md_), 0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(md_->xsolver_task, nullptr);
    Stop();
  }
}

}  // namespace
