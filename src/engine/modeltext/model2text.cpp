// Conversion of a solver-library model into model text.  The model is read
// back through the library's getters; names are made legal (or generated),
// the coefficients are ordered by row once, and each row, cone and
// declaration is written by the writers of the converted text.
#include "engine/modeltext/model2text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/executor/name_text.h"
#include "engine/modeltext/decl_writers.h"
#include "engine/runtime/scanners.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_format.h"
#include "engine/tka_routines.h"
#include "varno.h"

using namespace tka_tab;

namespace {

constexpr int32_t kNameRoom = 1024;  // title and section names of the library

int32_t digits_of(int32_t n) {
  int32_t d = 1;
  while (n >= 10) {
    n /= 10;
    ++d;
  }
  return d;
}

// Heap blocks of one conversion, released on every way out.
class Blocks {
 public:
  Blocks(int32_t *h, tka_type *l) : h_(h), l_(l) {}
  ~Blocks() {
    for (int32_t *hd : owned_) rlsblk_(l_, hd);
  }
  // Gives *handle a block of n elements (at least 1); false when refused.
  bool get(int32_t type, int64_t n, int32_t *handle) {
    if (n > gnmaxint) return false;
    int32_t size = int32_t(std::max<int64_t>(n, 1)), err = 0;
    setblk_(&type, &size, h_, l_, handle, &err);
    if (err != 0) return false;
    own(handle);
    return true;
  }
  // Adds a handle made elsewhere to the blocks released at the end.
  void own(int32_t *handle) {
    if (std::find(owned_.begin(), owned_.end(), handle) == owned_.end()) owned_.push_back(handle);
  }

 private:
  int32_t *h_;
  tka_type *l_;
  std::vector<int32_t *> owned_;
};

// A name table held as a vector pair while it is rebuilt.
struct Names {
  std::string chars;
  std::vector<int32_t> ends;
};

Names read_table(int32_t *h, tka_type *l, int32_t n, int32_t chars, int32_t ends) {
  Names t;
  int32_t last = n > 0 ? iget(h, l, ends, n) : 0;
  if (last > 0 && chars > 0) t.chars.assign(cblk(h, l, chars), size_t(last));
  for (int32_t k = 1; k <= n; ++k) t.ends.push_back(iget(h, l, ends, k));
  return t;
}

// Replaces the two blocks of a table by the vectors' contents; false when
// the heap refuses (the old blocks then stay).
bool write_table(int32_t *h, tka_type *l, const Names &t, int32_t *chars, int32_t *ends) {
  int32_t nc = 0, ne = 0, err = 0, tc = kChar, ti = kInt;
  int32_t size = std::max<int32_t>(int32_t(t.chars.size()), 1);
  setblk_(&tc, &size, h, l, &nc, &err);
  if (err != 0) return false;
  size = std::max<int32_t>(int32_t(t.ends.size()), 1);
  setblk_(&ti, &size, h, l, &ne, &err);
  if (err != 0) {
    rlsblk_(l, &nc);
    return false;
  }
  if (!t.chars.empty()) std::memcpy(cblk(h, l, nc), t.chars.data(), t.chars.size());
  for (size_t k = 0; k < t.ends.size(); ++k) iblk(h, l, ne)[k] = t.ends[k];
  rlsblk_(l, chars);
  rlsblk_(l, ends);
  *chars = nc;
  *ends = ne;
  return true;
}

void report(int32_t *h, tka_type *l, int32_t code) { errmsh_(h, l, &code); }
}  // namespace

void getnextbreak_(const char *ktext, int32_t *nlen, int32_t *nbreak) {
  *nbreak = *nlen;
  for (int32_t i = 0; i < *nlen; ++i)
    if (ktext[i] == ' ') {
      *nbreak = i + 1;
      return;
    }
}

void usendx_(int32_t *h, tka_type *l, int32_t *n, int32_t *nhnmp, int32_t *nhnames,
             const char *klead, int32_t *nerr) {
  *nerr = 0;
  Names t;
  const int32_t d = *n > 0 ? int32_t(std::floor(std::log10(float(*n)) + 1.0f)) : 1;
  for (int32_t i = 1; i <= *n; ++i) {
    std::string num = std::to_string(i);
    t.chars += klead[0];
    t.chars += std::string(size_t(std::max<int32_t>(d - int32_t(num.size()), 0)), '0') + num;
    t.ends.push_back(int32_t(t.chars.size()));
  }
  *nhnmp = 0;
  *nhnames = 0;
  if (!write_table(h, l, t, nhnames, nhnmp)) *nerr = 1;
}

