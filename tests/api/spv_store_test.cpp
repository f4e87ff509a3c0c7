// Sparse-vector store: record and index layout, round trips, reopening in
// append mode, and refused keys, offsets and records.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "varno.h"

namespace {

long file_size(const std::string &p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

class SpvStore : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/varno_spv_XXXXXX";
    close(mkstemp(name));
    std::remove(name);
    base_ = name;
  }
  void TearDown() override {
    std::remove((base_ + ".spv").c_str());
    std::remove((base_ + ".coff").c_str());
  }
  spv_t *Vector(int count, int key) {
    spv_t *v = VXcreateSPV(nullptr, count > 0 ? count : 1);
    v->count = count;
    v->key = key;
    v->value1 = key + 0.5;
    v->value2 = -key;
    v->value3 = 1e300;
    for (int k = 0; k < count; k++) {
      v->indices[k] = 10 * k + key;
      v->values[k] = k * 0.25 - key;
    }
    return v;
  }
  std::string base_;
};

TEST_F(SpvStore, RecordsAndIndexRoundTrip) {
  int err = -1;
  spv_store_t *s = VXbioNewFile(nullptr, base_.c_str(), &err);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(err, 0);
  const int counts[] = {0, 3, 2};
  long long expect_off = 0;
  for (int key = 0; key < 3; key++) {
    spv_t *v = Vector(counts[key], key);
    EXPECT_EQ(VXbioAppendSPV(s, v), counts[key] > 0 ? 5 + 2 * counts[key] : 0);
    VXdeleteSPV(&v);
    EXPECT_EQ(v, nullptr);
  }
  EXPECT_EQ(VXbioGetSPVCount(s), 3);
  for (int key = 0; key < 3; key++) {
    long long off = -1;
    ASSERT_EQ(VXbioReadIdxAt(s, key, &off), 1);
    EXPECT_EQ(off, expect_off);
    spv_t *v = VXcreateSPV(nullptr, 4);
    const int items = VXbioReadSPVAt(s, off, v);
    EXPECT_EQ(items, counts[key] > 0 ? 5 + 2 * counts[key] : 0);
    spv_t *w = Vector(counts[key], key);
    EXPECT_EQ(v->count, w->count);
    EXPECT_EQ(v->key, key);
    EXPECT_EQ(v->value1, w->value1);
    EXPECT_EQ(v->value2, w->value2);
    EXPECT_EQ(v->value3, w->value3);
    for (int k = 0; k < counts[key]; k++) {
      EXPECT_EQ(v->indices[k], w->indices[k]);
      EXPECT_EQ(v->values[k], w->values[k]);
    }
    VXdeleteSPV(&v);
    VXdeleteSPV(&w);
    expect_off += 32 + 12 * counts[key];
  }
  long long off = 7;
  EXPECT_EQ(VXbioReadIdxAt(s, 3, &off), 0);  // beyond the index file
  EXPECT_EQ(off, 0);
  EXPECT_EQ(VXbioCloseFile(s), 0);
  EXPECT_EQ(file_size(base_ + ".spv"), 32 + (32 + 36) + (32 + 24));
  EXPECT_EQ(file_size(base_ + ".coff"), 24);
}

TEST_F(SpvStore, HighKeyFirstExtendsTheIndex) {
  spv_store_t *s = VXbioNewFile(nullptr, base_.c_str(), nullptr);
  ASSERT_NE(s, nullptr);
  spv_t *v = Vector(1, 5);
  EXPECT_EQ(VXbioWriteSPVAt(s, 0, v), 7);
  VXdeleteSPV(&v);
  for (int key = 0; key < 5; key++) {
    long long off = -1;
    EXPECT_EQ(VXbioReadIdxAt(s, key, &off), 1);
    EXPECT_EQ(off, 0);
  }
  VXbioCloseFile(s);
  EXPECT_EQ(file_size(base_ + ".coff"), 48);
}

TEST_F(SpvStore, ReopenedStoreAppendsConsistently) {
  spv_store_t *s = VXbioNewFile(nullptr, base_.c_str(), nullptr);
  spv_t *v = Vector(2, 0);
  VXbioAppendSPV(s, v);
  VXdeleteSPV(&v);
  VXbioCloseFile(s);
  int err = -1;
  s = VXbioOpenFile(nullptr, base_.c_str(), &err);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(err, 0);
  const long long key = VXbioGetSPVCount(s);
  ASSERT_EQ(key, 1);
  v = Vector(3, static_cast<int>(key));
  EXPECT_EQ(VXbioAppendSPV(s, v), 11);
  VXdeleteSPV(&v);
  long long off = 0;
  ASSERT_EQ(VXbioReadIdxAt(s, 1, &off), 1);
  EXPECT_EQ(off, 32 + 24);
  spv_t *r = VXcreateSPV(nullptr, 3);
  EXPECT_EQ(VXbioReadSPVAt(s, off, r), 11);
  EXPECT_EQ(r->key, 1);
  EXPECT_EQ(r->indices[2], 21);
  VXdeleteSPV(&r);
  VXbioCloseFile(s);
}

TEST_F(SpvStore, RefusedCalls) {
  int err = 0;
  EXPECT_EQ(VXbioNewFile(nullptr, nullptr, &err), nullptr);
  EXPECT_EQ(err, VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXbioNewFile(nullptr, "/nonexistent/dir/s", &err), nullptr);
  EXPECT_EQ(err, VXERR_CANNOT_OPEN_FILE);
  EXPECT_EQ(VXbioNewFile(nullptr, std::string(300, 'a').c_str(), &err), nullptr);
  EXPECT_EQ(err, VXERR_CANNOT_OPEN_FILE);
  EXPECT_EQ(VXbioCloseFile(nullptr), VXERR_ILLEGAL_NULL_POINTER);
  spv_t *none = nullptr;
  VXdeleteSPV(&none);

  spv_store_t *s = VXbioNewFile(nullptr, base_.c_str(), nullptr);
  EXPECT_EQ(VXbioWriteIdxAt(s, -1, 0), 0);
  EXPECT_EQ(VXbioWriteIdxAt(s, 0, -8), 0);
  spv_t *v = Vector(3, 0);
  EXPECT_EQ(VXbioWriteSPVAt(s, -1, v), 0);
  v->count = 4;  // more than the vector holds
  EXPECT_EQ(VXbioAppendSPV(s, v), 0);
  EXPECT_EQ(file_size(base_ + ".spv"), 0);
  v->count = 3;
  ASSERT_EQ(VXbioAppendSPV(s, v), 11);
  spv_t *small = VXcreateSPV(nullptr, 2);
  small->key = 99;
  EXPECT_EQ(VXbioReadSPVAt(s, 0, small), 0);  // the record does not fit
  EXPECT_EQ(small->key, 99);
  EXPECT_EQ(VXbioReadSPVAt(s, -4, small), 0);
  VXdeleteSPV(&small);
  VXdeleteSPV(&v);
  VXbioCloseFile(s);
}

}  // namespace
