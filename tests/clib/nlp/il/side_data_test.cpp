// Copies of all-different and semidefinite blocks, and emptying a model
// that keeps its instruction list.
#include <gtest/gtest.h>

#include <vector>

#include "clib/base/load_data.h"
#include "clib/base/model.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/il/side_data.h"
#include "varno.h"

namespace {

class SideDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    a = VXcreateModel(env, &err);
    b = VXcreateModel(env, &err);
    VXsetModelIntParameter(a, VX_IPARAM_NLP_LINEARZ, 0);
  }
  void TearDown() override {
    VXdeleteModel(&a);
    VXdeleteModel(&b);
    VXdeleteEnv(&env);
  }
  // Loads min x0 * x1 s.t. x0 + x1 - 1 >= 0 over three integer variables.
  void load(pVXmodel m) {
    std::vector<int> code = {EP_PUSH_VAR, 0, EP_PUSH_VAR, 1, EP_MULTIPLY,
                             EP_PUSH_VAR, 0, EP_PUSH_VAR, 1, EP_PLUS, EP_PUSH_NUM, -6, EP_MINUS};
    int sense = 1, os = 0, ol = 5, cs = 5, cl = 8;
    char ct[] = "G", vt[] = "III";
    double lo[] = {0, 0, 0}, up[] = {3, 3, 3};
    ASSERT_EQ(VXloadNLPCode(m, 1, 1, 3, 0, &sense, ct, vt, code.data(), 13, nullptr, nullptr,
                            nullptr, &os, &ol, &cs, &cl, lo, up),
              0);
  }
  pVXenv env = nullptr;
  pVXmodel a = nullptr, b = nullptr;
};

TEST_F(SideDataTest, AllDifferentCopy) {
  load(a);
  load(b);
  const int dim[] = {3}, lo[] = {0}, up[] = {3}, beg[] = {0, 3}, var[] = {0, 1, 2};
  ASSERT_EQ(VXloadALLDIFFData(a, 1, dim, lo, up, beg, var), 0);
  ASSERT_EQ(VXcopyALLDIFFData(a, b), 0);
  ASSERT_EQ(b->n_alldiff, 1);
  EXPECT_NE(b->alldiff[0].vars, a->alldiff[0].vars);
  EXPECT_EQ(b->alldiff[0].vars[2], 2);
  EXPECT_EQ(b->alldiff[0].ub, 3);
  // A source without blocks leaves the destination without them.
  VXdeleteALLDIFFData(a);
  VXdeleteALLDIFFData(a);
  ASSERT_EQ(VXcopyALLDIFFData(a, b), 0);
  EXPECT_EQ(b->n_alldiff, 0);
  EXPECT_EQ(b->alldiff, nullptr);
}

TEST_F(SideDataTest, SemidefiniteCopyHasHeaderAndList) {
  a->nPOSD = 1;
  a->posd = static_cast<posd_block_t *>(std::calloc(1, sizeof(posd_block_t)));
  a->posd[0] = {-1, 2, 3, 2, static_cast<int *>(std::malloc(3 * sizeof(int)))};
  a->posd[0].tri_var[0] = 4;
  a->posd[0].tri_var[1] = -1;
  a->posd[0].tri_var[2] = 5;
  ASSERT_EQ(VXcopyPOSDData(a, b), 0);
  ASSERT_EQ(b->nPOSD, 1);
  EXPECT_EQ(b->posd[0].dim, 2);
  EXPECT_EQ(b->posd[0].n_entries, 2);
  EXPECT_EQ(b->posd[0].tri_var[2], 5);
  VXdeletePOSDData(a);
  ASSERT_EQ(VXcopyPOSDData(a, b), 0);
  EXPECT_EQ(b->nPOSD, 0);
}

TEST_F(SideDataTest, DeleteMatrixDataKeepsTheCode) {
  load(a);
  const int dim[] = {2}, lo[] = {0}, up[] = {3}, beg[] = {0, 2}, var[] = {0, 1};
  ASSERT_EQ(VXloadALLDIFFData(a, 1, dim, lo, up, beg, var), 0);
  EXPECT_EQ(VXdeleteMatrixData(a), 0);
  EXPECT_EQ(a->n_vars, 0);
  EXPECT_EQ(a->n_cons, 0);
  EXPECT_EQ(a->obj_sense, 1);
  EXPECT_EQ(a->status, VXI_MODEL_UNLOADED);
  ASSERT_NE(a->ilist, nullptr);
  EXPECT_EQ(a->ilist->con_list.code[a->ilist->con_list.start[0]], EP_PUSH_VAR);
  EXPECT_EQ(a->ilist->con_list.len[0], 8);
  EXPECT_EQ(a->n_alldiff, 1);
  EXPECT_EQ(VXdeleteMatrixData(a), 0);
  // The model takes data again.
  VXdeleteInstruction(&a->ilist);
  load(a);
  EXPECT_EQ(a->n_vars, 3);
}

}  // namespace

#include "clib/nlp/cut_structures.h"

namespace {

TEST_F(SideDataTest, CutDataCopiesAndDeletes) {
  auto *p = static_cast<persp_cuts_t *>(std::calloc(1, sizeof(persp_cuts_t)));
  p->count = p->capacity = 2;
  int target = 0;
  p->refs = static_cast<void **>(std::malloc(2 * sizeof(void *)));
  p->refs[0] = p->refs[1] = &target;
  for (int **a : {&p->i0, &p->i1, &p->i2}) {
    *a = static_cast<int *>(std::malloc(2 * sizeof(int)));
    (*a)[0] = 4, (*a)[1] = 5;
  }
  a->persp_cuts = p;
  auto *c = static_cast<ccone_cuts_t *>(std::calloc(1, sizeof(ccone_cuts_t)));
  c->count = c->capacity = 1;
  c->kind = static_cast<char *>(std::malloc(1));
  c->kind[0] = 'Q';
  c->i0 = static_cast<int *>(std::malloc(sizeof(int)));
  c->i0[0] = 3;
  a->ccone_cuts = c;
  ASSERT_EQ(VXcopyPerspectiveCutsData(a, b), 0);
  ASSERT_EQ(VXcopyConvexConeCutsData(a, b), 0);
  const auto *pb = static_cast<persp_cuts_t *>(b->persp_cuts);
  ASSERT_NE(pb, nullptr);
  EXPECT_NE(pb->i1, p->i1);
  EXPECT_EQ(pb->i1[1], 5);
  EXPECT_EQ(pb->refs[0], &target);  // references are copied, not what they refer to
  const auto *cb = static_cast<ccone_cuts_t *>(b->ccone_cuts);
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(cb->kind[0], 'Q');
  EXPECT_EQ(cb->i0[0], 3);
  EXPECT_EQ(cb->d0, nullptr);
  // Deleting twice is harmless; a source without data empties the copy.
  VXdeletePerspectiveCutsData(a);
  VXdeletePerspectiveCutsData(a);
  ASSERT_EQ(VXcopyPerspectiveCutsData(a, b), 0);
  EXPECT_EQ(b->persp_cuts, nullptr);
  VXdeleteConvexConeCutsData(a);
  VXdeleteConvexConeCutsData(a);
}

}  // namespace
