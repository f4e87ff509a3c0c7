// Re-solve after in-place edits: each kind of edit is applied to a solved
// model, the model is solved again, and the result is compared with a cold
// solve of a fresh copy of the edited model built through the public
// getters. The warm and cold iteration counts are printed; the warm
// re-solve must not take more iterations than the cold one in most cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "lp_check.h"
#include "varno.h"

namespace {

// Solution of the model before the edit, used to choose what to edit.
struct Before {
  lpcheck::Lp lp;
  std::vector<double> x, y, dj;
};

using Edit = std::function<int(pVXmodel, const Before &)>;

// Index of the column with the largest value (ties: the first); -1 if all
// values are zero.
int largest_x(const Before &b) {
  int best = -1;
  for (int j = 0; j < b.lp.n; j++)
    if (std::fabs(b.x[j]) > 1e-9 && (best < 0 || std::fabs(b.x[j]) > std::fabs(b.x[best])))
      best = j;
  return best;
}

// Row with the largest dual value in magnitude.
int largest_y(const Before &b) {
  int best = 0;
  for (int i = 0; i < b.lp.m; i++)
    if (std::fabs(b.y[i]) > std::fabs(b.y[best])) best = i;
  return best;
}

// A nonbasic column at a finite lower bound with a nonzero reduced cost.
int nonbasic_at_lower(const Before &b) {
  for (int j = 0; j < b.lp.n; j++)
    if (b.lp.l[j] > -1e30 && b.x[j] == b.lp.l[j] && std::fabs(b.dj[j]) > 1e-7 &&
        b.lp.u[j] - b.lp.l[j] > 1.0)
      return j;
  return -1;
}

const Edit kUpperCut = [](pVXmodel md, const Before &b) {
  int j = largest_x(b);
  if (j < 0) return -1;
  double u = b.x[j] > 0 ? 0.8 * b.x[j] : b.lp.u[j];
  return VXmodifyUpperBounds(md, 1, &j, &u);
};

const Edit kLowerRaise = [](pVXmodel md, const Before &b) {
  int j = nonbasic_at_lower(b);
  if (j < 0) return -1;
  double l = b.lp.l[j] + 0.5;
  return VXmodifyLowerBounds(md, 1, &j, &l);
};

const Edit kLowerCut = [](pVXmodel md, const Before &b) {
  int j = largest_x(b);
  if (j < 0 || b.x[j] >= 0) return -1;
  double l = 0.8 * b.x[j];
  return VXmodifyLowerBounds(md, 1, &j, &l);
};

const Edit kBoundsWiden = [](pVXmodel md, const Before &b) {
  // Every finite upper bound doubled: a relaxation.
  std::vector<int> idx;
  std::vector<double> val;
  for (int j = 0; j < b.lp.n; j++)
    if (b.lp.u[j] < 1e30) idx.push_back(j), val.push_back(2 * b.lp.u[j] + 1);
  if (idx.empty()) return -1;
  return VXmodifyUpperBounds(md, static_cast<int>(idx.size()), idx.data(), val.data());
};

const Edit kObjective = [](pVXmodel md, const Before &b) {
  int j = largest_x(b);
  if (j < 0) j = 0;
  double c = b.lp.c[j] + (1 + std::fabs(b.lp.c[j])) * 0.5 * b.lp.sense;
  return VXmodifyObjective(md, 1, &j, &c);
};

const Edit kObjectiveMany = [](pVXmodel md, const Before &b) {
  std::vector<int> idx;
  std::vector<double> val;
  for (int j = 0; j < b.lp.n; j += 3) idx.push_back(j), val.push_back(b.lp.c[j] * 1.1 + 0.01);
  return VXmodifyObjective(md, static_cast<int>(idx.size()), idx.data(), val.data());
};

const Edit kObjConst = [](pVXmodel md, const Before &b) {
  return VXmodifyObjConstant(md, b.lp.objconst + 123.5);
};

const Edit kRhs = [](pVXmodel md, const Before &b) {
  int i = largest_y(b);
  double v = b.lp.b[i] + 0.05 * (1 + std::fabs(b.lp.b[i]));
  return VXmodifyRHS(md, 1, &i, &v);
};

const Edit kRhsMany = [](pVXmodel md, const Before &b) {
  std::vector<int> idx;
  std::vector<double> val;
  for (int i = 0; i < b.lp.m; i += 2) idx.push_back(i), val.push_back(b.lp.b[i] * 1.02);
  return VXmodifyRHS(md, static_cast<int>(idx.size()), idx.data(), val.data());
};

const Edit kRowType = [](pVXmodel md, const Before &b) {
  // An inequality with slack made an equality (or the reverse for 'E').
  for (int i = 0; i < b.lp.m; i++) {
    if (b.lp.type[i] == 'L' || b.lp.type[i] == 'G') {
      char t = 'E';
      return VXmodifyConstraintType(md, 1, &i, &t);
    }
  }
  int i = 0;
  char t = 'L';
  return VXmodifyConstraintType(md, 1, &i, &t);
};

const Edit kRowTypeRelax = [](pVXmodel md, const Before &b) {
  // The row with the largest dual becomes free.
  int i = largest_y(b);
  char t = 'N';
  return VXmodifyConstraintType(md, 1, &i, &t);
};

const Edit kMatrixColumn = [](pVXmodel md, const Before &b) {
  int j = largest_x(b);
  if (j < 0) j = 0;
  const int k0 = b.lp.beg[j], len = b.lp.len[j];
  if (len == 0) return -1;
  std::vector<int> rows(b.lp.row.begin() + k0, b.lp.row.begin() + k0 + len);
  std::vector<double> val(b.lp.coef.begin() + k0, b.lp.coef.begin() + k0 + len);
  for (double &v : val) v *= 1.25;
  return VXmodifyAj(md, j, len, rows.data(), val.data());
};

const Edit kMatrixNewEntry = [](pVXmodel md, const Before &b) {
  // A coefficient placed where the column had none, in the row with the
  // largest dual.
  int j = largest_x(b);
  if (j < 0) j = 0;
  int i = largest_y(b);
  for (int k = b.lp.beg[j]; k < b.lp.beg[j] + b.lp.len[j]; k++)
    if (b.lp.row[k] == i) i = (i + 1) % b.lp.m;
  for (int k = b.lp.beg[j]; k < b.lp.beg[j] + b.lp.len[j]; k++)
    if (b.lp.row[k] == i) return -1;
  double v = 0.5;
  return VXmodifyAj(md, j, 1, &i, &v);
};

const Edit kMatrixDelete = [](pVXmodel md, const Before &b) {
  int j = largest_x(b);
  if (j < 0 || b.lp.len[j] < 2) return -1;
  int i = b.lp.row[b.lp.beg[j]];
  return VXdeleteAj(md, j, 1, &i);
};

const Edit kAddRow = [](pVXmodel md, const Before &b) {
  // Cuts off the current solution: the sum of the positive columns at most
  // 90% of its current value.
  std::vector<int> beg{0}, cols;
  std::vector<double> coef;
  double sum = 0;
  for (int j = 0; j < b.lp.n; j++)
    if (b.x[j] > 1e-9) cols.push_back(j), coef.push_back(1.0), sum += b.x[j];
  if (cols.empty()) return -1;
  beg.push_back(static_cast<int>(cols.size()));
  char t = 'L';
  double rhs = 0.9 * sum;
  return VXaddConstraints(md, 1, &t, nullptr, beg.data(), coef.data(), cols.data(), &rhs);
};

const Edit kAddRows = [](pVXmodel md, const Before &b) {
  // Two rows: a loose one and one fixing a column below its value.
  int j = largest_x(b);
  if (j < 0) return -1;
  int k = (j + 1) % b.lp.n;
  std::vector<int> beg{0, 2, 3}, cols{j, k, j};
  std::vector<double> coef{1.0, 1.0, 2.0}, rhs{1e6, b.x[j]};
  const char types[] = {'L', 'E'};
  return VXaddConstraints(md, 2, types, nullptr, beg.data(), coef.data(), cols.data(),
                          rhs.data());
};

const Edit kDeleteRow = [](pVXmodel md, const Before &b) {
  int i = largest_y(b);
  return VXdeleteConstraints(md, 1, &i);
};

const Edit kAddColumn = [](pVXmodel md, const Before &b) {
  // An attractive new column in the two rows with the largest duals.
  int i1 = largest_y(b), i2 = (i1 + 1) % b.lp.m;
  std::vector<int> beg{0}, len{i1 == i2 ? 1 : 2}, rows{i1, i2};
  std::vector<double> coef{1.0, -1.0};
  double c = -b.lp.sense * (1 + std::fabs(b.y[i1])), l = 0, u = 10;
  char t = 'C';
  return VXaddVariables(md, 1, &t, nullptr, beg.data(), len.data(), coef.data(), rows.data(),
                        &c, &l, &u);
};

const Edit kDeleteColumn = [](pVXmodel md, const Before &b) {
  int j = largest_x(b);
  if (j < 0) return -1;
  return VXdeleteVariables(md, 1, &j);
};

const Edit kTypesBack = [](pVXmodel md, const Before &b) {
  // Some columns made integer, then continuous again.
  std::vector<int> idx;
  for (int j = 0; j < b.lp.n && idx.size() < 4; j++) idx.push_back(j);
  std::string ints(idx.size(), 'I'), conts(idx.size(), 'C');
  int rc = VXmodifyVariableType(md, static_cast<int>(idx.size()), idx.data(), ints.c_str());
  if (rc != 0) return rc;
  return VXmodifyVariableType(md, static_cast<int>(idx.size()), idx.data(), conts.c_str());
};

const Edit kInfeasibleRow = [](pVXmodel md, const Before &b) {
  // The sum of nonnegative columns bounded by -1.
  std::vector<int> beg{0}, cols;
  std::vector<double> coef;
  for (int j = 0; j < b.lp.n; j++)
    if (b.lp.l[j] >= 0 && b.x[j] > 1e-9) cols.push_back(j), coef.push_back(1.0);
  if (cols.empty()) return -1;
  beg.push_back(static_cast<int>(cols.size()));
  char t = 'L';
  double rhs = -1;
  return VXaddConstraints(md, 1, &t, nullptr, beg.data(), coef.data(), cols.data(), &rhs);
};

const Edit kCrossedBounds = [](pVXmodel md, const Before &b) {
  int j = largest_x(b);
  if (j < 0 || b.lp.l[j] <= -1e30) return -1;
  double u = b.lp.l[j] - 1;
  return VXmodifyUpperBounds(md, 1, &j, &u);
};

const Edit kUnboundedColumn = [](pVXmodel md, const Before &b) {
  // An empty column improving the objective without limit.
  int beg = 0, len = 0;
  double c = -b.lp.sense, l = 0, u = 1e30;
  char t = 'C';
  return VXaddVariables(md, 1, &t, nullptr, &beg, &len, nullptr, nullptr, &c, &l, &u);
};

const Edit kUnboundedRelax = [](pVXmodel md, const Before &b) {
  // Every finite bound of a column with nonzero cost removed and every row
  // made free: unbounded unless all costs are zero.
  int j = -1;
  for (int k = 0; k < b.lp.n && j < 0; k++)
    if (b.lp.c[k] != 0) j = k;
  if (j < 0) return -1;
  double lo = -1e30, up = 1e30;
  int rc = VXmodifyLowerBounds(md, 1, &j, &lo);
  if (rc == 0) rc = VXmodifyUpperBounds(md, 1, &j, &up);
  for (int i = 0; i < b.lp.m && rc == 0; i++) {
    char t = 'N';
    rc = VXmodifyConstraintType(md, 1, &i, &t);
  }
  return rc;
};

const Edit kMixed = [](pVXmodel md, const Before &b) {
  // Several kinds in one go before the re-solve.
  int rc = kUpperCut(md, b);
  if (rc == 0 || rc == -1) rc = kRhs(md, b);
  if (rc == 0) rc = kObjective(md, b);
  if (rc == 0) rc = kObjConst(md, b);
  if (rc == 0) rc = kAddRow(md, b);
  return rc;
};

// Hand LPs given densely (rows of the matrix row-major).
struct Hand {
  int sense;
  std::vector<double> c, b;
  std::string types;
  std::vector<double> a, l, u;
};

const Hand kHand[] = {
    // max 3x + 2y + z; x+y+z <= 4, x+3y <= 6, x - z >= -1, 0 <= x <= 3
    {-1, {3, 2, 1}, {4, 6, -1}, "LLG", {1, 1, 1, 1, 3, 0, 1, 0, -1}, {0, 0, 0}, {3, 1e30, 1e30}},
    // min x + 2y - z with a free column and an equality.
    {1,
     {1, 2, -1, 0},
     {10, 2, 8},
     "EGL",
     {1, 1, 1, 1, 1, -1, 0, 0, 0, 0, 1, -1},
     {0, 0, 0, -1e30},
     {1e30, 1e30, 6, 1e30}},
};

struct Case {
  const char *model;  // file under tests/data, or "hand0", "hand1"
  const char *edit_name;
  const Edit *edit;
  bool small;  // a small edit, counted in the iteration comparison
};

const Case kCases[] = {
    {"lp/afiro.mps", "upper", &kUpperCut, true},
    {"lp/afiro.mps", "lower", &kLowerRaise, true},
    {"lp/afiro.mps", "widen", &kBoundsWiden, true},
    {"lp/afiro.mps", "obj", &kObjective, true},
    {"lp/afiro.mps", "objmany", &kObjectiveMany, false},
    {"lp/afiro.mps", "objconst", &kObjConst, true},
    {"lp/afiro.mps", "rhs", &kRhs, true},
    {"lp/afiro.mps", "rhsmany", &kRhsMany, false},
    {"lp/afiro.mps", "rowtype", &kRowType, true},
    {"lp/afiro.mps", "rowfree", &kRowTypeRelax, true},
    {"lp/afiro.mps", "aj", &kMatrixColumn, true},
    {"lp/afiro.mps", "aij", &kMatrixNewEntry, true},
    {"lp/afiro.mps", "deleteaj", &kMatrixDelete, true},
    {"lp/afiro.mps", "addrow", &kAddRow, true},
    {"lp/afiro.mps", "addrows", &kAddRows, true},
    {"lp/afiro.mps", "delrow", &kDeleteRow, true},
    {"lp/afiro.mps", "addcol", &kAddColumn, true},
    {"lp/afiro.mps", "delcol", &kDeleteColumn, true},
    {"lp/afiro.mps", "types", &kTypesBack, true},
    {"lp/adlittle.mps", "upper", &kUpperCut, true},
    {"lp/adlittle.mps", "lower", &kLowerRaise, true},
    {"lp/adlittle.mps", "obj", &kObjective, true},
    {"lp/adlittle.mps", "objconst", &kObjConst, true},
    {"lp/adlittle.mps", "rhs", &kRhs, true},
    {"lp/adlittle.mps", "rhsmany", &kRhsMany, false},
    {"lp/adlittle.mps", "rowtype", &kRowType, true},
    {"lp/adlittle.mps", "aj", &kMatrixColumn, true},
    {"lp/adlittle.mps", "addrow", &kAddRow, true},
    {"lp/adlittle.mps", "delrow", &kDeleteRow, true},
    {"lp/adlittle.mps", "addcol", &kAddColumn, true},
    {"lp/adlittle.mps", "delcol", &kDeleteColumn, true},
    {"lp/adlittle.mps", "types", &kTypesBack, true},
    {"lp/sctest.mps", "upper", &kUpperCut, true},
    {"lp/sctest.mps", "lowercut", &kLowerCut, true},
    {"lp/sctest.mps", "widen", &kBoundsWiden, true},
    {"lp/sctest.mps", "obj", &kObjective, true},
    {"lp/sctest.mps", "rhs", &kRhs, true},
    {"lp/sctest.mps", "rowtype", &kRowType, true},
    {"lp/sctest.mps", "aij", &kMatrixNewEntry, true},
    {"lp/sctest.mps", "addrow", &kAddRow, true},
    {"lp/sctest.mps", "delcol", &kDeleteColumn, true},
    {"lp/blending.mps", "upper", &kUpperCut, true},
    {"lp/blending.mps", "obj", &kObjective, true},
    {"lp/blending.mps", "rhs", &kRhs, true},
    {"lp/blending.mps", "rowfree", &kRowTypeRelax, true},
    {"lp/blending.mps", "aj", &kMatrixColumn, true},
    {"lp/blending.mps", "addrows", &kAddRows, true},
    {"lp/blending.mps", "delrow", &kDeleteRow, true},
    {"lp/blending.mps", "addcol", &kAddColumn, true},
    {"lp/scrs8.mps", "rhs", &kRhs, true},
    {"lp/scrs8.mps", "obj", &kObjective, true},
    {"lp/scrs8.mps", "upper", &kUpperCut, true},
    {"lp/scrs8.mps", "addrow", &kAddRow, true},
    {"lp/scrs8.mps", "delcol", &kDeleteColumn, true},
    {"lp/afiro.mps", "infeasrow", &kInfeasibleRow, false},
    {"lp/afiro.mps", "unbdcol", &kUnboundedColumn, false},
    {"lp/afiro.mps", "unbdrelax", &kUnboundedRelax, false},
    {"lp/afiro.mps", "mixed", &kMixed, false},
    {"lp/adlittle.mps", "infeasrow", &kInfeasibleRow, false},
    {"lp/adlittle.mps", "unbdcol", &kUnboundedColumn, false},
    {"lp/adlittle.mps", "mixed", &kMixed, false},
    {"lp/blending.mps", "mixed", &kMixed, false},
    {"hand0", "infeasrow", &kInfeasibleRow, false},
    {"hand0", "unbdcol", &kUnboundedColumn, false},
    {"hand0", "mixed", &kMixed, false},
    {"hand1", "unbdrelax", &kUnboundedRelax, false},
    {"hand0", "upper", &kUpperCut, true},
    {"hand0", "obj", &kObjective, true},
    {"hand0", "rhs", &kRhs, true},
    {"hand0", "rowtype", &kRowType, true},
    {"hand0", "addrow", &kAddRow, true},
    {"hand0", "delrow", &kDeleteRow, true},
    {"hand0", "addcol", &kAddColumn, true},
    {"hand0", "delcol", &kDeleteColumn, true},
    {"hand1", "lowercut", &kLowerCut, true},
    {"hand1", "upper", &kUpperCut, true},
    {"hand1", "obj", &kObjectiveMany, true},
    {"hand1", "rhsmany", &kRhsMany, true},
    {"hand1", "rowfree", &kRowTypeRelax, true},
    {"hand1", "aij", &kMatrixNewEntry, true},
    {"hand1", "addcol", &kAddColumn, true},
    {"hand1", "types", &kTypesBack, true},
};

int load_hand(pVXmodel md, const Hand &h) {
  const int m = static_cast<int>(h.b.size()), n = static_cast<int>(h.c.size());
  std::vector<int> beg(n + 1, 0), row;
  std::vector<double> val;
  for (int j = 0; j < n; j++) {
    beg[j] = static_cast<int>(row.size());
    for (int i = 0; i < m; i++)
      if (h.a[i * n + j] != 0.0) row.push_back(i), val.push_back(h.a[i * n + j]);
  }
  beg[n] = static_cast<int>(row.size());
  return VXloadLPData(md, m, n, h.sense, 0.0, const_cast<double *>(h.c.data()),
                      const_cast<double *>(h.b.data()), const_cast<char *>(h.types.c_str()),
                      beg[n], beg.data(), nullptr, val.data(), row.data(),
                      const_cast<double *>(h.l.data()), const_cast<double *>(h.u.data()));
}

int load_source(pVXmodel md, const char *src) {
  const std::string s(src);
  if (s.rfind("hand", 0) == 0) return load_hand(md, kHand[std::stoi(s.substr(4))]);
  return VXreadMPSFile(md, (std::string(VARNO_TEST_DATA) + "/" + s).c_str(), VX_MPS_FREE);
}

// Fresh copy of md's linear program in the empty model out.
int copy_model(pVXmodel md, pVXmodel out) {
  lpcheck::Lp lp;
  int rc = lpcheck::read_lp(md, lp);
  if (rc != 0) return rc;
  std::vector<char> vt(lp.n + 1, 0);
  if ((rc = VXgetVarType(md, vt.data())) != 0) return rc;
  for (int j = 0; j < lp.n; j++)
    if (vt[j] != 'C') return -2;  // the edited copy is to be continuous
  return VXloadLPData(out, lp.m, lp.n, lp.sense, lp.objconst, lp.c.data(), lp.b.data(),
                      lp.type.data(), lp.beg[lp.n], lp.beg.data(), lp.len.data(), lp.coef.data(),
                      lp.row.data(), lp.l.data(), lp.u.data());
}

// Empty when the model's primal values satisfy its rows and bounds and
// give its objective value.
std::string primal_feasible(pVXmodel md, double tol = 1e-7) {
  lpcheck::Lp lp;
  if (lpcheck::read_lp(md, lp) != 0) return "cannot read the LP";
  std::vector<double> x(lp.n + 1), act(lp.m + 1, 0.0);
  double obj = 0;
  if (VXgetPrimalSolution(md, x.data()) != 0 || VXgetObjective(md, &obj) != 0)
    return "getters failed";
  std::string err;
  double cx = lp.objconst, mag = std::fabs(lp.objconst);
  for (int j = 0; j < lp.n; j++) {
    if (x[j] < lp.l[j] - tol * (1 + std::fabs(lp.l[j])) ||
        x[j] > lp.u[j] + tol * (1 + std::fabs(lp.u[j])))
      err += "column " + std::to_string(j) + " out of bounds\n";
    cx += lp.c[j] * x[j];
    mag += std::fabs(lp.c[j] * x[j]);
    for (int k = lp.beg[j]; k < lp.beg[j] + lp.len[j]; k++) act[lp.row[k]] += lp.coef[k] * x[j];
  }
  for (int i = 0; i < lp.m; i++) {
    double lo, hi;
    lpcheck::row_bounds(lp, i, &lo, &hi);
    if (act[i] < lo - 1e-6 * (1 + std::fabs(lo)) || act[i] > hi + 1e-6 * (1 + std::fabs(hi)))
      err += "row " + std::to_string(i) + " violated\n";
  }
  if (std::fabs(cx - obj) > 1e-9 * (1 + mag)) err += "objective differs from c'x\n";
  return err;
}

struct Outcome {
  bool applied = false;
  int warm_status = -1, cold_status = -1;
  int warm_iter = 0, cold_iter = 0;
};

class Env {
 public:
  Env() {
    int err = 0;
    env_ = VXcreateEnv(&err);
  }
  ~Env() { VXdeleteEnv(&env_); }
  pVXmodel model() {
    int err = 0;
    pVXmodel md = VXcreateModel(env_, &err);
    if (md != nullptr) VXsetModelIntParameter(md, VX_IPARAM_LP_PRINTLEVEL, 0);
    return md;
  }
  pVXenv env_ = nullptr;
};

struct ModelPtr {
  pVXmodel md;
  ~ModelPtr() {
    if (md != nullptr) VXdeleteModel(&md);
  }
};

// Runs one case with gtest checks; the outcome carries the figures.
void run_case(const Case &c, Outcome *out) {
  Env env;
  ASSERT_NE(env.env_, nullptr);
  ModelPtr md{env.model()};
  ASSERT_NE(md.md, nullptr);
  ASSERT_EQ(load_source(md.md, c.model), 0);
  int st = -1;
  ASSERT_EQ(VXoptimize(md.md, VX_METHOD_FREE, &st), 0);
  ASSERT_EQ(st, VX_STATUS_BASIC_OPTIMAL);

  Before b;
  ASSERT_EQ(lpcheck::read_lp(md.md, b.lp), 0);
  b.x.resize(b.lp.n + 1);
  b.y.resize(b.lp.m + 1);
  b.dj.resize(b.lp.n + 1);
  ASSERT_EQ(VXgetPrimalSolution(md.md, b.x.data()), 0);
  ASSERT_EQ(VXgetDualSolution(md.md, b.y.data()), 0);
  ASSERT_EQ(VXgetReducedCosts(md.md, b.dj.data()), 0);

  const int erc = (*c.edit)(md.md, b);
  if (erc == -1) return;  // nothing to edit in this model
  ASSERT_EQ(erc, 0);
  out->applied = true;

  ASSERT_EQ(VXoptimize(md.md, VX_METHOD_FREE, &out->warm_status), 0);
  ASSERT_EQ(VXgetInfo(md.md, VX_IINFO_SIM_ITER, &out->warm_iter), 0);

  ModelPtr fresh{env.model()};
  ASSERT_NE(fresh.md, nullptr);
  ASSERT_EQ(copy_model(md.md, fresh.md), 0);
  ASSERT_EQ(VXoptimize(fresh.md, VX_METHOD_FREE, &out->cold_status), 0);
  ASSERT_EQ(VXgetInfo(fresh.md, VX_IINFO_SIM_ITER, &out->cold_iter), 0);

  EXPECT_EQ(out->warm_status, out->cold_status);
  if (out->cold_status != VX_STATUS_BASIC_OPTIMAL || out->warm_status != out->cold_status) return;
  double wobj = 0, cobj = 0;
  ASSERT_EQ(VXgetObjective(md.md, &wobj), 0);
  ASSERT_EQ(VXgetObjective(fresh.md, &cobj), 0);
  EXPECT_NEAR(wobj, cobj, 1e-7 * std::max(1.0, std::fabs(cobj)));
  EXPECT_EQ(primal_feasible(md.md), "");
}

std::string case_name(const ::testing::TestParamInfo<Case> &info) {
  std::string s = std::string(info.param.model) + "_" + info.param.edit_name;
  for (char &ch : s)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return s;
}

class ModifyResolve : public ::testing::TestWithParam<Case> {};

TEST_P(ModifyResolve, MatchesFreshCopy) {
  Outcome o;
  run_case(GetParam(), &o);
}

INSTANTIATE_TEST_SUITE_P(Edits, ModifyResolve, ::testing::ValuesIn(kCases), case_name);

// Warm against cold iteration counts over the small edits.
TEST(ModifyResolveIterations, WarmMostlyNoSlower) {
  int counted = 0, no_more = 0;
  std::printf("%-18s %-10s %6s %6s\n", "model", "edit", "warm", "cold");
  for (const Case &c : kCases) {
    Outcome o;
    run_case(c, &o);
    if (!o.applied) continue;
    std::printf("%-18s %-10s %6d %6d%s\n", c.model, c.edit_name, o.warm_iter, o.cold_iter,
                o.warm_iter > o.cold_iter ? "  (warm slower)" : "");
    if (!c.small) continue;
    counted++;
    if (o.warm_iter <= o.cold_iter) no_more++;
  }
  std::printf("warm <= cold in %d of %d small edits\n", no_more, counted);
  EXPECT_GT(2 * no_more, counted);
}

// A column whose lower bound is set above its upper bound makes the LP
// infeasible, warm or cold.
TEST(ModifyResolveCrossed, CrossedBoundsAreInfeasible) {
  for (const char *model : {"lp/afiro.mps", "lp/blending.mps", "hand1"}) {
    SCOPED_TRACE(model);
    Case c{model, "crossed", &kCrossedBounds, false};
    Outcome o;
    run_case(c, &o);
    if (!o.applied) continue;
    EXPECT_EQ(o.warm_status, VX_STATUS_INFEASIBLE);
    EXPECT_EQ(o.cold_status, VX_STATUS_INFEASIBLE);
  }
}

// A bound change on a solved model keeps the resident basis: relaxing the
// upper bound of a column resting at its lower bound leaves the optimum
// as it is, and the re-solve needs no iteration.
TEST(ModifyResolveWarm, BoundChangeStartsFromResidentBasis) {
  Env env;
  ModelPtr md{env.model()};
  ASSERT_NE(md.md, nullptr);
  ASSERT_EQ(load_source(md.md, "lp/afiro.mps"), 0);
  int st = -1;
  ASSERT_EQ(VXoptimize(md.md, VX_METHOD_FREE, &st), 0);
  ASSERT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
  double obj0 = 0;
  ASSERT_EQ(VXgetObjective(md.md, &obj0), 0);
  int m = 0, n = 0;
  ASSERT_EQ(VXgetInfo(md.md, VX_IINFO_NUM_CONS, &m), 0);
  ASSERT_EQ(VXgetInfo(md.md, VX_IINFO_NUM_VARS, &n), 0);
  std::vector<int> cb(n + 1), rb(m + 1);
  ASSERT_EQ(VXgetBasis(md.md, cb.data(), rb.data()), 0);
  int j = -1;
  for (int k = 0; k < n && j < 0; k++)
    if (cb[k] == VX_BASTYPE_ATLO) j = k;
  ASSERT_GE(j, 0);
  double u = 1e6;
  ASSERT_EQ(VXmodifyUpperBounds(md.md, 1, &j, &u), 0);
  ASSERT_EQ(VXoptimize(md.md, VX_METHOD_FREE, &st), 0);
  EXPECT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
  int it = -1;
  ASSERT_EQ(VXgetInfo(md.md, VX_IINFO_SIM_ITER, &it), 0);
  EXPECT_EQ(it, 0);
  double obj1 = 0;
  ASSERT_EQ(VXgetObjective(md.md, &obj1), 0);
  EXPECT_NEAR(obj1, obj0, 1e-9 * (1 + std::fabs(obj0)));
  // The same variables are basic (their positions may be renumbered) and
  // the nonbasic ones keep their status.
  std::vector<int> cb1(n + 1), rb1(m + 1);
  ASSERT_EQ(VXgetBasis(md.md, cb1.data(), rb1.data()), 0);
  for (int k = 0; k < n; k++) EXPECT_EQ(std::min(cb[k], 0), std::min(cb1[k], 0)) << "column " << k;
  for (int i = 0; i < m; i++) EXPECT_EQ(std::min(rb[i], 0), std::min(rb1[i], 0)) << "row " << i;
}

}  // namespace
