// Model text readers (line marks, comments, quotes, the compiler buffer)
// and the name and number scanners.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/runtime/scanners.h"
#include "engine/runtime/text_readers.h"
#include "engine/tka_routines.h"

namespace {

struct Free {
  void operator()(tka_type *l) const { std::free(l); }
};

class Readers : public ::testing::Test {
 protected:
  std::unique_ptr<tka_type, Free> state{static_cast<tka_type *>(std::calloc(1, sizeof(tka_type)))};
  tka_type *l = state.get();
  char kom = '!';
  void SetUp() override {
    init_(l);
    l->lgtrac = 0;
  }
  static std::string mark(int line) {
    std::string m(6, '\0');
    int32_t v = line;
    i2put_(&v, &m[1]);
    return m;
  }
};

TEST_F(Readers, LineMarksCarryTheLineNumberLeastSignificantFirst) {
  std::string m = mark(300);
  EXPECT_EQ(m[1], char(44));
  EXPECT_EQ(m[2], char(1));
  EXPECT_EQ(m[3], char(0));
  int32_t back = 0;
  i2xtr_(m.data() + 1, &back);
  EXPECT_EQ(back, 300);
}

TEST_F(Readers, Getkx2SkipsBlanksCommentsAndMarks) {
  std::string t = "  A";
  int32_t p = 0, len = 3, ik = 0;
  char c = '?';
  getkx2_(l, &kom, t.data(), &p, &len, &ik, &c);
  EXPECT_EQ(c, 'A');
  EXPECT_EQ(p, 3);
  t = "! note; " + mark(17) + " B";
  p = 0;
  len = int32_t(t.size());
  getkx2_(l, &kom, t.data(), &p, &len, &ik, &c);
  EXPECT_EQ(c, 'B');
  EXPECT_EQ(l->linerr, 17);
  t = "x ! open comment";
  p = 1;
  len = int32_t(t.size());
  getkx2_(l, &kom, t.data(), &p, &len, &ik, &c);
  EXPECT_EQ(c, ' ');
  EXPECT_GT(p, len);
  p = -5;
  t = "Q";
  len = 1;
  getkx2_(l, &kom, t.data(), &p, &len, &ik, &c);
  EXPECT_EQ(c, 'Q') << "a negative cursor counts as 0";
}

TEST_F(Readers, Getkx3KeepsCommentCharactersInsideQuotes) {
  std::string text = "'!x'";
  int32_t words[4];
  std::memcpy(words, text.data(), 4);
  // getkx3_ reads a heap block: a tiny heap holding one character block.
  std::vector<int32_t> heap(64, 0);
  l->mxmem = 60;
  intmem_(heap.data(), l);
  int32_t type = 1, size = 4, hd = 0, e = 0;
  setblk_(&type, &size, heap.data(), l, &hd, &e);
  std::memcpy(tka_block(heap.data(), l, hd), text.data(), 4);
  char quote = '\0', c = ' ';
  int32_t p = 0, len = 4, nretb = 0;
  std::string got;
  for (int k = 0; k < 4; ++k) {
    getkx3_(heap.data(), l, &kom, &quote, &hd, &p, &len, &nretb, &c);
    got.push_back(c);
  }
  EXPECT_EQ(got, text);
  EXPECT_EQ(quote, '\0');
}

TEST_F(Readers, Getkx5CarriesAnOpenCommentIntoTheNextText) {
  std::string a = "ab!c", b = "d;e";
  int32_t p = 0, len = 4, ik = 0, inacom = 0;
  char c = ' ';
  EXPECT_FALSE(tka_true(getkx5_(l, &kom, a.data(), &p, &len, &ik, &inacom, &c)));
  EXPECT_EQ(c, 'a');
  getkx5_(l, &kom, a.data(), &p, &len, &ik, &inacom, &c);
  EXPECT_TRUE(tka_true(getkx5_(l, &kom, a.data(), &p, &len, &ik, &inacom, &c)));
  EXPECT_EQ(inacom, 1);
  p = 0;
  len = 3;
  EXPECT_FALSE(tka_true(getkx5_(l, &kom, b.data(), &p, &len, &ik, &inacom, &c)));
  EXPECT_EQ(c, 'e');
}

TEST_F(Readers, Getkx4AndGetkxb) {
  std::string t = "a" + mark(9) + "b";
  int32_t p = 0, len = int32_t(t.size()), ik = 0, e = 0;
  char c = ' ';
  getkx4_(l, t.data(), &p, &len, &ik, &c);
  EXPECT_EQ(c, 'a');
  getkx4_(l, t.data(), &p, &len, &ik, &c);
  EXPECT_EQ(c, '\0');
  EXPECT_EQ(l->linerr, 9);
  getkx4_(l, t.data(), &p, &len, &ik, &c);
  EXPECT_EQ(c, 'b');
  std::string u = "xyz!a b;w q";
  p = 0;
  len = int32_t(u.size());
  getkxb_(nullptr, l, &kom, u.data(), &p, &len, &ik, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(u[size_t(p - 1)], ' ');
  EXPECT_EQ(p, 10);
  getkxb_(nullptr, l, &kom, u.data(), &p, &len, &ik, &e);
  EXPECT_EQ(e, 1);
}

TEST_F(Readers, FilbufMarksEveryLineAndKeepsRoomForAWholeMark) {
  // A model text of 200 lines of 20 characters, without line ends.
  std::vector<int32_t> heap(4000, 0);
  l->mxmem = 3990;
  intmem_(heap.data(), l);
  int32_t *h = heap.data();
  std::string text;
  for (int i = 0; i < 200; ++i) text += "X" + std::to_string(1000 + i) + std::string(15, '.');
  int32_t type = 2, n = 202, e = 0;
  setblk_(&type, &n, h, l, &l->ixilnp, &e);
  for (int i = 1; i <= 200; ++i) tka_block(h, l, l->ixilnp)[i - 1] = 1 + (i - 1) * 20;
  l->ntxtln = 200;
  tka_block(h, l, l->ixilnp)[200] = 4001;
  int32_t modpt = 0, modlen = int32_t(text.size());
  l->nbfptr = 0;
  l->ndbuf = 0;
  l->linerr = 0;
  l->linerm = 0;
  std::string seen;
  for (int round = 0; round < 20; ++round) {
    filbuf_(h, l, text.data(), &modpt, &modlen, &e);
    ASSERT_EQ(e, 0);
    ASSERT_LE(l->ndbuf, TKA_KBUF);
    seen.append(l->kbuf + 6, size_t(l->ndbuf - 6));
    l->nbfptr = l->ndbuf;
    if (modpt >= modlen) break;
  }
  // Every line of the text appears once, behind its own mark.
  for (int i = 1; i <= 200; ++i) {
    std::string piece = mark(i) + " X" + std::to_string(999 + i);
    EXPECT_NE(seen.find(piece), std::string::npos) << i;
  }
}

TEST_F(Readers, EnkodyReadsIdentifiers) {
  std::string t = "  x_1+y";
  int32_t p = 0, len = int32_t(t.size()), ik = 0, n = 0;
  char name[64];
  enkody_(nullptr, l, t.data(), &p, &len, &ik, name, &n);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(std::string(name, 4), "X_1 ");
  EXPECT_EQ(t[size_t(p - 1)], '1');
  t = "2x";
  p = 0;
  len = 2;
  enkody_(nullptr, l, t.data(), &p, &len, &ik, name, &n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(p, 0);
  l->mpsnam = 1;
  enkody_(nullptr, l, t.data(), &p, &len, &ik, name, &n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(std::string(name, 2), "2X");
  std::string longname(70, 'a');
  p = 0;
  len = 70;
  enkody_(nullptr, l, longname.data(), &p, &len, &ik, name, &n);
  EXPECT_EQ(n, 64);
  EXPECT_EQ(p, 64);
}

TEST_F(Readers, NumberScanner) {
  struct Case {
    const char *text;
    int32_t noexp, status;
    double value;
    int32_t cursor;
  } cases[] = {
      {"12.5e-2,", 0, 0, 0.125, 7}, {"1..5", 0, 1, 0.0, 0}, {"1.2.3", 0, 0, 1.2, 3},
      {"1E", 0, 0, 1.0, 1},         {"2E3", 1, 0, 2.0, 1},  {"  42 ", 0, 0, 42.0, 4},
      {"abc", 0, 1, 0.0, 0},        {"9e400", 0, 2, 1e307, 5}, {"0.1", 0, 0, 0.1, 3},
  };
  for (const auto &c : cases) {
    int32_t p = 0, len = int32_t(std::strlen(c.text)), noexp = c.noexp, st = -1, npack = 0;
    double v = -1;
    txt2np_(l, c.text, nullptr, &p, &len, &noexp, &st, &npack, &v);
    EXPECT_EQ(st, c.status) << c.text;
    if (c.status != 1) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
      EXPECT_EQ(p, c.cursor) << c.text;
    }
  }
  int32_t p = 0, len = 10, st = 0, v = 0;
  txt2int_(l, "2147483647", &p, &len, &st, &v);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(v, 214748364);
  EXPECT_EQ(p, 9);
  char t[10];
  int32_t n = -42, tl = 0;
  int2txt_(&n, t, &tl);
  EXPECT_EQ(tl, 2);
  EXPECT_EQ(std::string(t, 10), "42        ");
}

TEST_F(Readers, LinearNameSearchTakesTheLastMatch) {
  std::string table = "AA  BB  CC  DD  BB  ";
  int32_t n = 5, w = 4, idx = 0;
  ndxfn2_("BB  ", table.data(), &n, &w, &idx);
  EXPECT_EQ(idx, 5);
  ndxfn2_("EE  ", table.data(), &n, &w, &idx);
  EXPECT_EQ(idx, 6);
  n = 0;
  ndxfn2_("AA  ", table.data(), &n, &w, &idx);
  EXPECT_EQ(idx, 1);
}

}  // namespace
