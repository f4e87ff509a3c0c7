// References on the executor's stack: attribute members to values, set
// members to texts, rows to activities, and the failures the executor maps.
#include <gtest/gtest.h>

#include <vector>

#include "data_model_fixture.h"
#include "engine/datasrc/load_store.h"
#include "engine/datasrc/stack_refs.h"
#include "engine/symtab/set_hash.h"

namespace {

using namespace tka_tab;

class StackRefs : public DataModel {
 protected:
  std::vector<int32_t> type{0, 0}, ndx{0, 0}, pend{0, 7};
  std::vector<double> vals{0, 0};
  std::vector<int32_t> texts = std::vector<int32_t>(128, 0);
  int32_t ntext = 0, mxtext = 128;

  void SetUp() override {
    DataModel::SetUp();
    int32_t e = 0, ab = AB;
    for (auto t : {std::vector<int32_t>{1, 2}, std::vector<int32_t>{2, 3}}) {
      set_hash_add_member_(h, l, &ab, t.data(), &e);
      ASSERT_EQ(e, 0);
    }
  }
  void TearDown() override {
    for (int32_t &t : texts) rlsblk_(l, &t);
  }
  // Resolves stack entry 2 holding (kind, object) with the subscripts given.
  int32_t resolve(int32_t kind, int32_t object, std::vector<int32_t> subs) {
    type[1] = kind;
    ndx[1] = object;
    pend[1] = 7;
    int32_t nsp = 2, isp = int32_t(subs.size()), e = -1;
    subs.push_back(-99);  // beyond the top: never read
    resolveimp_(h, l, &nsp, type.data(), ndx.data(), pend.data(), vals.data(), &isp, subs.data(),
                &ntext, &mxtext, texts.data(), &e);
    return e;
  }
};

TEST_F(StackRefs, AttributeMemberBecomesItsValue) {
  dput(h, l, l->x, attr_var_index(h, l, COST, 2), 7.5);
  ASSERT_EQ(resolve(gnstacktypeattrref, COST, {9, 2}), 0);
  EXPECT_EQ(type[1], gnstacktypenumeric);
  EXPECT_EQ(ndx[1], -1);
  EXPECT_EQ(pend[1], 0);
  EXPECT_EQ(vals[1], 7.5);
}

TEST_F(StackRefs, SetMemberBecomesItsNameText) {
  ASSERT_EQ(resolve(gnstacktypesetref, AB, {2, 3}), 0);
  EXPECT_EQ(type[1], gnstacktypestring);
  EXPECT_EQ(ntext, 1);
  ASSERT_EQ(ndx[1], texts[0]);
  EXPECT_STREQ(cblk(h, l, ndx[1]), "A2,B3");
  EXPECT_EQ(vals[1], 5);
  ASSERT_EQ(resolve(gnstacktypesetref, A, {3}), 0);
  EXPECT_STREQ(cblk(h, l, ndx[1]), "A3");
}

TEST_F(StackRefs, RowOfAFamilyWithoutSubscripts) {
  int32_t n = 3, e = 0;
  setrowmemblocks_(h, l, &n, &e);
  ASSERT_EQ(e, 0);
  ASSERT_EQ(resize(h, l, kInt, &l->nhrnamedim, 4), 0);
  iput(h, l, l->nhrnamedim, 2, 0);
  l->numcon = 3;
  for (int r = 1; r <= 3; ++r) iput(h, l, l->nrnmpt, r, r == 3 ? 2 : 1);
  ASSERT_EQ(resize(h, l, kDouble, &l->fx, 4), 0);
  dput(h, l, l->fx, 3, -4.25);
  ASSERT_EQ(resolve(gnstacktyperowrefvec, 2, {}), 0);
  EXPECT_EQ(type[1], gnstacktypenumeric);
  EXPECT_EQ(vals[1], -4.25);
}

TEST_F(StackRefs, Failures) {
  EXPECT_EQ(resolve(gnstacktypeattrref, FLOW, {1}), 2);
  EXPECT_EQ(l->ierr[1], AB);
  EXPECT_EQ(l->ierr[2], 1);
  EXPECT_EQ(type[1], gnstacktypeattrref) << "the reference stays";
  EXPECT_EQ(resolve(gnstacktypeattrref, CAP, {4}), 58) << "no such member";
  EXPECT_EQ(resolve(gnstacktypesetref, AB, {3, 3}), 58) << "not a member of the derived set";
  EXPECT_EQ(ntext, 1) << "the slot taken stays counted";
  EXPECT_EQ(texts[0], 0);
  EXPECT_EQ(resolve(gnstacktypesetref, AB, {1}), 58) << "too few subscripts";
  ntext = mxtext;
  EXPECT_EQ(resolve(gnstacktypesetref, A, {1}), 21);
  ntext = 0;
  EXPECT_EQ(resolve(gnstacktypenumeric, 0, {}), 0);
  EXPECT_EQ(type[1], gnstacktypenumeric) << "other kinds are left alone";
  EXPECT_EQ(pend[1], 7);
}

}  // namespace
