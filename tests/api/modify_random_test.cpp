// A long sequence of random in-place edits (bounds, types, right-hand sides,
// objective, coefficients, rows and columns added and deleted), some of them
// invalid, applied both to a loaded model and to a plain reference copy. After
// every step the model read back through the public getters must equal the
// reference exactly, and a rejected edit must leave it untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "afiro_fixture.h"
#include "varno.h"

namespace {

struct RefModel {
  std::vector<char> rtype;
  std::vector<double> rhs;
  std::vector<std::string> rname;
  std::vector<double> c, l, u;
  std::vector<char> vtype;
  std::vector<std::string> vname;
  std::map<std::pair<int, int>, double> a;  // (row, column) -> value
  struct Cone {
    char type;
    double alpha;
    std::vector<int> members;
  };
  std::vector<Cone> cones;
  struct Set {
    int type;
    int card;
    std::vector<int> members;
  };
  std::vector<Set> sets;

  int m() const { return static_cast<int>(rhs.size()); }
  int n() const { return static_cast<int>(c.size()); }
};

class RandomEdit : public ::testing::TestWithParam<unsigned> {
 protected:
  void SetUp() override {
    rng_.seed(GetParam());
    int err = -1;
    env_ = VXcreateEnv(&err);
    ASSERT_NE(env_, nullptr);
    model_ = VXcreateModel(env_, &err);
    ASSERT_NE(model_, nullptr);
    ASSERT_EQ(VXloadLPData(model_, afiro::kRows, afiro::kCols, VX_MIN, 0.0, afiro::kCost,
                           afiro::kRhs, afiro::kTypes, afiro::kNonz, afiro::kBeg, nullptr,
                           afiro::kVal, afiro::kRow, nullptr, nullptr),
              0);
    std::vector<char *> rn, cn;
    for (auto *s : afiro::kRowNames) rn.push_back(const_cast<char *>(s));
    for (auto *s : afiro::kColNames) cn.push_back(const_cast<char *>(s));
    ASSERT_EQ(VXloadNameData(model_, "afiro", nullptr, nullptr, nullptr, nullptr, rn.data(),
                             cn.data(), nullptr),
              0);
    for (int i = 0; i < afiro::kRows; i++) {
      ref_.rtype.push_back(afiro::kTypes[i]);
      ref_.rhs.push_back(afiro::kRhs[i]);
      ref_.rname.push_back(afiro::kRowNames[i]);
    }
    for (int j = 0; j < afiro::kCols; j++) {
      ref_.c.push_back(afiro::kCost[j]);
      ref_.l.push_back(0.0);
      ref_.u.push_back(1e30);
      ref_.vtype.push_back('C');
      ref_.vname.push_back(afiro::kColNames[j]);
      for (int k = afiro::kBeg[j]; k < afiro::kBeg[j + 1]; k++)
        ref_.a[{afiro::kRow[k], j}] = afiro::kVal[k];
    }
  }
  void TearDown() override {
    VXdeleteModel(&model_);
    VXdeleteEnv(&env_);
  }

