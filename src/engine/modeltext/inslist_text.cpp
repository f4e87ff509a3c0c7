// Conversion of a postfix instruction list into algebraic text on the
// text-object stack.  Lists of the engine's own generator carry markers
// (row head, parentheses of the model text, @POW) and are written back in
// their original form; other lists get the parentheses their operator
// structure needs and the relation with a right-hand side of 0.
#include "engine/modeltext/inslist_text.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/modeltext/text_stack.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"
#include "varno.h"

using namespace tka_tab;

namespace {

// Layout families of the inline operand words (see varno/instruct.def).
enum { EPO_NONE, EPO_ONE, EPO_TWO, EPO_VECTOR, EPO_POSD, EPO_SETS, EPO_ALLDIFF, EPO_LSQ };

int operand_family(int32_t code) {
  switch (code) {
#define EP_OP(code, name, operands, stack, count) \
  case code:                                      \
    return operands;
#define EP_OP_ALIAS(code, name, alias, operands, stack, count) \
  case code:                                                   \
    return operands;
#define EP_OP_UNNAMED(code, ident, operands, stack, count) \
  case code:                                               \
    return operands;
#include "varno/instruct.def"
#undef EP_OP
#undef EP_OP_ALIAS
#undef EP_OP_UNNAMED
    default:
      return -1;
  }
}

// Number of operand words behind the code at position p (1-based), -1 when
// they would pass the end of the row.
int32_t operand_words(const int32_t *w, int32_t p, int32_t end) {
  auto at = [&](int32_t k) -> int64_t { return p + k <= end ? int64_t(w[p + k - 1]) : -1; };
  int64_t n = 0;
  switch (operand_family(w[p - 1])) {
    case EPO_NONE:
      n = 0;
      break;
    case EPO_ONE:
      n = 1;
      break;
    case EPO_TWO:
      n = 2;
      break;
    case EPO_VECTOR:
      n = at(1) < 0 ? -1 : at(1) + 1;
      break;
    case EPO_POSD:
      n = at(2) < 0 ? -1 : 2 + 3 * at(2);
      break;
    case EPO_SETS:
      n = at(2) < 0 ? -1 : 2 + at(2);
      break;
    case EPO_ALLDIFF:
      n = at(1) < 0 ? -1 : at(1) + 3;
      break;
    case EPO_LSQ:
      n = at(1) < 0 || at(2) < 0 ? -1 : 2 + at(1) + (at(1) + 1) * at(2);
      break;
    default:
      n = 0;
      break;
  }
  if (n < 0 || p + n > end) return -1;
  return int32_t(n);
}

struct ApiFunction {
  int32_t code;
  const char *text;
  int32_t args;
};
constexpr ApiFunction kFunctions[] = {
#define TKA_APIFN(code, name, text, args) {code, text, args},
#include "engine/modeltext/api_functions.def"
#undef TKA_APIFN
};

const ApiFunction *find_function(int32_t code) {
  auto it = std::lower_bound(std::begin(kFunctions), std::end(kFunctions), code,
                             [](const ApiFunction &f, int32_t c) { return f.code < c; });
  return it != std::end(kFunctions) && it->code == code ? it : nullptr;
}

constexpr const char *kBinop[15] = {"",      " +",    " -",     " *",    " /",
                                    " ^",    " #EQ#", " #NE#",  " #LE#", " #GE#",
                                    " #LT#", " #GT#", " #AND#", " #OR#", " #NOT#"};
constexpr const char *kRelop[9] = {
    "", " <=", " =", " >=", " MIN =", " MAX =", " <C=", " =C=", " >C="};

// One conversion: the stack, its compound flags and the failure state.
class Converter {
 public:
  Converter(int32_t *h, tka_type *l) : h_(h), l_(l), s_(std::make_unique<tka_text_stack>()) {}
  ~Converter() { tka_text_stack_clear(s_->nobjhand, &s_->nobjs); }

  int32_t count() const { return s_->nobjs; }

