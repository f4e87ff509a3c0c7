// The generated model written back as model text.  Rows come from the row
// display; declarations are read back from the solver-library model and
// packed several to a pending line, each kind starting on a new line.
#include "engine/modeltext/model_display.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/modeltext/inslist_text.h"
#include "engine/modeltext/row_display.h"
#include "engine/runtime/scanners.h"
#include "engine/symtab/name_hash.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"

using namespace tka_tab;

namespace {
constexpr double kInf = 1e30;

// The declarations being packed and the failure that ends the display.
class Display {
 public:
  Display(int32_t *h, tka_type *l) : h_(h), l_(l) {}

  // Prints the pending line when the declaration would make it too long.
  void room_for(int64_t estimate) {
    if (!pending_.empty() && int64_t(pending_.size()) + estimate > l_->iplinlen) flush();
  }
  void add(const std::string &piece) { pending_ += piece; }
  void flush() {
    if (pending_.empty()) return;
    int64_t hand = reinterpret_cast<int64_t>(pending_.data());
    int32_t len = int32_t(pending_.size()), none = 0;
    displayrow_(l_, "", &none, &hand, &len);
    pending_.clear();
  }
  // A library read that failed: its code and function, then error 191.
  bool library(int32_t rc, const char *fn) {
    if (rc == 0) return true;
    l_->ierr[1] = rc;
    tka_set_text800(l_->kfnerr, fn, -1);
    fail(191);
    return false;
  }
  void fail(int32_t code) {
    failed_ = true;
    errmsh_(h_, l_, &code);
  }
  bool failed() const { return failed_; }

  std::string column_name(int32_t i) {
    int32_t v = i <= l_->nxplct ? iget(h_, l_, l_->nvord, l_->nfix + i) : l_->nvar + i - l_->nxplct;
    return variable_name(v);
  }
  std::string variable_name(int32_t v) { return legal(v, false); }
  std::string row_name(int32_t r) { return legal(r, true); }

 private:
  std::string legal(int32_t index, bool row) {
    constexpr int32_t kRoom = 800;
    std::string raw(kRoom, ' '), out(kRoom + 2, ' ');
    int32_t len = kRoom;
    if (row)
      rdx2nh_(h_, l_, &index, raw.data(), &len);
    else
      vdx2nh_(h_, l_, &index, raw.data(), &len);
    len = std::clamp(len, 0, kRoom);
    if (len == 0) return std::string();
    legalname_(raw.data(), out.data(), &len);
    return out.substr(0, size_t(len));
  }