void spnamecompact_(int32_t *h, tka_type *l, int32_t *nnames, int32_t *nhnames, int32_t *nhnmend,
                    int32_t *nfield, int32_t *nerr) {
  if (l->nstages < 0 || l->nscenarios <= 0 || *nnames <= 0 || *nhnames <= 0 || *nhnmend <= 0)
    return;
  Names old = read_table(h, l, *nnames, *nhnames, *nhnmend), out;
  // The new names are assembled in growable memory: a name can grow by more
  // than one character (leading "_", numbers wider than nfield).
  const int32_t nf = *nfield;
  int32_t begin = 0;
  for (int32_t k = 0; k < *nnames; ++k) {
    std::string name = old.chars.substr(size_t(begin), size_t(old.ends[size_t(k)] - begin));
    begin = old.ends[size_t(k)];
    if (name.size() > size_t(TKA_TEXT800)) name.resize(size_t(TKA_TEXT800));
    const int32_t len = int32_t(name.size());
    size_t us = name.rfind('_');
    int32_t u;
    std::string prefix;
    if (us == std::string::npos) {
      if (name.compare(0, 3, "NAC") != 0) return;  // abandoned: no change
      prefix = "_";
      u = 1;
    } else {
      u = int32_t(us) + 1;
    }
    const int32_t L = len;
    std::string written = prefix + name.substr(0, size_t(std::min(u + 2, L)));
    for (int32_t p = u + 3; p <= L - nf; ++p)
      if (name[size_t(p - 1)] != '0') return;
    int64_t v = 0;
    for (int32_t p = std::max(u + 3, L - nf + 1); p <= L; ++p) {
      char c = name[size_t(p - 1)];
      if (c < '0' || c > '9') return;
      v = v * 10 + (c - '0');
    }
    std::string num = std::to_string(v + 1);
    if (int32_t(num.size()) < nf) num = std::string(size_t(nf - int32_t(num.size())), '0') + num;
    out.chars += written + num;
    out.ends.push_back(int32_t(out.chars.size()));
  }
  if (!write_table(h, l, out, nhnames, nhnmend)) {
    *nerr = 1;
    return;
  }
  *nerr = 0;
}

void patchnames_(int32_t *h, tka_type *l, int32_t *names, int32_t *nhnames, int32_t *nhnmptr,
                 int32_t *npatches, int32_t *nerr) {
  *nerr = 0;
  *npatches = 0;
  if (*names <= 0) return;
  Names old = read_table(h, l, *names, *nhnames, *nhnmptr), out;
  out.chars.reserve(old.chars.size());
  int32_t begin = 0;
  char work[TKA_TEXT800 + 1];
  for (int32_t k = 0; k < *names; ++k) {
    int32_t end = old.ends[size_t(k)];
    int32_t n = std::min(end - begin, TKA_TEXT800);
    std::memset(work, ' ', sizeof work);
    if (n > 0) std::memcpy(work, old.chars.data() + begin, size_t(n));
    begin = end;
    while (n > 0 && work[n - 1] == ' ') --n;
    logical32 under = TKA_TRUE, ok = TKA_TRUE;
    if (n > 0) fixaname_(work, &n, &under, &ok);
    if (!tka_true(ok)) ++*npatches;
    out.chars.append(work, size_t(std::max(n, 0)));
    out.ends.push_back(int32_t(out.chars.size()));
  }
  if (!write_table(h, l, out, nhnames, nhnmptr)) *nerr = 1;
}

