// The engine's column-wise copy of a model loaded in the solver library.
#include <gtest/gtest.h>

#include <vector>

#include "../errors/errors_fixture.h"
#include "engine/solver/matrix_copy.h"
#include "engine/solver/solver_services.h"
#include "engine/symtab/table_access.h"
#include "varno.h"

namespace {

using namespace tka_tab;

class MatrixCopy : public PrintingHeap {
 protected:
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
  void SetUp() override {
    PrintingHeap::SetUp();
    int err = 0;
    env = VXcreateEnv(&err);
    model = VXcreateModel(env, &err);
    l->lapienv = reinterpret_cast<int64_t>(env);
    l->lapimod = reinterpret_cast<int64_t>(model);
  }
  void TearDown() override {
    freematrix_(l);
    VXdeleteEnv(&env);
  }
  // Engine row types: the objective row 1 with type t (2 maximize, -2 minimize).
  void objective(int32_t t) {
    l->nobj = 1;
    int32_t type = kInt, size = 4, e = 0;
    setblk_(&type, &size, h, l, &l->nrtype, &e);
    iput(h, l, l->nrtype, 1, t);
  }
  // Column j as (coefficient, row) pairs.
  std::vector<std::pair<double, int32_t>> column(int32_t j) {
    std::vector<std::pair<double, int32_t>> out;
    for (int32_t k = iget(h, l, l->ihjcolfr, j); k < iget(h, l, l->ihjcolfr, j + 1); ++k)
      out.emplace_back(dget(h, l, l->iha, k), iget(h, l, l->ihisrow, k));
    return out;
  }
  using Col = std::vector<std::pair<double, int32_t>>;
};

TEST_F(MatrixCopy, MaximizedReferenceLp) {
  const double c[] = {3, 5}, b[] = {14, 0, 2}, a[] = {1, 3, 1, 2, -1, -1};
  const int beg[] = {0, 3, 6}, rows[] = {0, 1, 2, 0, 1, 2};
  const double lo[] = {2, 0}, up[] = {10, VX_INFINITY};
  ASSERT_EQ(VXloadLPData(model, 3, 2, VX_MAX, 7.0, c, b, "LGL", 6, beg, nullptr, a, rows, lo, up), 0);
  objective(2);
  int32_t nerr = -1;
  buildmatrix_(h, l, &nerr);
  ASSERT_EQ(nerr, 0);
  EXPECT_EQ(l->numnz, 8);
  EXPECT_EQ(column(1), (Col{{-3, 1}, {1, 2}, {3, 3}, {1, 4}}));
  EXPECT_EQ(column(2), (Col{{-5, 1}, {2, 2}, {-1, 3}, {-1, 4}}));
  EXPECT_EQ(dget(h, l, l->ihrimobj, 1), 3.0);
  const int32_t senses[] = {-1, 1, -1, 1};
  for (int32_t r = 1; r <= 4; ++r) EXPECT_EQ(iget(h, l, l->iheq, r), senses[r - 1]) << r;
  EXPECT_EQ(dget(h, l, l->ihrhs, 1), 7.0);
  EXPECT_EQ(dget(h, l, l->ihrhs, 2), 14.0);
  EXPECT_EQ(dget(h, l, l->ihrhs, 4), 2.0);
  EXPECT_EQ(dget(h, l, l->ihslb, 1), 2.0);
  EXPECT_EQ(dget(h, l, l->ihsub, 1), 8.0);  // upper minus lower
  EXPECT_GE(dget(h, l, l->ihsub, 2), VX_INFINITY);  // infinite stays
  for (int32_t r = 1; r <= 4; ++r) EXPECT_EQ(iget(h, l, l->ihlinnl, r), 0);
  EXPECT_GE(capacity(l, kDouble, l->iha), 1024);
}

TEST_F(MatrixCopy, ModelWithoutObjective) {
  const double c[] = {3, 5}, b[] = {4}, a[] = {1, 1};
  const int beg[] = {0, 1, 2}, rows[] = {0, 0};
  const double lo[] = {0, 0}, up[] = {1, 1};
  ASSERT_EQ(VXloadLPData(model, 1, 2, VX_MIN, 0.0, c, b, "E", 2, beg, nullptr, a, rows, lo, up), 0);
  l->nobj = 0;
  int32_t nerr = -1;
  buildmatrix_(h, l, &nerr);
  ASSERT_EQ(nerr, 0);
  EXPECT_EQ(iget(h, l, l->iheq, 1), 1);
  EXPECT_EQ(iget(h, l, l->iheq, 2), 0);
  EXPECT_EQ(column(1), (Col{{1, 2}}));
  EXPECT_EQ(dget(h, l, l->ihrimobj, 1), 0.0);
  EXPECT_EQ(dget(h, l, l->ihrimobj, 2), 0.0);
}

TEST_F(MatrixCopy, QuadraticRowsBecomeNonlinearEntries) {
  // x*y + 2x <= 5 (library row 0); x*x in the objective; z linear only.
  const double c[] = {0, 0, 1}, b[] = {5}, a[] = {2, 1};
  const int beg[] = {0, 1, 1, 2}, rows[] = {0, 0};
  const double lo[] = {0, 0, 0}, up[] = {10, 10, 10};
  ASSERT_EQ(VXloadLPData(model, 1, 3, VX_MIN, 0.0, c, b, "L", 2, beg, nullptr, a, rows, lo, up), 0);
  const int qr[] = {-1, 0}, q1[] = {0, 0}, q2[] = {0, 1};
  const double qv[] = {1, 1};
  ASSERT_EQ(VXloadQCData(model, 2, qr, q1, q2, qv), 0);
  objective(-2);
  int32_t nerr = -1;
  buildmatrix_(h, l, &nerr);
  ASSERT_EQ(nerr, 0);
  EXPECT_EQ(column(1), (Col{{1.0, -1}, {1.0, -2}}));  // no +2 entry beside -2
  EXPECT_EQ(column(2), (Col{{1.0, -2}}));
  EXPECT_EQ(column(3), (Col{{1.0, 1}, {1.0, 2}}));
  EXPECT_EQ(iget(h, l, l->ihlinnl, 1), 1);
  EXPECT_EQ(iget(h, l, l->ihlinnl, 2), 1);
  EXPECT_EQ(iget(h, l, l->ihlinnlv, 1), 1);
  EXPECT_EQ(iget(h, l, l->ihlinnlv, 2), 1);
  EXPECT_EQ(iget(h, l, l->ihlinnlv, 3), 0);
  EXPECT_EQ(dget(h, l, l->ihrimobj, 1), 1.0);
}

TEST_F(MatrixCopy, LibraryFailureNamesTheCall) {
  l->lapimod = 0;
  int32_t nerr = 0;
  buildmatrix_(h, l, &nerr);
  EXPECT_EQ(nerr, 2);
  EXPECT_EQ(std::string(l->kfnerr, 15), "VXgetDimensions");
  EXPECT_NE(l->ierr[1], 0);
}

TEST_F(MatrixCopy, NameLookupsOutOfRange) {
  char name[65] = {};
  int32_t nbytes = 9, i = 0;
  l->nsclr = 0;
  gtsclr_(h, l, &i, name, &nbytes);
  EXPECT_EQ(nbytes, 0);
  i = 3;
  nbytes = 9;
  gtrown_(h, l, &i, name, &nbytes);
  EXPECT_EQ(nbytes, 0);
}

}  // namespace