  int32_t *h_;
  tka_type *l_;
  std::string pending_;
  bool failed_ = false;
};

std::string real_text(double v) {
  char buf[64];
  int n = _DOUBLE2TXT(&v, buf);
  return std::string(buf, size_t(n));
}

std::string int_text(int32_t v) {
  char buf[16];
  int32_t n = 0;
  int2txt_(&v, buf, &n);
  return std::string(buf, size_t(n));
}

std::string signed_int_text(int32_t v) { return (v < 0 ? "-" : "") + int_text(v); }

void semicontinuous(Display &d, tka_type *l) {
  int32_t c = 0;
  if (!d.library(_FVXGETSEMICONTCOUNT(&l->lapimod, &c), "VXgetSemiContData") || c <= 0) return;
  std::vector<int32_t> cols(static_cast<size_t>(c));
  std::vector<double> lo(static_cast<size_t>(c)), up(static_cast<size_t>(c));
  if (!d.library(_FVXGETSEMICONTDATA(&l->lapimod, &c, cols.data(), lo.data(), up.data()),
                 "VXgetSemiContData"))
    return;
  for (int32_t k = 0; k < c; ++k) {
    std::string name = d.column_name(cols[size_t(k)] + 1);
    std::string tl = real_text(lo[size_t(k)]), tu = real_text(up[size_t(k)]);
    d.room_for(23 + int64_t(tl.size() + name.size() + tu.size()));
    d.add("@SEMIC( " + tl + ", " + name + ", " + tu + "); ");
  }
  d.flush();
}

void sets(Display &d, int32_t *h, tka_type *l) {
  int32_t s = 0, t = 0;
  if (!d.library(_FVXGETSETSDATACOUNTS(&l->lapimod, &s, &t), "VXgetSetsData") || s <= 0) return;
  std::vector<char> types(size_t(s) + 1);
  std::vector<int32_t> card(size_t(s) + 1), size(size_t(s) + 1), beg(size_t(s) + 1),
      cols(size_t(t) + 1);
  if (!d.library(_FVXGETSETSDATA(&l->lapimod, &s, &t, types.data(), card.data(), size.data(),
                                 beg.data(), cols.data()),
                 "VXgetSetsData"))
    return;
  for (int32_t k = 0; k < s; ++k) {
    char nm[gnncpvar];
    int32_t idx = k + 1, width = gnncpvar, len = 0;
    std::string setname;
    if (l->ihsossetnames > 0 && int64_t(idx) * gnncpvar <= capacity(l, kChar, l->ihsossetnames)) {
      getnam2_(cblk(h, l, l->ihsossetnames), &idx, &width, nm, &len);
      setname.assign(nm, size_t(len));
    }
    const int32_t type = static_cast<unsigned char>(types[size_t(k)]);
    for (int32_t m = 0; m < size[size_t(k)]; ++m) {
      std::string name = d.column_name(cols[size_t(beg[size_t(k)] + m)] + 1);
      d.room_for(22 + int64_t(setname.size() + name.size()));
      if (type < 4)
        d.add(std::string("@SOS") +
              (type >= 1 && type <= 3 ? std::string(1, char('0' + type)) + "( '" : "") + setname +
              "', " + name + "); ");
      else
        d.add("@CARD( '" + setname + "', " + name + "); ");
    }
    if (type == 4) d.add("@CARD( '" + setname + "', " + int_text(card[size_t(k)]) + "); ");
  }
  d.flush();
}

bool columns(Display &d, tka_type *l) {
  const int32_t n = std::max(l->n, 0);
  std::vector<double> lo(size_t(n) + 1), up(size_t(n) + 1);
  std::vector<char> types(size_t(n) + 1, 'C');
  if (!d.library(_FVXGETVARIABLEBOUNDS(&l->lapimod, lo.data(), up.data()), "VXgetLPData"))
    return false;
  if (!d.library(_FVXGETVARIABLETYPES(&l->lapimod, types.data()), "VXgetVarType")) return false;
  const bool nonneg = l->ipnonneg == 1;
  for (int32_t i = 1; i <= n; ++i) {
    char c = types[size_t(i - 1)];
    double lb = lo[size_t(i - 1)], ub = up[size_t(i - 1)];
    if (c != 'B' && c != 'I' && ub == kInf && lb == 0.0) continue;
    std::string name = d.column_name(i);
    if (c == 'B' || c == 'I') {
      d.room_for(17 + int64_t(name.size()));
      d.add((c == 'B' ? "@BIN( " : "@GIN( ") + name + "); ");
      if (c == 'B') continue;
    }
    if (lb <= -kInf && ub >= kInf) {
      if (nonneg) {
        d.room_for(18 + int64_t(name.size()));
        d.add("@FREE( " + name + "); ");
      }
    } else if (!nonneg || ub != kInf || lb != 0.0) {
      std::string tl = real_text(lb), tu = real_text(ub);
      d.room_for(21 + int64_t(tl.size() + name.size() + tu.size()));
      d.add("@BND( " + tl + ", " + name + ", " + tu + "); ");
    }
  }
  d.flush();
  return true;
}

void alldiff(Display &d, int32_t *h, tka_type *l) {
  int32_t s = 0, t = 0;
  int rc = _FVXGETALLDIFFDATACOUNT(&l->lapimod, &s, &t);
  if (rc == -1) return d.fail(175);
  if (!d.library(rc, "VXgetALLDIFFData") || s <= 0) return;
  std::vector<int32_t> cols(size_t(t) + 1), size(static_cast<size_t>(s)),
      beg(static_cast<size_t>(s)), lo(static_cast<size_t>(s)), up(static_cast<size_t>(s));
  if (!d.library(_FVXGETALLDIFFDATA(&l->lapimod, &s, size.data(), lo.data(), up.data(), beg.data(),
                                    cols.data()),
                 "VXgetALLDIFFData"))
    return;
  for (int32_t k = 0; k < s; ++k) {
    char nm[gnncpvar];
    int32_t idx = k + 1, width = gnncpvar, len = 0;
    std::string setname;
    if (l->ihalldsetnames > 0 && int64_t(idx) * gnncpvar <= capacity(l, kChar, l->ihalldsetnames)) {
      getnam2_(cblk(h, l, l->ihalldsetnames), &idx, &width, nm, &len);
      setname.assign(nm, size_t(len));
    }
    if (lo[size_t(k)] != 1 || up[size_t(k)] != size[size_t(k)])
      d.add("@ALLDIFF( '" + setname + "', " + signed_int_text(lo[size_t(k)]) + ", " +
            signed_int_text(up[size_t(k)]) + "); ");
    for (int32_t m = 0; m < size[size_t(k)]; ++m) {
      std::string name = d.column_name(cols[size_t(beg[size_t(k)] + m)] + 1);
      d.room_for(25 + int64_t(setname.size() + name.size()));
      d.add("@ALLDIFF( '" + setname + "', " + name + "); ");
    }
  }
  d.flush();
}

void priorities(Display &d, int32_t *h, tka_type *l) {
  for (int32_t k = 1; k <= l->nprior; ++k) {
    int32_t v = iget(h, l, l->nhpriorvdx, k), p = iget(h, l, l->nhpriorval, k);
    if (p == 0) continue;
    int32_t pos = iget(h, l, l->nvdnvr, v);
    if (pos < l->nfix + 1 || pos > l->nfix + l->nxplct) continue;
    std::string name = d.variable_name(v), digits = int_text(p);
    d.room_for(24 + int64_t(name.size() + digits.size()));
    d.add("@PRIORITY( " + name + ", " + digits + "); ");
  }
  d.flush();
}

void row_blocks(Display &d, int32_t *h, tka_type *l) {
  if (l->nblkrow <= 0) return;
  // The partition of the declared row blocks is passed to the solver
  // library by the solve driver; the display reads the structure it left.
  windoz_();
  std::vector<int32_t> blocks(size_t(std::max(l->numcon - l->nfix, 1)) + 1);
  int32_t nb = 0, nocols = -1, type = 0;
  if (!d.library(_FVXGETBLOCKSTRUCTURE(&l->lapimod, &nb, blocks.data(), &nocols, &type),
                 "VXgetBlockStructure"))
    return;
  int32_t k = 0;
  for (int32_t pos = l->nfix + 1; pos <= l->numcon; ++pos) {
    int32_t r = iget(h, l, l->nrord, pos);
    if (r == l->nobj) continue;
    std::string digits = int_text(blocks[size_t(k++)]), name = d.row_name(r);
    d.room_for(24 + int64_t(digits.size() + name.size()));
    d.add("@BLOCKROW( " + digits + ", " + name + "); ");
  }
  d.flush();
}
}  // namespace