  // Stack operations mapped onto the routine's result codes.
  bool push(const std::string &t) {
    int32_t n = int32_t(t.size()), e = 0;
    pushstring_(l_, t.data(), &n, s_->nobjhand, s_->nobjlen, &s_->nobjs, &e);
    if (e == 0) compound_[size_t(s_->nobjs)] = 0;
    return ok(e == 2 ? 5 : e == 1 ? 2 : 0);
  }
  bool append(int32_t target, const char *t) {
    int32_t n = int32_t(std::strlen(t)), e = 0;
    appendstringtoobj_(l_, &target, t, &n, s_->nobjhand, s_->nobjlen, &s_->nobjs, &e);
    return ok(e != 0 ? 2 : 0);
  }
  bool prepend(int32_t target, const char *t) {
    int32_t n = int32_t(std::strlen(t)), e = 0;
    prependstringtoobj_(l_, &target, t, &n, s_->nobjhand, s_->nobjlen, &s_->nobjs, &e);
    return ok(e != 0 ? 2 : 0);
  }
  bool wrap(int32_t target) {
    int32_t e = 0;
    wraptopwithparens_(l_, s_->nobjhand, s_->nobjlen, &target, &e);
    if (e == 0) compound_[size_t(target)] = 0;
    return ok(e != 0 ? 2 : 0);
  }
  bool join() {
    int32_t e = 0;
    appendtoptwoobjs_(l_, &s_->nobjs, s_->nobjhand, s_->nobjlen, &e);
    return ok(e != 0 ? 2 : 0);
  }
  void set_compound(int32_t v) { compound_[size_t(s_->nobjs)] = v; }
  int32_t compound(int32_t i) const { return compound_[size_t(i)]; }
  std::string text(int32_t i) const {
    return std::string(reinterpret_cast<const char *>(s_->nobjhand[i]), size_t(s_->nobjlen[i]));
  }
  // Hands the single remaining object to the caller.
  void hand_over(int64_t *hand, int32_t *len) {
    *hand = s_->nobjhand[1];
    *len = s_->nobjlen[1];
    s_->nobjhand[1] = 0;
    s_->nobjs = 0;
  }
  // Replaces the top k objects by one holding the text.
  bool replace_top(int32_t k, const std::string &t) {
    for (int32_t i = 0; i < k; ++i) {
      rlsblkcm_(&s_->nobjhand[s_->nobjs]);
      --s_->nobjs;
    }
    return push(t);
  }
  // An instruction that cannot be written.
  bool unsupported(int32_t code) {
    l_->ierr[1] = code;
    return ok(3);
  }
  bool ok(int32_t e) {
    if (e != 0 && err_ == 0) err_ = e;
    return err_ == 0;
  }
  int32_t err() const { return err_; }

 private:
  int32_t *h_;
  tka_type *l_;
  std::unique_ptr<tka_text_stack> s_;
  std::vector<int32_t> compound_ = std::vector<int32_t>(TKA_MXTEXTOBJ + 1, 0);
  int32_t err_ = 0;
};

// The display name of a variable of the generated model, made legal.
std::string engine_variable_name(int32_t *h, tka_type *l, int32_t order_pos) {
  int32_t v = iget(h, l, l->nvord, order_pos);
  int32_t room = std::max<int32_t>(l->iplinlen, 1);
  std::string name(size_t(room), ' '), legal(size_t(room) + 1, ' ');
  int32_t len = room;
  vdx2nh_(h, l, &v, name.data(), &len);
  legalname_(name.data(), legal.data(), &len);
  return legal.substr(0, size_t(std::max(len, 0)));
}

// Name k (1-based) of the passed name tables; false when it is not there.
bool passed_name(int32_t *h, tka_type *l, int32_t names, int32_t ends, int32_t k,
                 std::string *out) {
  if (names <= 0 || ends <= 0 || k < 1 || k > capacity(l, kInt, ends)) return false;
  int32_t first = k == 1 ? 1 : iget(h, l, ends, k - 1) + 1;
  int32_t last = iget(h, l, ends, k);
  if (first < 1 || last < first - 1 || last > capacity(l, kChar, names)) return false;
  *out = std::string(cblk(h, l, names) + first - 1, size_t(last - first + 1));
  return true;
}

}  // namespace

const char *tka_api_function_text(int32_t code) {
  const ApiFunction *f = find_function(code);
  return f != nullptr ? f->text : "";
}

int32_t tka_api_function_args(int32_t code) {
  const ApiFunction *f = find_function(code);
  return f != nullptr ? f->args : -2;
}