void stranspose_(int32_t *h, tka_type *l, int32_t *nha, int32_t *nhendofvar, int32_t *nhisrow,
                 int32_t *nm, int32_t *nn, int32_t *nerr) {
  *nerr = 0;
  const int32_t nz = *nn > 0 ? iget(h, l, *nhendofvar, *nn) : 0;
  int32_t starts = 0, vals = 0, cols = 0, err = 0, ti = kInt, td = kDouble;
  int32_t size = std::max(*nm, 1);
  setblk_(&ti, &size, h, l, &starts, &err);
  if (err == 0) {
    size = std::max(nz, 1);
    setblk_(&td, &size, h, l, &vals, &err);
  }
  if (err == 0) {
    size = std::max(nz, 1);
    setblk_(&ti, &size, h, l, &cols, &err);
  }
  if (err != 0) {
    rlsblk_(l, &starts);
    rlsblk_(l, &vals);
    rlsblk_(l, &cols);
    *nerr = 1;
    return;
  }
  int32_t *st = iblk(h, l, starts);
  std::fill(st, st + std::max(*nm, 1), 0);
  const int32_t *rows = iblk(h, l, *nhisrow);
  for (int32_t k = 0; k < nz; ++k) st[rows[k] - 1]++;
  int32_t total = 0;
  for (int32_t r = 0; r < *nm; ++r) {
    int32_t c = st[r];
    st[r] = total;
    total += c;
  }
  const int32_t *ends = iblk(h, l, *nhendofvar);
  const double *a = dblk(h, l, *nha);
  double *nv = dblk(h, l, vals);
  int32_t *nc = iblk(h, l, cols);
  int32_t j = 1;
  for (int32_t k = 1; k <= nz; ++k) {
    while (ends[j - 1] < k) ++j;
    int32_t r = rows[k - 1] - 1;
    nv[st[r]] = a[k - 1];
    nc[st[r]] = j;
    st[r]++;
  }
  rlsblk_(l, nha);
  rlsblk_(l, nhisrow);
  rlsblk_(l, nhendofvar);
  *nha = vals;
  *nhisrow = cols;
  *nhendofvar = starts;
}