  // Compares everything the getters show with the reference.
  void Check(int step) {
    SCOPED_TRACE("step " + std::to_string(step));
    int n = -1, m = -1, nnz = -1;
    ASSERT_EQ(VXgetDimensions(model_, &n, &m, nullptr, &nnz, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr),
              0);
    ASSERT_EQ(n, ref_.n());
    ASSERT_EQ(m, ref_.m());
    ASSERT_EQ(nnz, static_cast<int>(ref_.a.size()));
    std::vector<double> c(n + 1), b(m + 1), l(n + 1), u(n + 1), val(nnz + 1);
    std::vector<char> ct(m + 1), vt(n + 1);
    std::vector<int> beg(n + 1), len(n + 1), row(nnz + 1);
    ASSERT_EQ(VXgetLPData(model_, nullptr, nullptr, c.data(), b.data(), ct.data(), beg.data(),
                          len.data(), val.data(), row.data(), l.data(), u.data()),
              0);
    ASSERT_EQ(VXgetVarType(model_, vt.data()), 0);
    std::map<std::pair<int, int>, double> got;
    for (int j = 0; j < n; j++) {
      EXPECT_EQ(c[j], ref_.c[j]) << "cost " << j;
      EXPECT_EQ(l[j], ref_.l[j]) << "lower " << j;
      EXPECT_EQ(u[j], ref_.u[j]) << "upper " << j;
      EXPECT_EQ(vt[j], ref_.vtype[j]) << "type " << j;
      char name[256] = "";
      ASSERT_EQ(VXgetVariableNamej(model_, j, name), 0);
      EXPECT_EQ(ref_.vname[j], name);
      for (int k = beg[j]; k < beg[j] + len[j]; k++) {
        ASSERT_GE(row[k], 0);
        ASSERT_LT(row[k], m);
        EXPECT_TRUE(got.emplace(std::make_pair(row[k], j), val[k]).second)
            << "row " << row[k] << " twice in column " << j;
      }
    }
    for (int i = 0; i < m; i++) {
      EXPECT_EQ(b[i], ref_.rhs[i]) << "rhs " << i;
      EXPECT_EQ(ct[i], ref_.rtype[i]) << "row type " << i;
      char name[256] = "";
      ASSERT_EQ(VXgetConstraintNamei(model_, i, name), 0);
      EXPECT_EQ(ref_.rname[i], name);
      // Row names are unique: the lookup follows additions and deletions.
      int found = -1;
      ASSERT_EQ(VXgetConstraintIndex(model_, ref_.rname[i].c_str(), &found), 0);
      EXPECT_EQ(found, i);
    }
    EXPECT_EQ(got, ref_.a);
    int nc = -1, ncnz = -1;
    ASSERT_EQ(VXgetDimensions(model_, nullptr, nullptr, &nc, nullptr, nullptr, &ncnz, nullptr,
                              nullptr, nullptr, nullptr, nullptr),
              0);
    ASSERT_EQ(nc, static_cast<int>(ref_.cones.size()));
    int total = 0;
    for (int k = 0; k < nc; k++) {
      char t = 0;
      double alpha = -1;
      int cnt = -1;
      std::vector<int> mem(n + 1);
      ASSERT_EQ(VXgetConeDatai(model_, k, &t, &alpha, &cnt, mem.data()), 0);
      EXPECT_EQ(t, ref_.cones[k].type) << "cone " << k;
      // The getter reports the parameter of power cones only.
      EXPECT_EQ(alpha, t == 'P' ? ref_.cones[k].alpha : 0.0) << "cone " << k;
      mem.resize(cnt);
      EXPECT_EQ(mem, ref_.cones[k].members) << "cone " << k;
      total += cnt;
    }
    EXPECT_EQ(ncnz, total);
    int ns = -1, snz = -1;
    ASSERT_EQ(VXgetSETSData(model_, &ns, &snz, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(ns, static_cast<int>(ref_.sets.size()));
    std::vector<char> st(ns + 1);
    std::vector<int> card(ns + 1), size(ns + 1), sbeg(ns + 1), svars(snz + 1);
    ASSERT_EQ(VXgetSETSData(model_, &ns, &snz, st.data(), card.data(), size.data(), sbeg.data(),
                            svars.data()),
              0);
    for (int k = 0; k < ns; k++) {
      EXPECT_EQ(st[k], ref_.sets[k].type) << "set " << k;
      if (ref_.sets[k].type == 4) EXPECT_EQ(card[k], ref_.sets[k].card) << "set " << k;
      EXPECT_EQ(std::vector<int>(svars.begin() + sbeg[k], svars.begin() + sbeg[k] + size[k]),
                ref_.sets[k].members)
          << "set " << k;
    }
    // The row view agrees with the columns.
    for (int i = 0; i < m; i++) {
      int cnt = -1;
      std::vector<int> vars(n + 1);
      std::vector<double> coef(n + 1);
      ASSERT_EQ(VXgetLPConstraintDatai(model_, i, nullptr, nullptr, &cnt, vars.data(), coef.data()), 0);
      int expect = 0;
      for (auto &e : ref_.a)
        if (e.first.first == i) expect++;
      ASSERT_EQ(cnt, expect) << "row " << i;
      for (int k = 0; k < cnt; k++) {
        auto it = ref_.a.find({i, vars[k]});
        ASSERT_NE(it, ref_.a.end());
        EXPECT_EQ(it->second, coef[k]);
      }
    }
  }

  std::vector<int> Distinct(int count, int limit) {
    std::vector<int> all(limit);
    for (int i = 0; i < limit; i++) all[i] = i;
    std::shuffle(all.begin(), all.end(), rng_);
    all.resize(std::min(count, limit));
    return all;
  }
  double Value() { return std::uniform_int_distribution<int>(-40, 40)(rng_) * 0.25; }
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  void Step(int op, int step) {
    const int n = ref_.n(), m = ref_.m();
    switch (op) {
      case 0: {  // lower bounds, sometimes with a bad index last
        auto idx = Distinct(Pick(1, 3), n);
        std::vector<double> v;
        for (size_t k = 0; k < idx.size(); k++) v.push_back(Pick(0, 5) == 0 ? -1e35 : Value());
        bool bad = Pick(0, 4) == 0;
        if (bad) idx.push_back(n), v.push_back(1.0);
        int rc = VXmodifyLowerBounds(model_, static_cast<int>(idx.size()), idx.data(), v.data());
        ASSERT_EQ(rc, bad ? VXERR_INDEX_OUT_OF_RANGE : 0);
        if (!bad)
          for (size_t k = 0; k < idx.size(); k++) ref_.l[idx[k]] = std::max(v[k], -1e30);
        break;
      }
      case 1: {  // upper bounds
        auto idx = Distinct(Pick(1, 3), n);
        std::vector<double> v;
        for (size_t k = 0; k < idx.size(); k++) v.push_back(Pick(0, 5) == 0 ? 1e33 : Value());
        ASSERT_EQ(VXmodifyUpperBounds(model_, static_cast<int>(idx.size()), idx.data(), v.data()), 0);
        for (size_t k = 0; k < idx.size(); k++) ref_.u[idx[k]] = std::min(v[k], 1e30);
        break;
      }
      case 2: {  // right-hand sides; a bad index anywhere changes nothing
        if (m == 0) return;
        auto idx = Distinct(Pick(1, 4), m);
        std::vector<double> v;
        for (size_t k = 0; k < idx.size(); k++) v.push_back(Value());
        bool bad = Pick(0, 3) == 0;
        if (bad) idx.push_back(-1), v.push_back(0.0);
        int rc = VXmodifyRHS(model_, static_cast<int>(idx.size()), idx.data(), v.data());
        ASSERT_EQ(rc, bad ? VXERR_INDEX_OUT_OF_RANGE : 0);
        if (!bad)
          for (size_t k = 0; k < idx.size(); k++) ref_.rhs[idx[k]] = v[k];
        break;
      }
      case 3: {  // row types, sometimes with a bad letter last
        if (m == 0) return;
        auto idx = Distinct(Pick(1, 3), m);
        const char letters[] = "ELGN";
        std::vector<char> t;
        for (size_t k = 0; k < idx.size(); k++) t.push_back(letters[Pick(0, 3)]);
        bool bad = Pick(0, 3) == 0;
        if (bad) idx.push_back(0), t.push_back('X');
        int rc = VXmodifyConstraintType(model_, static_cast<int>(idx.size()), idx.data(), t.data());
        ASSERT_EQ(rc, bad ? VXERR_PARAMETER_OUT_OF_RANGE : 0);
        if (!bad)
          for (size_t k = 0; k < idx.size(); k++) ref_.rtype[idx[k]] = t[k];
        break;
      }
      case 4: {  // objective
        auto idx = Distinct(Pick(1, 3), n);
        std::vector<double> v;
        for (size_t k = 0; k < idx.size(); k++) v.push_back(Value());
        ASSERT_EQ(VXmodifyObjective(model_, static_cast<int>(idx.size()), idx.data(), v.data()), 0);
        for (size_t k = 0; k < idx.size(); k++) ref_.c[idx[k]] = v[k];
        break;
      }
      case 5: {  // variable types; 'B' fits the bounds into [0, 1] or is refused as a whole
        auto idx = Distinct(Pick(1, 3), n);
        const char letters[] = "CIB";
        std::vector<char> t;
        bool refuse = false;
        for (int j : idx) {
          t.push_back(letters[Pick(0, 2)]);
          if (t.back() == 'B' && (ref_.u[j] < 1.0 || ref_.l[j] > 0.0)) refuse = true;
        }
        int rc = VXmodifyVariableType(model_, static_cast<int>(idx.size()), idx.data(), t.data());
        ASSERT_EQ(rc, refuse ? VXERR_BOUND_OUT_OF_RANGE : 0);
        if (refuse) break;
        for (size_t k = 0; k < idx.size(); k++) {
          int j = idx[k];
          ref_.vtype[j] = t[k];
          if (t[k] == 'B') {
            ref_.u[j] = std::min(ref_.u[j], 1.0);
            ref_.l[j] = std::max(ref_.l[j], 0.0);
          }
        }
        break;
      }
      case 6: {  // coefficients of one variable, inserted or overwritten
        if (m == 0) return;
        int j = Pick(0, n - 1);
        auto rows = Distinct(Pick(1, 8), m);
        std::vector<double> v;
        for (size_t k = 0; k < rows.size(); k++) v.push_back(Value());
        auto passed = rows;
        ASSERT_EQ(VXmodifyAj(model_, j, static_cast<int>(rows.size()), rows.data(), v.data()), 0);
        EXPECT_EQ(rows, passed);
        for (size_t k = 0; k < rows.size(); k++) ref_.a[{rows[k], j}] = v[k];
        break;
      }
      case 7: {  // coefficients removed
        if (m == 0) return;
        int j = Pick(0, n - 1);
        auto rows = Distinct(Pick(1, 8), m);
        ASSERT_EQ(VXdeleteAj(model_, j, static_cast<int>(rows.size()), rows.data()), 0);
        for (int r : rows) ref_.a.erase({r, j});
        break;
      }
      case 8: {  // rows added
        int k = Pick(1, 3);
        std::vector<char> t;
        std::vector<double> b, val;
        std::vector<int> beg{0}, cols;
        std::vector<std::string> names;
        for (int r = 0; r < k; r++) {
          t.push_back("ELGN"[Pick(0, 3)]);
          b.push_back(Value());
          for (int j : Distinct(Pick(0, 4), n)) {
            cols.push_back(j);
            val.push_back(Value());
          }
          beg.push_back(static_cast<int>(cols.size()));
          names.push_back("NR" + std::to_string(step) + "_" + std::to_string(r));
        }
        std::vector<char *> np;
        for (auto &s : names) np.push_back(s.data());
        ASSERT_EQ(VXaddConstraints(model_, k, t.data(), np.data(), beg.data(), val.data(),
                                   cols.data(), b.data()),
                  0);
        for (int r = 0; r < k; r++) {
          ref_.rtype.push_back(t[r]);
          ref_.rhs.push_back(b[r]);
          ref_.rname.push_back(names[r]);
          for (int e = beg[r]; e < beg[r + 1]; e++) ref_.a[{m + r, cols[e]}] = val[e];
        }
        break;
      }
      case 9: {  // columns added, names or none
        int k = Pick(1, 3);
        std::vector<char> t;
        std::vector<double> c, l, u, val;
        std::vector<int> beg{0}, rows;
        std::vector<std::string> names;
        for (int q = 0; q < k; q++) {
          t.push_back("CI"[Pick(0, 1)]);
          c.push_back(Value());
          l.push_back(Pick(0, 1) ? 0.0 : -1e30);
          u.push_back(Pick(0, 1) ? 10.0 : 1e30);
          for (int r : Distinct(Pick(0, 4), m)) {
            rows.push_back(r);
            val.push_back(Value());
          }
          beg.push_back(static_cast<int>(rows.size()));
          names.push_back("NC" + std::to_string(step) + "_" + std::to_string(q));
        }
        std::vector<char *> np;
        for (auto &s : names) np.push_back(s.data());
        bool named = Pick(0, 1) == 1;
        ASSERT_EQ(VXaddVariables(model_, k, t.data(), named ? np.data() : nullptr, beg.data(),
                                 nullptr, val.data(), rows.data(), c.data(), l.data(), u.data()),
                  0);
        for (int q = 0; q < k; q++) {
          ref_.vtype.push_back(t[q]);
          ref_.c.push_back(c[q]);
          ref_.l.push_back(l[q]);
          ref_.u.push_back(u[q]);
          ref_.vname.push_back(named ? names[q] : "");
          for (int e = beg[q]; e < beg[q + 1]; e++) ref_.a[{rows[e], n + q}] = val[e];
        }
        break;
      }
      case 10: {  // rows deleted
        if (m < 2) return;
        auto idx = Distinct(Pick(1, 2), m);
        ASSERT_EQ(VXdeleteConstraints(model_, static_cast<int>(idx.size()), idx.data()), 0);
        std::set<int> gone(idx.begin(), idx.end());
        std::vector<int> map(m, -1);
        RefModel r = ref_;
        ref_.rtype.clear(), ref_.rhs.clear(), ref_.rname.clear(), ref_.a.clear();
        for (int i = 0; i < m; i++) {
          if (gone.count(i)) continue;
          map[i] = ref_.m();
          ref_.rtype.push_back(r.rtype[i]);
          ref_.rhs.push_back(r.rhs[i]);
          ref_.rname.push_back(r.rname[i]);
        }
        for (auto &e : r.a)
          if (map[e.first.first] >= 0) ref_.a[{map[e.first.first], e.first.second}] = e.second;
        break;
      }
      case 11: {  // columns deleted, with repeats and invalid entries
        if (n < 3) return;
        auto idx = Distinct(Pick(1, 2), n);
        idx.push_back(idx[0]);
        idx.push_back(n + 5);
        idx.push_back(-3);
        ASSERT_EQ(VXdeleteVariables(model_, static_cast<int>(idx.size()), idx.data()), 0);
        std::set<int> gone(idx.begin(), idx.end());
        std::vector<int> map(n, -1);
        RefModel r = ref_;
        ref_.c.clear(), ref_.l.clear(), ref_.u.clear(), ref_.vtype.clear(), ref_.vname.clear();
        ref_.a.clear();
        for (int j = 0; j < n; j++) {
          if (gone.count(j)) continue;
          map[j] = ref_.n();
          ref_.c.push_back(r.c[j]);
          ref_.l.push_back(r.l[j]);
          ref_.u.push_back(r.u[j]);
          ref_.vtype.push_back(r.vtype[j]);
          ref_.vname.push_back(r.vname[j]);
        }
        for (auto &e : r.a)
          if (map[e.first.second] >= 0) ref_.a[{e.first.first, map[e.first.second]}] = e.second;
        DeleteInConesAndSets(map);
        break;
      }
      case 12: {  // invalid additions change nothing
        int j = Pick(0, n - 1);
        std::vector<int> beg{0, 2};
        std::vector<int> rows{0, 0};
        std::vector<double> val{1.0, 2.0};
        EXPECT_EQ(VXaddVariables(model_, 1, nullptr, nullptr, beg.data(), nullptr, val.data(),
                                 rows.data(), nullptr, nullptr, nullptr),
                  m > 0 ? VXERR_INDEX_DUPLICATE : VXERR_INDEX_OUT_OF_RANGE);
        rows = {m, 0};
        EXPECT_EQ(VXaddVariables(model_, 1, nullptr, nullptr, beg.data(), nullptr, val.data(),
                                 rows.data(), nullptr, nullptr, nullptr),
                  VXERR_INDEX_OUT_OF_RANGE);
        std::vector<int> cols{j, j};
        const char t[] = {'L'};
        EXPECT_EQ(VXaddConstraints(model_, 1, t, nullptr, beg.data(), val.data(), cols.data(),
                                   nullptr),
                  VXERR_INDEX_DUPLICATE);
        if (m > 0) {
          std::vector<int> rr{0, 0};
          EXPECT_EQ(VXmodifyAj(model_, j, 2, rr.data(), val.data()), VXERR_INDEX_DUPLICATE);
        }
        break;
      }
      case 13: {  // cones over variables in no cone yet; a used member is refused
        std::vector<int> freev;
        std::set<int> used;
        for (auto &c : ref_.cones) used.insert(c.members.begin(), c.members.end());
        for (int j = 0; j < n; j++)
          if (!used.count(j)) freev.push_back(j);
        std::shuffle(freev.begin(), freev.end(), rng_);
        const char letters[] = "QREP";
        char t = letters[Pick(0, 3)];
        int need = t == 'Q' ? Pick(1, 3) : t == 'R' ? Pick(2, 4) : 3;
        if (static_cast<int>(freev.size()) < need) return;
        freev.resize(need);
        double alpha = Value();
        int beg[] = {0, need};
        const char types[] = {t};
        if (!used.empty() && Pick(0, 3) == 0) {
          std::vector<int> clash = freev;
          clash.back() = *used.begin();
          EXPECT_EQ(VXaddCones(model_, 1, types, &alpha, nullptr, beg, clash.data()),
                    VXERR_COL_INDEX_OUT_OF_RANGE);
        }
        bool with_alpha = t == 'P' || Pick(0, 1) == 1;
        ASSERT_EQ(VXaddCones(model_, 1, types, with_alpha ? &alpha : nullptr, nullptr, beg,
                             freev.data()),
                  0);
        ref_.cones.push_back({t, with_alpha ? alpha : 0.0, freev});
        break;
      }
      case 14: {  // cones deleted
        if (ref_.cones.empty()) return;
        auto idx = Distinct(Pick(1, 2), static_cast<int>(ref_.cones.size()));
        idx.push_back(-1);
        ASSERT_EQ(VXdeleteCones(model_, static_cast<int>(idx.size()), idx.data()), 0);
        std::set<int> gone(idx.begin(), idx.end());
        std::vector<RefModel::Cone> kept;
        for (size_t k = 0; k < ref_.cones.size(); k++)
          if (!gone.count(static_cast<int>(k))) kept.push_back(ref_.cones[k]);
        ref_.cones = kept;
        break;
      }
      case 15: {  // sets
        int t = Pick(1, 4);
        auto mem = Distinct(t == 2 ? Pick(2, 4) : Pick(t == 4 ? 0 : 1, 4), n);
        if (t == 2 && mem.size() < 2) return;
        const char types[] = {static_cast<char>(t)};
        int beg[] = {0, static_cast<int>(mem.size())};
        int card[] = {Pick(0, 3)};
        ASSERT_EQ(VXaddSETS(model_, 1, types, card, beg, mem.data()), 0);
        ref_.sets.push_back({t, card[0], mem});
        break;
      }
      case 16: {  // sets deleted
        if (ref_.sets.empty()) return;
        auto idx = Distinct(Pick(1, 2), static_cast<int>(ref_.sets.size()));
        idx.push_back(static_cast<int>(ref_.sets.size()));
        ASSERT_EQ(VXdeleteSETS(model_, static_cast<int>(idx.size()), idx.data()), 0);
        std::set<int> gone(idx.begin(), idx.end());
        std::vector<RefModel::Set> kept;
        for (size_t k = 0; k < ref_.sets.size(); k++)
          if (!gone.count(static_cast<int>(k))) kept.push_back(ref_.sets[k]);
        ref_.sets = kept;
        break;
      }
      default:
        break;
    }
  }

  // Cone and set rules of a column deletion on the reference.
  void DeleteInConesAndSets(const std::vector<int> &map) {
    std::vector<RefModel::Cone> cones;
    for (auto &c : ref_.cones) {
      auto gone = [&](size_t p) { return p < c.members.size() && map[c.members[p]] < 0; };
      bool del = (c.type == 'Q' && gone(0)) || (c.type == 'R' && (gone(0) || gone(1))) ||
                 (c.type == 'E' && gone(2) && gone(1)) || (c.type == 'P' && gone(0) && gone(1));
      if (del) continue;
      RefModel::Cone k{c.type, c.alpha, {}};
      for (int v : c.members)
        if (map[v] >= 0) k.members.push_back(map[v]);
      cones.push_back(k);
    }
    ref_.cones = cones;
    std::vector<RefModel::Set> sets;
    for (auto &s : ref_.sets) {
      RefModel::Set k{s.type, s.card, {}};
      for (int v : s.members)
        if (map[v] >= 0) k.members.push_back(map[v]);
      int c = static_cast<int>(k.members.size());
      if ((s.type == 1 && c <= 1) || (s.type == 2 && c <= 2) || (s.type >= 3 && c == 0)) continue;
      sets.push_back(k);
    }
    ref_.sets = sets;
  }

  pVXenv env_ = nullptr;
  pVXmodel model_ = nullptr;
  RefModel ref_;
  std::mt19937 rng_;
};

TEST_P(RandomEdit, ModelFollowsReferenceThroughRandomEdits) {
  Check(-1);
  for (int step = 0; step < 1500; step++) {
    int op = Pick(0, 16);
    // Keep the model from shrinking away or growing without end.
    if (ref_.m() > 60 && op == 8) op = 10;
    if (ref_.n() > 60 && op == 9) op = 11;
    if (ref_.m() < 5 && op == 10) op = 8;
    if (ref_.n() < 5 && op == 11) op = 9;
    Step(op, step);
    if (HasFatalFailure()) return;
    Check(step);
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdit, ::testing::Values(20261217u, 7u, 99u, 12345u));

}  // namespace
