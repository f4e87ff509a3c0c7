// LDL' set-up of sparse symmetric list matrices: statuses, the factor it
// leaves, logging, and the lower-triangle contract.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bnb/c/lmat.h"
#include "clib/hipo/cholsolv.h"
#include "clib/hipo/sparse_containers.h"
#include "qcheck/checkq.h"
#include "varno.h"

namespace {

struct Entry {
  int row, col;
  double v;
};

// Sparse list matrix of order n from entries given column by column.
lmat_t *sparse(int n, const std::vector<Entry> &e) {
  lmat_t *q = lmat_make(n, n, (int)e.size() + 1);
  int pos = 0;
  for (int c = 0; c < n; c++) {
    q->adjlist[c] = pos;
    for (const Entry &x : e)
      if (x.col == c) {
        q->subs[pos] = x.row;
        q->vals[pos++] = x.v;
      }
  }
  q->adjlist[n] = pos;
  return q;
}

struct Factor {
  SparseFactor f;
  Factor() { SparseFactor_Initialize(&f); }
  ~Factor() { SparseFactor_Delete(&f); }
};

TEST(SetupFactorQ, StatusTable) {
  struct Case {
    const char *name;
    int n;
    std::vector<Entry> lower;
    int status;
  } cases[] = {
      {"identity", 3, {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}}, 2},
      {"2x2 ones", 2, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}, 4},
      {"diagonal -1", 2, {{0, 0, 1}, {1, 1, -1}}, 1},
      {"indefinite coupling", 2, {{0, 0, 1}, {1, 0, 2}, {1, 1, 1}}, 1},
      {"tridiagonal definite", 4, {{0, 0, 2}, {1, 0, -1}, {1, 1, 2}, {2, 1, -1}, {2, 2, 2},
                                   {3, 2, -1}, {3, 3, 2}}, 2},
  };
  for (const Case &c : cases) {
    lmat_t *q = sparse(c.n, c.lower);
    Factor F;
    int status = -1;
    ASSERT_EQ(setup_factor_Q(nullptr, &F.f, q, c.n, &status), 0) << c.name;
    EXPECT_EQ(status, c.status) << c.name;
    if (std::string(c.name) == "identity")
      for (int k = 0; k < 3; k++) EXPECT_EQ(F.f.values[F.f.colbeg[k]], 1.0);
    lmat_destroy(&q);
  }
}

TEST(SetupFactorQ, RowIndicesAreSortedAndBothTrianglesAccepted) {
  // [[4, 1, 2], [1, 5, 0], [2, 0, 6]] with both triangles, rows unsorted.
  lmat_t *q = sparse(3, {{2, 0, 2}, {0, 0, 4}, {1, 0, 1}, {1, 1, 5}, {0, 1, 1}, {2, 2, 6}, {0, 2, 2}});
  Factor F;
  int status = 0;
  ASSERT_EQ(setup_factor_Q(nullptr, &F.f, q, 3, &status), 0);
  EXPECT_EQ(status, 2);
  for (int c = 0; c < 3; c++)
    for (int k = q->adjlist[c] + 1; k < q->adjlist[c + 1]; k++)
      EXPECT_LT(q->subs[k - 1], q->subs[k]);
  // A x = b through the factor.
  std::vector<double> b{7, 6, 8}, y(3), x(3);
  SparseFactor_FSolve3(&F.f, y.data(), b.data());
  SparseFactor_BSolve2(&F.f, x.data(), y.data());
  const double A[3][3] = {{4, 1, 2}, {1, 5, 0}, {2, 0, 6}};
  for (int i = 0; i < 3; i++) {
    double s = 0;
    for (int j = 0; j < 3; j++) s += A[i][j] * x[j];
    EXPECT_NEAR(s, b[i], 1e-13);
  }
  lmat_destroy(&q);
}

TEST(SetupFactorQ, UpperTriangleOnlyGivesADiagonalPattern) {
  lmat_t *q = sparse(2, {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}});  // (0, 1) above
  Factor F;
  int status = 0;
  ASSERT_EQ(setup_factor_Q(nullptr, &F.f, q, 2, &status), 0);
  EXPECT_EQ(status, 2);  // the off-diagonal value is lost
  EXPECT_EQ(F.f.nnz, 2);
  lmat_destroy(&q);
}

TEST(SetupFactorQ, BadArguments) {
  lmat_t *q = sparse(2, {{0, 0, 1}, {5, 0, 1}, {1, 1, 1}});
  Factor F;
  int status = 0;
  EXPECT_EQ(setup_factor_Q(nullptr, &F.f, q, 2, &status), VXERR_LDL_BAD_MATRIX_DATA);
  EXPECT_EQ(setup_factor_Q(nullptr, &F.f, q, 3, &status), VXERR_LDL_INVALID_DIM);
  EXPECT_EQ(setup_factor_Q(nullptr, nullptr, q, 2, &status), VXERR_ILLEGAL_NULL_POINTER);
  lmat_destroy(&q);
}

TEST(SetupFactorQ, RefactorSameDimensionReusesWork) {
  lmat_t *a = sparse(2, {{0, 0, 2}, {1, 0, 1}, {1, 1, 2}});
  lmat_t *b = sparse(2, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}});
  Factor F;
  int status = 0;
  ASSERT_EQ(setup_factor_Q(nullptr, &F.f, a, 2, &status), 0);
  EXPECT_EQ(status, 2);
  double *w = F.f.dwork;
  ASSERT_EQ(setup_factor_Q(nullptr, &F.f, b, 2, &status), 0);
  EXPECT_EQ(status, 4);
  EXPECT_EQ(F.f.dwork, w);
  lmat_destroy(&a);
  lmat_destroy(&b);
}

struct Captured {
  std::string text;
};
void capture(pVXmodel, char *line, void *data) { static_cast<Captured *>(data)->text += line; }

TEST(SetupFactorQ, LogsOnlyAbovePrintLevelOne) {
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  ASSERT_NE(env, nullptr);
  pVXmodel m = VXcreateModel(env, &err);
  ASSERT_NE(m, nullptr);
  lmat_t *q = sparse(1, {{0, 0, 3}});
  for (int level : {1, 2}) {
    Captured log;
    VXsetModelLogfunc(m, capture, &log);
    VXsetModelIntParameter(m, VX_IPARAM_LP_PRINTLEVEL, level);
    Factor F;
    int status = 0;
    ASSERT_EQ(setup_factor_Q(m, &F.f, q, 1, &status), 0);
    if (level == 1)
      EXPECT_EQ(log.text, "");
    else
      EXPECT_NE(log.text.find("LDL' factorization started.") , std::string::npos) << log.text;
    if (level == 2)
      EXPECT_NE(log.text.find("LDL' factorization SUCCEEDED (0)."), std::string::npos) << log.text;
  }
  lmat_destroy(&q);
  VXdeleteModel(&m);
  VXdeleteEnv(&env);
}

}  // namespace