void legalname_(const char *kf, char *kt, int32_t *nmlen) {
  if (*nmlen <= 0) return;
  int32_t n = 0;
  if (kf[0] >= '0' && kf[0] <= '9') kt[n++] = '_';
  for (int32_t i = 0; i < *nmlen; ++i) {
    char c = kf[i];
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
      kt[n++] = c;
    else if (c != ' ' && c != ')')
      kt[n++] = '_';
  }
  *nmlen = n;
}

void inslisttotextnl3_(int32_t *h, tka_type *l, int32_t *irow, int64_t *ihilist, int64_t *ihvallist,
                       int32_t *nstart, int32_t *nlen, int64_t *ihrowtext, int32_t *nrowlen,
                       int32_t *nrtype, logical32 *busepassednames, int32_t *nhconnames,
                       int32_t *nhcnmend, int32_t *nhvarnames, int32_t *nhvnmend, int32_t *nerr) {
  *ihrowtext = 0;
  *nrowlen = 0;
  *nerr = 0;
  const int32_t s = l->nobj != 0 ? 1 : 0;
  int32_t r = *irow - 1 - s;

  // Convexity class from the row's stored property.  A model that stores no
  // properties (2010) has rows of no class.
  int32_t nconvex = 0;
  if (r >= 0) {
    int32_t prop = 0;
    int32_t rc = _FVXGETCONSTRAINTPROPERTY(&l->lapimod, &r, &prop);
    if (rc == VXERR_ILLEGAL_NULL_POINTER) {
      prop = 0;
    } else if (rc != 0) {
      l->ierr[1] = rc;
      *nerr = 4;
      return;
    }
    if (prop == 3 || prop == 5) nconvex = 1;
    if (prop == 4 || prop == 6) nconvex = 2;
  }
  int32_t nrtype2 = *nrtype;
  if (nconvex == 1 && *nrtype == 1) nrtype2 = 6;
  if (nconvex == 1 && *nrtype == 2) nrtype2 = 7;
  if (nconvex == 2 && *nrtype == 3) nrtype2 = 8;
  if (nconvex == 2 && *nrtype == 2) nrtype2 = 7;
  const bool relation = *nrtype >= 1 && *nrtype <= 3;

  const int32_t *w = reinterpret_cast<const int32_t *>(*ihilist);
  const double *vals = reinterpret_cast<const double *>(*ihvallist);
  const int32_t first = *nstart, end = *nstart + *nlen - 1;
  Converter cv(h, l);
  bool native = false;
  auto need = [&](int32_t k, int32_t code) { return cv.count() >= k || cv.unsupported(code); };

  for (int32_t p = first; p <= end && cv.err() == 0;) {
    const int32_t code = w[p - 1];
    const int32_t nops = code == 0 ? 0 : operand_words(w, p, end);
    if (nops < 0) {
      cv.unsupported(code);
      break;
    }
    auto op = [&](int32_t k) { return w[p + k - 1]; };
    const int32_t next = p + 1 + nops;
    const int32_t top = cv.count();

    if (code == EP_PUSH_NUM) {
      int32_t k = op(1);
      if (k < 0) {
        cv.unsupported(code);
        break;
      }
      char num[64];
      double v = vals[k];
      int n = _DOUBLE2TXT(&v, num);
      cv.push(" " + std::string(num, size_t(n)));
    } else if (code == EP_PUSH_VAR || code == EP_PUSH_SPAR) {
      int32_t v = op(1);
      std::string name;
      if (code == EP_PUSH_VAR && (tka_true(*busepassednames) || !native)) {
        if (!passed_name(h, l, *nhvarnames, *nhvnmend, v + 1, &name)) {
          cv.unsupported(code);
          break;
        }
      } else {
        int32_t pos =
            code == EP_PUSH_VAR ? l->nfix + v + 1 : l->nfix + l->nxplct - l->nrandoms + v + 1;
        name = engine_variable_name(h, l, pos);
      }
      cv.push(" " + name);
    } else if (code == EP_USRCOD) {
      int32_t m = op(1);
      if (m == -101) {
        native = true;
      } else if (m == -200 && native && need(1, code)) {
        cv.prepend(top, " (") && cv.append(top, ")");
        cv.set_compound(0);
      }
    } else if (code == EP_MINUS && native && relation && p == end) {
      if (need(2, code)) cv.append(top - 1, kRelop[nrtype2]);
      break;
    } else if (code == EP_POWER && native && p + 2 <= end && w[p] == EP_USRCOD &&
               w[p + 1] == -201) {
      if (need(2, code) && cv.append(top - 1, ", ") && cv.prepend(top - 1, "@POW(") &&
          cv.prepend(top - 1, " ") && cv.append(top, ")") && cv.join())
        cv.set_compound(0);
      p += 3;
      continue;
    } else if (code >= EP_PLUS && code <= EP_OR) {
      int32_t j = code - 1000;
      if (!need(2, code)) break;
      if (j != 1 && !native) {
        if (cv.compound(top - 1) == 1 && !cv.wrap(top - 1)) break;
        if (cv.compound(top) == 1 && !cv.wrap(top)) break;
      }
      if (cv.append(top - 1, kBinop[j]) && cv.join()) cv.set_compound(1);
    } else if (code == EP_NOT) {
      // A logical negation takes one operand: #NOT# in front of it.
      if (!need(1, code)) break;
      if (!native && !cv.wrap(top)) break;
      if (cv.prepend(cv.count(), " #NOT#")) cv.set_compound(0);
    } else if (code == EP_NEGATE) {
      if (!need(1, code)) break;
      if (!native && !cv.wrap(top)) break;
      if (cv.prepend(cv.count(), " -")) cv.set_compound(0);
    } else if (code == EP_POSATE || code == 0) {
      // nothing to write
    } else if (code == EP_SUMPROD) {
      int32_t t = op(1), nv = op(2);
      int64_t k = int64_t(t) * nv;
      if (t < 0 || nv < 0 || k > top) {
        cv.unsupported(code);
        break;
      }
      std::string text;
      const int32_t base = top - int32_t(k);
      for (int32_t i = 1; i <= t; ++i) {
        if (i > 1) text += " +";
        for (int32_t vk = 1; vk <= nv; ++vk) {
          if (vk > 1) text += " *";
          text += cv.text(base + (vk - 1) * t + i);
        }
      }
      if (cv.replace_top(int32_t(k), text)) cv.set_compound(1);
    } else if (code == EP_AVG) {
      // The average of n operands: their sum, as @SUM writes it, divided by n.
      int32_t n = op(1);
      if (n < 1 || !need(n, code)) {
        if (cv.err() == 0) cv.unsupported(code);
        break;
      }
      bool good = true;
      for (int32_t i = 1; i < n && good; ++i)
        good = cv.append(cv.count() - 1, ") + (") && cv.join();
      if (good && cv.append(cv.count(), ")") && cv.prepend(cv.count(), " (") &&
          cv.prepend(cv.count(), " (") && cv.append(cv.count(), ")") &&
          cv.append(cv.count(), (" / " + std::to_string(n)).c_str()))
        cv.set_compound(1);
    } else if (code >= 1018 && code <= 1184 && tka_api_function_args(code) != -2) {
      int32_t n = tka_api_function_args(code);
      if (n == -1) n = op(1);
      if (n < 0 || !need(n, code)) {
        if (cv.err() == 0) cv.unsupported(code);
        break;
      }
      const char *sep = code == EP_SUM ? ") + (" : ", ";
      bool good = true;
      for (int32_t i = 1; i < n && good; ++i) good = cv.append(cv.count() - 1, sep) && cv.join();
      if (good && n == 0) good = cv.push("");
      if (good) good = cv.count() == 0 ? cv.push(")") : cv.append(cv.count(), ")");
      if (good)
        good = cv.prepend(cv.count(), tka_api_function_text(code)) && cv.prepend(cv.count(), " ");
      if (good && code == EP_SUM) good = cv.prepend(cv.count(), " (") && cv.append(cv.count(), ")");
      if (good) cv.set_compound(0);
    } else {
      cv.unsupported(code);
      break;
    }
    p = next;
  }

  if (cv.err() == 0) {
    if (cv.count() == 0) {
      // A list that leaves nothing to write.
      cv.unsupported(0);
    } else {
      while (cv.count() > 1 && cv.join()) {
      }
      if (cv.err() == 0 && !native && relation) cv.append(1, kRelop[nrtype2]) && cv.append(1, " 0");
    }
  }
  if (cv.err() != 0) {
    *nerr = cv.err();
    return;
  }
  cv.hand_over(ihrowtext, nrowlen);
}
