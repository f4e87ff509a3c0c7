// Text output of @TEXT: the write list (no separators added, long texts in
// pieces, append and overwrite), the table form with and without SEPCHR,
// the current output and an unopenable file.
#include <gtest/gtest.h>

#include <variant>

#include "engine/datasrc/load_store.h"
#include "engine/datasrc/text_output.h"
#include "text_file_fixture.h"

namespace {

using namespace tka_tab;
using Item = std::variant<std::string, double>;

class TextOutput : public TextFiles {
 protected:
  std::vector<int32_t> texts;
  void TearDown() override {
    for (int32_t *b : {&l->ihtowritetyp, &l->ihtowriteoff, &l->ihstrwrite, &l->ihdblwrite}) rlsblk_(l, b);
    for (int32_t &t : texts) rlsblk_(l, &t);
    TextFiles::TearDown();
  }
  // Fills the write list with the items.
  void write_list(const std::vector<Item> &items) {
    for (int32_t *b : {&l->ihtowritetyp, &l->ihtowriteoff, &l->ihstrwrite, &l->ihdblwrite}) rlsblk_(l, b);
    int32_t n = int32_t(items.size());
    l->ntowrite = n;
    if (n == 0) return;
    std::string chars;
    std::vector<double> nums;
    ASSERT_EQ(resize(h, l, kInt, &l->ihtowritetyp, n), 0);
    ASSERT_EQ(resize(h, l, kInt64, &l->ihtowriteoff, n), 0);
    for (int32_t i = 1; i <= n; ++i) {
      const Item &it = items[size_t(i - 1)];
      int64_t off;
      if (auto *s = std::get_if<std::string>(&it)) {
        off = int64_t(chars.size()) + 1;
        chars += *s;
        chars += '\0';
        iput(h, l, l->ihtowritetyp, i, 1);
      } else {
        nums.push_back(std::get<double>(it));
        off = int64_t(nums.size());
        iput(h, l, l->ihtowritetyp, i, 2);
      }
      reinterpret_cast<int64_t *>(tka_block(h, l, l->ihtowriteoff))[i - 1] = off;
    }
    ASSERT_EQ(resize(h, l, kChar, &l->ihstrwrite, int32_t(chars.size()) + 1), 0);
    std::memcpy(cblk(h, l, l->ihstrwrite), chars.data(), chars.size());
    ASSERT_EQ(resize(h, l, kDouble, &l->ihdblwrite, int32_t(nums.size()) + 1), 0);
    for (size_t k = 0; k < nums.size(); ++k) dput(h, l, l->ihdblwrite, int32_t(k) + 1, nums[k]);
  }
  int32_t text(const std::string &s) {
    int32_t hd = 0;
    EXPECT_EQ(resize(h, l, kChar, &hd, int32_t(s.size()) + 1), 0);
    std::memcpy(cblk(h, l, hd), s.c_str(), s.size() + 1);
    texts.push_back(hd);
    return hd;
  }
  // @TEXT(path [, mode]) = objects.
  int32_t run(const std::vector<std::string> &lhs, std::vector<int32_t> pairs) {
    std::vector<int32_t> l1;
    for (const std::string &s : lhs) l1.push_back(text(s));
    int32_t nl = int32_t(l1.size()), nr = int32_t(pairs.size() / 2), stack = 0, e = -1;
    int64_t used = used_words();
    textwrite_(h, l, l1.data(), pairs.data(), &nl, &nr, &stack, &e);
    EXPECT_EQ(used_words(), used) << "work blocks released";
    return e;
  }
};

TEST_F(TextOutput, WriteListItemsFollowEachOtherUnchanged) {
  std::string p = (dir / "o.txt").string();
  write_list({std::string("DONE "), 3.5, std::string("\n"), std::string("x="), -2.0, std::string("\n")});
  ASSERT_EQ(run({p}, {}), 0);
  EXPECT_EQ(slurp(p), "DONE 3.5\nx=-2\n");
}

TEST_F(TextOutput, AppendOnlyForASingleA) {
  struct Case {
    const char *mode;
    bool append;
  } cases[] = {{"A", true}, {"a", true}, {"AB", false}, {"B", false}, {"", false}};
  for (const Case &c : cases) {
    std::string p = file("a.txt", "OLD\n");
    write_list({std::string("NEW\n")});
    ASSERT_EQ(run({p, c.mode}, {}), 0) << c.mode;
    EXPECT_EQ(slurp(p), c.append ? "OLD\nNEW\n" : "NEW\n") << c.mode;
  }
}

TEST_F(TextOutput, LongTextWithoutLineFeedsIsWrittenWhole) {
  std::vector<Item> items;
  std::string all;
  for (int i = 0; i < 13; ++i) {
    std::string piece(99, char('a' + i));
    piece += ' ';
    items.push_back(piece);
    all += piece;
  }
  items.push_back(std::string("END"));
  all += "END";
  write_list(items);
  std::string p = (dir / "long.txt").string();
  ASSERT_EQ(run({p}, {}), 0);
  EXPECT_EQ(slurp(p), all);
}

TEST_F(TextOutput, EmptyWriteListLeavesAnEmptyFile) {
  std::string p = file("e.txt", "OLD\n");
  write_list({});
  ASSERT_EQ(run({p}, {}), 0);
  EXPECT_EQ(slurp(p), "");
}

TEST_F(TextOutput, UnopenableFile) {
  std::string p = (dir / "no" / "such.txt").string();
  write_list({std::string("X\n")});
  EXPECT_EQ(run({p}, {}), 1);
  EXPECT_EQ(std::string(l->kfnerr, p.size() + 1), p + " ");
  EXPECT_EQ(run({p}, {CAP, gnnotyprat}), 1);
}

TEST_F(TextOutput, TablesWithAndWithoutSeparator) {
  for (int m = 1; m <= 3; ++m) {
    dput(h, l, l->x, attr_var_index(h, l, CAP, m), m);
    dput(h, l, l->x, attr_var_index(h, l, COST, m), 10 * m + 0.5);
  }
  std::string p = (dir / "t.txt").string();
  l->ipsepchr = 2;
  ASSERT_EQ(run({p}, {CAP, gnnotyprat, COST, gnnotyprat}), 0);
  EXPECT_EQ(slurp(p), "1,10.5\n2,20.5\n3,30.5\n");
  l->ipsepchr = 0;
  ASSERT_EQ(run({p}, {CAP, gnnotyprat, COST, gnnotyprat}), 0);
  std::string w(size_t(l->ipprecis + 8), ' ');
  auto field = [&](const std::string &s) { return " " + w.substr(s.size()) + s; };
  EXPECT_EQ(slurp(p), field("1") + field("10.5") + "\n" + field("2") + field("20.5") + "\n" +
                          field("3") + field("30.5") + "\n");
}

TEST_F(TextOutput, EmptyNameWritesToTheCurrentOutput) {
  std::string p = (dir / "out.txt").string();
  int64_t fp = _FOPEN(p.c_str(), "w");
  ASSERT_NE(fp, 0);
  int64_t saved = l->lout;
  l->lout = fp;
  write_list({std::string("HELLO\n")});
  EXPECT_EQ(run({""}, {}), 0);
  EXPECT_EQ(run({}, {Z, gnnotyprsc}), 0);
  l->lout = saved;
  _FCLOSE(&fp);
  std::string w(size_t(l->ipprecis + 8 - 2), ' ');
  EXPECT_EQ(slurp(p), "HELLO\n " + w + "-1\n");
}

TEST_F(TextOutput, FirstNonBlank) {
  int32_t n = 5;
  EXPECT_EQ(nfirstchar_("  ab ", &n), 3);
  EXPECT_EQ(nfirstchar_("     ", &n), 6);
}

}  // namespace