void model2textnl_(int32_t *h, tka_type *l, int32_t *nmpsptr, int32_t *nhmpsptr, int32_t *nhmpstxt,
                   logical32 *lnameerr, int32_t *nscene, int32_t *nerr) {
  *nmpsptr = 0;
  *nerr = 0;
  model_text_output out;
  out.nhmpsptr = *nhmpsptr;
  out.nhmpstxt = *nhmpstxt;
  Blocks blk(h, l);
  int64_t codes = 0, consts = 0;
  // Handles of the working tables.
  int32_t vnames = 0, vends = 0, rnames = 0, rends = 0, onames = 0, oends = 0;
  int32_t c = 0, b = 0, types = 0, beg = 0, cnt = 0, a = 0, rows = 0, lo = 0, up = 0;
  int32_t ocoef = 0, ovars = 0, oend = 0, otype = 0, orhs = 0, obeg = 0, olen = 0;
  int32_t insbeg = 0, inslen = 0, vtypes = 0;
  int32_t nvpatches = 0, nrpatches = 0;
  std::vector<char> title(kNameRoom, '\0'), kobj(kNameRoom, '\0');

  auto fail = [&](int32_t report_code, int32_t code) {
    report(h, l, report_code);
    *nerr = code;
  };
  auto finish = [&]() {
    lsbremv_();
    rlsblkcm_(&codes);
    rlsblkcm_(&consts);
    *nmpsptr = out.nmpsptr;
    *nhmpsptr = out.nhmpsptr;
    *nhmpstxt = out.nhmpstxt;
  };

  lsbpost_(l, " Generating TESKA equivalent ...");
  int32_t nn = 0, nm = 0, nz = 0, qnz = 0, conenz = 0, nlc = 0, nlo = 0, vlen = 0, clen = 0,
          conelen = 0;
  if (_FVXGETDIMENSIONS(&l->lapimod, &nn, &nm, &nz, &qnz, &conenz, &nlc, &nlo, &vlen, &clen,
                        &conelen) != 0) {
    fail(181, 2);
    return finish();
  }

  // Names.
  if (l->iprcmpsn == 0) {
    if (!blk.get(kChar, int64_t(vlen) + nn + 1, &vnames) || !blk.get(kInt, nn, &vends) ||
        !blk.get(kChar, int64_t(clen) + nm + 1, &rnames) || !blk.get(kInt, nm, &rends)) {
      fail(0, 5);
      return finish();
    }
    char rhs[kNameRoom], rng[kNameRoom], bnd[kNameRoom];
    if (_FVXGETNAMEDATA(&l->lapimod, title.data(), kobj.data(), rhs, rng, bnd, iblk(h, l, rends),
                        cblk(h, l, rnames), iblk(h, l, vends), cblk(h, l, vnames)) != 0) {
      fail(181, 2);
      return finish();
    }
    if (l->nstages >= 0) {
      if (*nscene > 0) {
        // "<title> - Scenario n" within 255 characters.
        std::string t;
        int32_t k = 0;
        const char *src = l->ihtitle > 0 ? cblk(h, l, l->ihtitle) : "";
        for (int32_t i = 0; i < l->ititlelen; ++i) {
          ++k;
          if (k < 256) t += src[i];
        }
        if (k >= 1 && k <= 243) {
          t += " - ";
          k += 3;
        }
        if (k < 236) {
          char num[16];
          int32_t nlen = 0, sc = *nscene;
          int2txt_(&sc, num, &nlen);
          t += "Scenario " + std::string(num, size_t(nlen));
        }
        if (t.size() > 255) t.resize(255);
        std::fill(title.begin(), title.end(), '\0');
        std::memcpy(title.data(), t.data(), t.size());
      }
      // Shorter scenario-numbered names: both tables or neither.
      int32_t copyc = 0, copye = 0, e1 = 0, e2 = 0;
      cloneb_(h, l, &vnames, &copyc, &e1);
      cloneb_(h, l, &vends, &copye, &e2);
      if (e1 == 0 && e2 == 0) {
        int32_t r = -1, field = digits_of(std::max(l->nscenarios, 1));
        spnamecompact_(h, l, &nn, &vnames, &vends, &field, &r);
        if (r == 0) {
          field = digits_of(std::max(nm, 1));
          int32_t r2 = -1;
          spnamecompact_(h, l, &nm, &rnames, &rends, &field, &r2);
          if (r2 == 1) {
            std::swap(vnames, copyc);
            std::swap(vends, copye);
          }
        }
      }
      rlsblk_(l, &copyc);
      rlsblk_(l, &copye);
    }
  } else {
    int32_t e = 0;
    usendx_(h, l, &nn, &vends, &vnames, "C", &e);
    if (e == 0) usendx_(h, l, &nm, &rends, &rnames, "R", &e);
    if (e != 0) {
      fail(0, 5);
      return finish();
    }
    std::strcpy(kobj.data(), "ROBJ");
  }

  // LP data, with cumulative column ends and 1-based rows.
  if (!blk.get(kDouble, nn, &c) || !blk.get(kDouble, nm, &b) || !blk.get(kChar, nm, &types) ||
      !blk.get(kInt, int64_t(nn) + 1, &beg) || !blk.get(kInt, nn, &cnt) ||
      !blk.get(kDouble, nz, &a) || !blk.get(kInt, nz, &rows) || !blk.get(kDouble, nn, &lo) ||
      !blk.get(kDouble, nn, &up)) {
    fail(0, 5);
    return finish();
  }
  int32_t sense = 1;
  double constant = 0.0;
  if (_FVXGETLPDATA(&l->lapimod, &sense, &constant, dblk(h, l, c), dblk(h, l, b), cblk(h, l, types),
                    iblk(h, l, beg), iblk(h, l, cnt), dblk(h, l, a), iblk(h, l, rows),
                    dblk(h, l, lo), dblk(h, l, up)) != 0) {
    fail(181, 2);
    return finish();
  }
  for (int32_t j = 0; j < nn; ++j) iblk(h, l, beg)[j] = iblk(h, l, beg)[j] + iblk(h, l, cnt)[j];
  for (int32_t k = 0; k < nz; ++k) iblk(h, l, rows)[k] += 1;
  rlsblk_(l, &cnt);

  // Legal names.
  int32_t e = 0;
  if (l->iprcmpsn != 1) {
    patchnames_(h, l, &nn, &vnames, &vends, &nvpatches, &e);
    if (e == 0) patchnames_(h, l, &nm, &rnames, &rends, &nrpatches, &e);
  }
  if (e == 0) {
    Names o;
    size_t n = std::min<size_t>(std::strlen(kobj.data()), 256);
    o.chars.assign(kobj.data(), n);
    o.ends.push_back(int32_t(n));
    if (!write_table(h, l, o, &onames, &oends)) e = 1;
    int32_t one = 1, p = 0;
    if (e == 0) patchnames_(h, l, &one, &onames, &oends, &p, &e);
    nrpatches += p;
  }
  // Tables made or replaced outside the block list are released with it.
  for (int32_t *hd : {&vnames, &vends, &rnames, &rends, &onames, &oends}) blk.own(hd);
  if (e != 0) {
    fail(0, 5);
    return finish();
  }

  // Instruction lists of a nonlinear model.
  if (nlc > 0 || nlo > 0) {
    int32_t ncodes = 0, nnums = 0, item = VX_IINFO_NUM_INST_CODES, rc = 0;
    rc = _FVXGETINFOI(&l->lapimod, &item, &ncodes);
    if (rc == 0) {
      item = VX_IINFO_NUM_INST_REAL_NUM;
      rc = _FVXGETINFOI(&l->lapimod, &item, &nnums);
    }
    if (rc == 0) {
      int32_t t2 = kInt, t6 = kDouble, s1 = std::max(ncodes, 1), s2 = std::max(nnums, 1), ce = 0;
      setblkcm_(&t2, &s1, &codes, &ce);
      if (ce == 0) setblkcm_(&t6, &s2, &consts, &ce);
      if (ce != 0 || !blk.get(kInt, nm, &insbeg) || !blk.get(kInt, nm, &inslen) ||
          !blk.get(kInt, 1, &obeg) || !blk.get(kInt, 1, &olen)) {
        fail(0, 5);
        return finish();
      }
      rc = _FVXGETINSTRUCT(&l->lapimod, reinterpret_cast<int32_t *>(codes),
                           reinterpret_cast<double *>(consts), iblk(h, l, obeg), iblk(h, l, olen),
                           iblk(h, l, insbeg), iblk(h, l, inslen));
    }
    if (rc != 0) {
      l->ierr[1] = rc;
      fail(191, 6);
      return finish();
    }
    if (l->lgtrac > 2) {
      tka_puts(l, &l->lout, " CONSTANT LIST: ");
      for (int32_t i = 1; i <= nnums; ++i)
        tka_puts(l, &l->lout,
                 ("   " + std::to_string(i) + ". " +
                  tka_fmt_free(reinterpret_cast<double *>(consts)[i - 1]))
                     .c_str());
      for (int32_t i = 1; i <= nm; ++i) {
        tka_puts(l, &l->lout, (" BEGIN I-LIST: " + std::to_string(i)).c_str());
        int32_t s = iget(h, l, insbeg, i), n = iget(h, l, inslen, i);
        for (int32_t j = s + 1; j <= s + n; ++j)
          tka_puts(l, &l->lout,
                   ("   " + std::to_string(j) + ". " +
                    std::to_string(reinterpret_cast<int32_t *>(codes)[j - 1]))
                       .c_str());
      }
    }
  }

  tka_line_composer w(h, l, &out);
  w.put("MODEL:");
  w.end();

  // TITLE statement.
  std::string t(title.data(), std::strlen(title.data()));
  if (!t.empty()) {
    for (char &ch : t)
      if (ch == '(' || ch == ')' || ch == ',' || ch == ';') ch = ' ';
    w.put("TITLE ");
    int32_t base = 0, n = int32_t(t.size());
    while (base < n && w.err() == 0) {
      int32_t rest = n - base, cut = 0;
      getnextbreak_(t.data() + base, &rest, &cut);
      w.ask(cut + 1);
      if (w.pos() == 0 && cut > l->iplinlen - 12) cut = std::max(l->iplinlen - 12, 1);
      w.put(t.data() + base, cut);
      base += cut;
    }
    w.put(";");
    w.end();
  }
  if (w.err() != 0) {
    fail(0, 5);
    return finish();
  }

  // Row writer codes to the conversion's.
  auto row_failed = [&](int32_t code) {
    switch (code) {
      case 1:
        fail(0, 5);
        return true;
      case 2:
        fail(191, 6);
        return true;
      case 3:
        fail(327, 3);
        return true;
      case 4:
        fail(175, 1);
        return true;
      case 5:
        fail(85, 7);
        return true;
      default:
        return false;
    }
  };

  // The objective's one-row tables.
  if (!blk.get(kDouble, nn, &ocoef) || !blk.get(kInt, nn, &ovars) || !blk.get(kInt, 1, &oend) ||
      !blk.get(kChar, 1, &otype) || !blk.get(kDouble, 1, &orhs)) {
    fail(0, 5);
    return finish();
  }
  for (int32_t j = 1; j <= nn; ++j) {
    dput(h, l, ocoef, j, dget(h, l, c, j));
    iput(h, l, ovars, j, j);
  }
  iput(h, l, oend, 1, nn);
  cblk(h, l, otype)[0] = sense == 1 ? '-' : '+';
  dput(h, l, orhs, 1, constant);
  {
    logical32 nonl = nlo > 0 ? TKA_TRUE : TKA_FALSE, isobj = TKA_TRUE;
    int32_t one = 1, code = 0;
    writearownl_(h, l, &nonl, &one, &isobj, &ocoef, &ovars, &oend, &onames, &oends, &vnames, &vends,
                 &otype, &orhs, &out, &codes, &consts, &obeg, &olen, &code);
    if (row_failed(code)) return finish();
  }

  if (nm > 0) {
    stranspose_(h, l, &a, &beg, &rows, &nm, &nn, &e);
    for (int32_t *hd : {&a, &beg, &rows}) blk.own(hd);
    if (e != 0) {
      fail(0, 5);
      return finish();
    }
  }
  int32_t ncones = 0, item = VX_IINFO_NUM_CONES;
  int32_t rc = _FVXGETINFOI(&l->lapimod, &item, &ncones);
  if (rc != 0) {
    l->ierr[1] = rc;
    fail(191, 6);
    return finish();
  }
  for (int32_t i = 1; i <= nm + ncones; ++i) {
    logical32 nonl = TKA_FALSE, isobj = TKA_FALSE;
    if (i <= nm) {
      int32_t r0 = i - 1;
      char ty = ' ', isnl = 0;
      double rhs = 0.0;
      rc = _FVXGETCONSTRAINTDATAI(&l->lapimod, &r0, &ty, &isnl, &rhs);
      if (rc != 0) {
        l->ierr[1] = rc;
        fail(191, 6);
        return finish();
      }
      nonl = isnl != 0 ? TKA_TRUE : TKA_FALSE;
    }
    int32_t code = 0;
    writearownl_(h, l, &nonl, &i, &isobj, &a, &rows, &beg, &rnames, &rends, &vnames, &vends, &types,
                 &b, &out, &codes, &consts, &insbeg, &inslen, &code);
    if (row_failed(code)) return finish();
    windoz_();
  }

  // Declarations.
  if (!blk.get(kChar, nn, &vtypes)) {
    fail(0, 5);
    return finish();
  }
  if (_FVXGETVARTYPE(&l->lapimod, cblk(h, l, vtypes)) != 0) {
    fail(181, 2);
    return finish();
  }
  wrtintr_(h, l, &nn, &vtypes, &vnames, &vends, &out, &e);
  if (e == 0) wrtbnds_(h, l, &nn, &lo, &up, &vnames, &vends, &out, &e);
  if (e > 0) {
    fail(0, 5);
    return finish();
  }
  for (auto writer : {wrtsemic_, wrtsos_}) {
    writer(h, l, &vnames, &vends, &out, &e);
    if (e == 1) {
      fail(0, 5);
      return finish();
    }
    if (e == 2) {
      fail(191, 6);
      return finish();
    }
  }

  tka_line_composer end(h, l, &out);
  end.put("END");
  end.end();
  if (end.err() != 0) {
    fail(0, 5);
    return finish();
  }
  if (tka_true(*lnameerr) && (nvpatches > 0 || nrpatches > 0)) {
    l->ierr[1] = nvpatches;
    l->ierr[2] = nrpatches;
    report(h, l, 179);
  }
  *nerr = 0;
  finish();
}