void dispfixedvwarn_(int32_t *h, tka_type *l) {
  (void)h;
  if (l->nfix <= 0) return;
  static const char *const kLines[] = {
      " !                       *** WARNING ***                        ;",
      " ! Fixed variables have been substituted out of the formulation.;",
      " ! To include fixed variables in the formulation you must go to ;",
      " ! the Solver|Options|Model Generator tab and set the \"Fixed Var;",
      " ! Reduction\" option to \"None\" and regenerate the model. Be sure;",
      " ! to return this option to its default setting before solving. ;"};
  for (const char *line : kLines) tka_puts(l, &l->lout, line);
}

void displaygeneratedmodel_(int32_t *h, tka_type *l, logical32 *bonlyshownl) {
  const bool only_nl = tka_true(*bonlyshownl);
  Display d(h, l);
  if (l->machine == 13 || l->machine == 14) lsbpost_(l, " Building formulation report ...");
  if (!only_nl) {
    tka_puts(l, &l->lout, " MODEL:");
    dispfixedvwarn_(h, l);
  }
  if (l->ititlelen > 0) {
    int32_t style = 3;
    printt_(h, l, &l->lout, &style);
  }
  const int32_t flag = l->nobj != 0 ? 1 : 0;
  for (int32_t i = 2 - flag; i <= l->m - l->ndummyrow && !d.failed(); ++i) {
    if (only_nl && iget(h, l, l->ihlinnl, i) <= 0) continue;
    int32_t code = 0;
    displaygeneratedrow_(h, l, &i, &code);
    static const int32_t kReport[6] = {-1, 0, 191, 175, 327, 85};
    if (code >= 1 && code <= 5) d.fail(kReport[code]);
  }
  if (!only_nl && !d.failed()) {
    semicontinuous(d, l);
    if (!d.failed()) sets(d, h, l);
    if (!d.failed()) columns(d, l);
    if (!d.failed()) alldiff(d, h, l);
    if (!d.failed()) priorities(d, h, l);
    if (!d.failed()) row_blocks(d, h, l);
    if (!d.failed()) {
      tka_puts(l, &l->lout, " END");
      blankl_(l, &l->lout, 1);
    }
  }
  lsbremv_();
  printb_();
}
