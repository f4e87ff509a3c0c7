// Interpreter of instruction code: value mode and form-building mode over the
// pushes (strings as their rank), the arithmetic and logical operators EP_PLUS to EP_NEGATE, EP_SQR,
// EP_POWER, EP_ABS, EP_MOD, EP_IF, EP_USRCOD, the elementary functions
// (EP_SQRT to EP_EXP, the hyperbolic functions and their inverses, x log x,
// EP_ERF, EP_LOGB, EP_LOGIT, EP_LGM) and the rounding group (EP_SIGN,
// EP_FLOOR, EP_INT, EP_WRAP, EP_ROUND and kin, EP_RADIANS, EP_DEGREES).
// Every other opcode is refused with 2067. A function taken
// outside its domain gives its substitute value (1e30 mostly) and status 11.
//
// Form mode keeps per stack slot a constant (val_stack), a linear form
// (lf_stack: chain of terms variable/coefficient/mark in descending variable
// order, each variable once; mark 1 when the variable occurs nonlinearly)
// and a quadratic form (qf_stack: chain of records of a variable a, in
// descending order, whose mark heads an inner chain of terms b <= a with the
// coefficient of x_a x_b). A slot that is neither linear nor quadratic has
// every variable of its linear form marked and no quadratic form.
#include "clib/nlp/interp/execute.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "clib/base/model.h"
#include "clib/nlp/il/derivatives.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/il/opcodes.h"
#include "clib/nlp/il/strings.h"
#include "clib/nlp/realcalc/special_func.h"
#include "varno/errors.h"
#include "varno/params.h"

namespace {

constexpr int kSyntax = VXERR_INST_SYNTAX_ERROR;

// ---- term storage ----

int take_term(instruction_list_t *il, int var, double coef, int mark) {
  if (il->lf_free < 0 && ExpnLFn(il) != 0) return -1;
  int t = il->lf_free;
  il->lf_free = il->lf_next.data[t];
  if (t + 1 > il->lf_next.count) il->lf_next.count = t + 1;
  il->lf_var.data[t] = var;
  il->lf_coef.data[t] = coef;
  il->lf_mark.data[t] = mark;
  il->lf_next.data[t] = -1;
  return t;
}

void give_term(instruction_list_t *il, int t) {
  il->lf_next.data[t] = il->lf_free;
  il->lf_free = t;
}

// Frees a quadratic chain (records and their inner chains).
void free_qchain(instruction_list_t *il, int head) {
  while (head >= 0) {
    int nx = il->lf_next.data[head];
    FreeLF(il, il->lf_mark.data[head]);
    give_term(il, head);
    head = nx;
  }
}

// Merges chain b scaled by s into chain a (both consumed, descending order):
// coefficients add, marks combine; a term that ends at coefficient 0 without
// mark is dropped. Returns the head, or -2 when storage ran out.
int merge_lin(instruction_list_t *il, int a, int b, double s) {
  if (b < 0) return a;
  // Terms usually arrive in rising variable order: a chain b whose last
  // variable lies above a's first goes in front without a merge walk.
  int bt = b;
  while (il->lf_next.data[bt] >= 0) bt = il->lf_next.data[bt];
  if (a < 0 || il->lf_var.data[bt] > il->lf_var.data[a]) {
    if (s != 1.0)
      for (int t = b; t >= 0; t = il->lf_next.data[t]) il->lf_coef.data[t] *= s;
    il->lf_next.data[bt] = a;
    return b;
  }
  int head = -1, tail = -1;
  auto append = [&](int t) {
    il->lf_next.data[t] = -1;
    if (tail < 0) head = t;
    else il->lf_next.data[tail] = t;
    tail = t;
  };
  while (a >= 0 || b >= 0) {
    if (b < 0 || (a >= 0 && il->lf_var.data[a] > il->lf_var.data[b])) {
      int nx = il->lf_next.data[a];
      append(a);
      a = nx;
    } else if (a < 0 || il->lf_var.data[b] > il->lf_var.data[a]) {
      int nx = il->lf_next.data[b];
      il->lf_coef.data[b] *= s;
      append(b);
      b = nx;
    } else {
      int na = il->lf_next.data[a], nb = il->lf_next.data[b];
      il->lf_coef.data[a] += s * il->lf_coef.data[b];
      il->lf_mark.data[a] |= il->lf_mark.data[b];
      give_term(il, b);
      if (il->lf_coef.data[a] == 0.0 && il->lf_mark.data[a] == 0) give_term(il, a);
      else append(a);
      a = na;
      b = nb;
    }
  }
  return head;
}

// Merges quadratic chain b scaled by s into chain a (both consumed).
int merge_quad(instruction_list_t *il, int a, int b, double s) {
  int head = -1, tail = -1;
  auto append = [&](int t) {
    il->lf_next.data[t] = -1;
    if (tail < 0) head = t;
    else il->lf_next.data[tail] = t;
    tail = t;
  };
  while (a >= 0 || b >= 0) {
    if (b < 0 || (a >= 0 && il->lf_var.data[a] > il->lf_var.data[b])) {
      int nx = il->lf_next.data[a];
      append(a);
      a = nx;
    } else if (a < 0 || il->lf_var.data[b] > il->lf_var.data[a]) {
      int nx = il->lf_next.data[b];
      for (int t = il->lf_mark.data[b]; t >= 0; t = il->lf_next.data[t]) il->lf_coef.data[t] *= s;
      append(b);
      b = nx;
    } else {
      int na = il->lf_next.data[a], nb = il->lf_next.data[b];
      il->lf_mark.data[a] = merge_lin(il, il->lf_mark.data[a], il->lf_mark.data[b], s);
      give_term(il, b);
      if (il->lf_mark.data[a] < 0) give_term(il, a);
      else append(a);
      a = na;
      b = nb;
    }
  }
  return head;
}

void scale_lin(instruction_list_t *il, int h, double s) {
  for (; h >= 0; h = il->lf_next.data[h]) il->lf_coef.data[h] *= s;
}

void scale_quad(instruction_list_t *il, int h, double s) {
  for (; h >= 0; h = il->lf_next.data[h]) scale_lin(il, il->lf_mark.data[h], s);
}

int copy_lin(instruction_list_t *il, int h) {
  int head = -1, tail = -1;
  for (; h >= 0; h = il->lf_next.data[h]) {
    int var = il->lf_var.data[h], mark = il->lf_mark.data[h];
    double coef = il->lf_coef.data[h];
    int t = take_term(il, var, coef, mark);
    if (t < 0) {
      FreeLF(il, head);
      return -2;
    }
    if (tail < 0) head = t;
    else il->lf_next.data[tail] = t;
    tail = t;
  }
  return head;
}

// Adds c * x_a * x_b to a quadratic chain (a, b in any order).
int add_quad_term(instruction_list_t *il, int *qhead, int a, int b, double c) {
  if (a < b) std::swap(a, b);
  int t = take_term(il, b, c, 0);
  if (t < 0) return VXERR_OUT_OF_MEMORY;
  int rec = take_term(il, a, 0.0, t);
  if (rec < 0) return VXERR_OUT_OF_MEMORY;
  *qhead = merge_quad(il, *qhead, rec, 1.0);
  return 0;
}

// Records one use of a nonlinear operator in the model's operator list, when
// the model keeps one.
int record_op(VXmodel *m, int op) {
  if (m->nl_op_codes == nullptr) return 0;
  for (int k = 0; k < m->nl_op_n; ++k)
    if (m->nl_op_codes[k] == op) {
      m->nl_op_counts[k]++;
      m->nl_op_total++;
      return 0;
    }
  if (m->nl_op_n >= m->nl_op_cap) {
    const int cap = m->nl_op_cap > 0 ? 2 * m->nl_op_cap : 100;
    int *codes = static_cast<int *>(std::realloc(m->nl_op_codes, sizeof(int) * cap));
    if (codes == nullptr) return VXERR_OUT_OF_MEMORY;
    m->nl_op_codes = codes;
    int *counts = static_cast<int *>(std::realloc(m->nl_op_counts, sizeof(int) * cap));
    if (counts == nullptr) return VXERR_OUT_OF_MEMORY;
    m->nl_op_counts = counts;
    m->nl_op_cap = cap;
  }
  m->nl_op_codes[m->nl_op_n] = op;
  m->nl_op_counts[m->nl_op_n] = 1;
  m->nl_op_n++;
  m->nl_op_total++;
  return 0;
}

// Smooth one-operand elementary functions: value *f and local derivative *g
// at v. Outside the domain the substitute value and derivative are written
// and *bad is set. Returns false for an opcode outside the group.
bool elementary1(int op, double v, double *f, double *g, bool *bad) {
  constexpr double kBig = 1e30, kSteep = 1e15, kLn10 = 2.302585092994046;
  constexpr double kExpMax = 709.782712893384;
  *bad = false;
  auto outside = [&](double fv, double gv) {
    *f = fv;
    *g = gv;
    *bad = true;
  };
  switch (op) {
    case EP_SQRT:
      if (v < 0.0) outside(kBig, kBig);
      else {
        *f = std::sqrt(v);
        *g = *f == 0.0 ? kSteep : 0.5 / *f;
      }
      return true;
    case EP_LOG:
    case EP_LN: {
      const double s = op == EP_LOG ? kLn10 : 1.0;
      if (v < 0.0) outside(kBig, kBig);
      else if (v == 0.0 || std::isnan(v)) *f = -kBig, *g = kSteep;
      else *f = std::log(v) / s, *g = 1.0 / (v * s);
      return true;
    }
    case EP_SIN: *f = std::sin(v), *g = std::cos(v); return true;
    case EP_COS: *f = std::cos(v), *g = -std::sin(v); return true;
    case EP_TAN: {
      const double c = std::cos(v);
      *f = std::tan(v), *g = 1.0 / (c * c);
      return true;
    }
    case EP_ATAN: *f = std::atan(v), *g = 1.0 / (v * v + 1.0); return true;
    case EP_ASIN:
    case EP_ACOS: {
      const double s = op == EP_ASIN ? 1.0 : -1.0;
      if (v > 1.0 || v < -1.0) outside(kBig, s * kBig);
      else {
        *f = op == EP_ASIN ? std::asin(v) : std::acos(v);
        *g = (v == 1.0 || v == -1.0) ? s * kBig : s / std::sqrt(1.0 - v * v);
      }
      return true;
    }
    case EP_EXP:
      if (v > kExpMax) outside(DBL_MAX, DBL_MAX);
      else *f = std::exp(v), *g = *f;
      return true;
    case EP_SINH: *f = std::sinh(v), *g = std::cosh(v); return true;
    case EP_COSH: *f = std::cosh(v), *g = std::sinh(v); return true;
    case EP_TANH: {
      const double c = std::cosh(v);
      *f = std::tanh(v), *g = 1.0 / c / c;
      return true;
    }
    case EP_ASINH: *f = ASinh(v), *g = 1.0 / std::sqrt(v * v + 1.0); return true;
    case EP_ACOSH:
      if (v < 1.0) outside(kBig, kBig);
      else *f = ACosh(v), *g = v == 1.0 ? kBig : 1.0 / std::sqrt(v * v - 1.0);
      return true;
    case EP_ATANH:
      if (v < -1.0 || v > 1.0) outside(kBig, kBig);
      else *f = ATanh(v), *g = (v == 1.0 || v == -1.0) ? kBig : 1.0 / (1.0 - v * v);
      return true;
    case EP_LOGX:
    case EP_LNX: {
      const double s = op == EP_LOGX ? kLn10 : 1.0;
      if (v < 0.0) outside(kBig, kBig);
      else if (v == 0.0) *f = 0.0, *g = kSteep;
      else *f = v * std::log(v) / s, *g = (std::log(v) + 1.0) / s;
      return true;
    }
    case EP_ERF: *f = VXerf(v), *g = 1.1283791670955126 * std::exp(-v * v); return true;
    default: return false;
  }
}

// One-operand functions of the rounding and special group (EP_SIGN, EP_FLOOR,
// EP_INT, EP_LGM, EP_LOGIT): as elementary1. EP_LOGIT outside (0, 1) keeps
// the operand's value and sets *keep (nothing is recorded).
bool special1(int op, double v, double *f, double *g, bool *bad, bool *keep) {
  *bad = *keep = false;
  switch (op) {
    case EP_SIGN:
      *f = v > 0.0 ? 1.0 : v < 0.0 ? -1.0 : 0.0;
      *g = 1.0;
      return true;
    case EP_FLOOR:
    case EP_INT: {
      double x = v, d = 1.0;
      CalcFloor(&x, f, &d);
      if (op == EP_INT && v < 0.0) *f -= 1.0;
      *g = 1.0;
      return true;
    }
    case EP_LGM: {
      double x = v, dx = 1.0;
      if (CalcLogGama(2, &x, &dx, f, g) != 0) {
        *f = 1e30, *g = 1e30;
        *bad = true;
      }
      return true;
    }
    case EP_LOGIT:
      if (!(v > 0.0 && v < 1.0)) {
        *f = v, *g = 0.0;
        *bad = *keep = true;
      } else {
        *f = std::log(v) - std::log(1.0 - v);
        *g = 1.0 / v + 1.0 / (1.0 - v);
      }
      return true;
    default: return false;
  }
}

// Two-operand functions (EP_ATAN2, EP_WRAP, EP_LOGB and the decimal
// rounding family): value *f and partials *da, *db at (a, b). *bad is set
// for a result outside the domain; *flat when no partials apply.
void special2(int op, double a, double b, double *f, double *da, double *db, bool *bad,
              bool *flat) {
  *bad = *flat = false;
  *da = *db = 0.0;
  switch (op) {
    case EP_ATAN2:
      if (a == 0.0 && b == 0.0) {
        *f = 1e30;
        *bad = *flat = true;
      } else {
        const double r = a * a + b * b;
        *f = std::atan2(b, a);
        *da = -b / r, *db = a / r;
      }
      return;
    case EP_WRAP: {
      if (std::fabs(b) < 5e-15) *bad = true;
      const double t = std::trunc((a - 1.0) / b);
      *f = a - b * t;
      *da = 1.0, *db = -t;
      return;
    }
    case EP_LOGB:
      if (a <= 0.0 || b <= 0.0 || b == 1.0) {
        *f = 1e30;
        *bad = *flat = true;
      } else {
        const double lb = std::log(b);
        *f = std::log(a) / lb;
        *da = 1.0 / (a * lb), *db = -std::log(a) / (b * lb * lb);
      }
      return;
    default: {  // EP_TRUNC, EP_ROUND, EP_ROUNDUP, EP_ROUNDDOWN
      if (op == EP_ROUND) CalcRound(a, b, f);
      else if (op == EP_ROUNDUP) CalcRoundUp(a, b, f);
      else CalcRoundDown(a, b, f);
      *da = 1.0, *db = (a - *f) * 2.302585092994046;
      return;
    }
  }
}

// Unit of the comparison tolerances at x: 10^p with p = -14 near 0, else the
// integer part of log10 |x| minus 14.
double cmp_unit(double x) {
  const double ax = std::fabs(x);
  if (!(ax > 5e-15)) return 1e-14;
  return std::pow(10.0, std::trunc(std::log10(ax)) - 14.0);
}

// Comparison of a with b under the relative tolerances of the comparison
// operators (1 true, 0 false).
double compare(int op, double a, double b) {
  switch (op) {
    case EP_EQUAL: return b <= a + 0.5 * cmp_unit(a) && a <= b + 1.1 * cmp_unit(b);
    case EP_NOT_EQUAL: return !(b <= a + 1.1 * cmp_unit(a) && a <= b + 1.1 * cmp_unit(b));
    case EP_LTOREQ: return a <= b + 1.1 * cmp_unit(b);
    case EP_GTOREQ: return b <= a + 0.5 * cmp_unit(a);
    case EP_LTHAN: return b >= a + 1.1 * cmp_unit(a);
    default: return a >= b + 1.1 * cmp_unit(b);  // EP_GTHAN
  }
}

// Partials (by a, by b) of a comparison taken as a smooth bump of width 0.05.
void compare_partials(int op, double a, double b, double *da, double *db) {
  constexpr double s = 0.05;
  if (op == EP_EQUAL || op == EP_NOT_EQUAL) {
    const double d = a - b, j = d / (s * s) * std::exp(-d * d / (2 * s * s));
    *da = op == EP_EQUAL ? -j : j;
    *db = -*da;
    return;
  }
  const double h = std::fabs(a - b) + s, g = h / (s * s) * std::exp(-h * h / (2 * s * s));
  *da = (op == EP_LTOREQ || op == EP_LTHAN) ? -g : g;
  *db = -*da;
}

// Divisors closer to 0 than 1e-10 are moved to +-1e-10 (-0 counts as 0).
double clamp_divisor(double v) {
  if (v >= 0.0 && v < 1e-10) return 1e-10;
  if (v < 0.0 && v > -1e-10) return -1e-10;
  return v;
}

// Sign of a quotient by a divisor near 0: -1 when the signs differ (a
// divisor of 0 counting as positive), else 1.
double sign_div_zero(double dividend, double divisor) {
  if ((dividend > 0.0 && divisor < 0.0) || (dividend < 0.0 && divisor >= 0.0)) return -1.0;
  return 1.0;
}

struct Slot {
  double c;
  int lf;
  int qf;
  bool nl;
  int ss;  // string state: 0 number, 1 string, -1 unusable
};

}  // namespace

// ---- term storage ----

int InitLF(instruction_list_t *il, int cap) {
  if (cap < 1024) cap = 1024;
  int rc = vxi_dvec_reserve(&il->lf_coef, cap);
  if (!rc) rc = vxi_ivec_reserve(&il->lf_mark, cap);
  if (!rc) rc = vxi_ivec_reserve(&il->lf_var, cap);
  if (!rc) rc = vxi_ivec_reserve(&il->lf_next, cap);
  if (rc) return rc;
  const int n = il->lf_next.capacity;
  for (int k = 0; k < n; ++k) il->lf_next.data[k] = k + 1;
  il->lf_next.data[n - 1] = -1;
  il->lf_next.count = 0;
  il->lf_free = 0;
  return 0;
}

int ExpnLFn(instruction_list_t *il) {
  const int old = il->lf_next.capacity;
  const int cap = old >= 1 ? 2 * old : 2;
  int rc = vxi_dvec_reserve(&il->lf_coef, cap);
  if (!rc) rc = vxi_ivec_reserve(&il->lf_mark, cap);
  if (!rc) rc = vxi_ivec_reserve(&il->lf_var, cap);
  if (!rc) rc = vxi_ivec_reserve(&il->lf_next, cap);
  if (rc) return rc;
  for (int k = old; k < cap; ++k) il->lf_next.data[k] = k + 1;
  il->lf_next.data[cap - 1] = il->lf_free;
  il->lf_free = old;
  return 0;
}

void FreeLF(instruction_list_t *il, int head) {
  while (head >= 0) {
    int nx = il->lf_next.data[head];
    give_term(il, head);
    head = nx;
  }
}

int FreeQFstk(instruction_list_t *il, int slot) {
  if (slot < 0 || slot >= il->qf_stack.capacity) return 0;
  free_qchain(il, il->qf_stack.data[slot]);
  il->qf_stack.data[slot] = -1;
  return 0;
}

// ---- linear fast path ----

int vxi_linear_form_fast(const instruction_list_t *il, const int *code, int start, int end,
                         double *constant, vxi_lin_term_t **terms, int *n_terms) {
  // Stack slots: a number sc and the terms [sb, se) of the buffer; the
  // slots' term ranges follow each other. Every push takes at least two
  // words: room for words / 2 + 1 slots and terms, kept between calls.
  // (Separate arrays: a slot is read back with the widths it was written.)
  thread_local std::vector<double> sc_room;
  thread_local std::vector<int> sb_room, se_room;
  thread_local std::vector<vxi_lin_term_t> buf_room;
  const size_t room = (size_t)(end - start) / 2 + 1;
  if (sc_room.size() < room) {
    try {
      sc_room.resize(room);
      sb_room.resize(room);
      se_room.resize(room);
      buf_room.resize(room);
    } catch (const std::bad_alloc &) {
      return 0;
    }
  }
  double *sc = sc_room.data();
  int *sb = sb_room.data(), *se = se_room.data();
  vxi_lin_term_t *buf = buf_room.data();
  int ns = 0, nb = 0;  // slots and terms in use
  const int nv = il->vars.n;
  for (int pos = start; pos < end;) {
    const int op = code[pos];
    switch (op) {
      case 0: ++pos; break;
      case EP_PUSH_NUM: {
        if (pos + 1 >= end) return 0;
        const int arg = code[pos + 1];
        pos += 2;
        double v;
        if (arg >= 0) {
          if (arg >= il->numbers.count) return 0;
          v = il->numbers.values[arg];
        } else {
          switch (arg) {
            case -1: v = il->linz_consts.bigm; break;
            case -2: v = il->linz_consts.delta; break;
            case -3: v = 1e30; break;
            case -4: v = 1e15; break;
            case -5: v = 5e-15; break;
            case -6: v = 1.0; break;
            case -7: v = -1.0; break;
            case -8: v = 0.0; break;
            default: return 0;
          }
        }
        sc[ns] = v;
        sb[ns] = se[ns] = nb;
        ++ns;
        break;
      }
      case EP_PUSH_VAR: {
        if (pos + 1 >= end) return 0;
        const int arg = code[pos + 1];
        pos += 2;
        if (arg < 0 || arg >= nv) return 0;
        buf[nb] = {arg, 1.0};
        sc[ns] = 0.0;
        sb[ns] = nb;
        se[ns] = ++nb;
        ++ns;
        break;
      }
      case EP_USRCOD: {
        const int len = vxi_ep_length(code, pos, end);
        if (len < 0) return 0;
        pos += len;
        break;
      }
      case EP_NEGATE: {
        ++pos;
        if (ns < 1) return 0;
        const int a = ns - 1;
        sc[a] *= -1.0;
        for (int k = sb[a]; k < se[a]; ++k) buf[k].coef *= -1.0;
        break;
      }
      case EP_PLUS:
      case EP_MINUS: {
        ++pos;
        if (ns < 2) return 0;
        const int b = --ns, a = ns - 1;
        if (sb[a] == se[a] && sb[b] == se[b]) {
          sc[a] = op == EP_PLUS ? sc[a] + sc[b] : sc[a] - sc[b];
        } else {
          const double s = op == EP_PLUS ? 1.0 : -1.0;
          sc[a] += s * sc[b];
          if (s != 1.0)
            for (int k = sb[b]; k < se[b]; ++k) buf[k].coef *= s;
        }
        se[a] = se[b];
        break;
      }
      case EP_MULTIPLY:
      case EP_DIVIDE: {
        ++pos;
        if (ns < 2) return 0;
        const int b = --ns, a = ns - 1;
        const bool ca = sb[a] == se[a], cb = sb[b] == se[b];
        if (ca && cb) {
          if (op == EP_DIVIDE && sc[b] == 0.0) return 0;
          sc[a] = op == EP_MULTIPLY ? sc[a] * sc[b] : sc[a] / sc[b];
          break;
        }
        if (op == EP_DIVIDE && (!cb || sc[b] == 0.0)) return 0;
        if (!ca && !cb) return 0;  // product of two forms
        // Scale the slot that holds terms by the number of the other one.
        double s;
        if (op == EP_DIVIDE) {
          s = 1.0 / sc[b];
          sc[a] *= s;
        } else if (cb) {
          s = sc[b];
          sc[a] *= s;
        } else {
          s = sc[a];
          sc[a] = sc[b] * s;
        }
        const int beg = sb[a], e = se[b];
        for (int k = beg; k < e; ++k) buf[k].coef *= s;
        if (s == 0.0) {
          nb = beg;
          se[a] = beg;
        } else {
          se[a] = e;
        }
        break;
      }
      default: return 0;
    }
  }
  if (ns != 1) return 0;
  vxi_lin_term_t *t = buf;
  const int n = nb;
  bool falling = true;
  for (int k = 1; k < n && falling; ++k) falling = t[k - 1].var > t[k].var;
  if (!falling) {
    bool rising = true;
    for (int k = 1; k < n && rising; ++k) rising = t[k - 1].var < t[k].var;
    if (rising) {
      std::reverse(t, t + n);
    } else {
      std::sort(t, t + n, [](const vxi_lin_term_t &x, const vxi_lin_term_t &y) {
        return x.var > y.var;
      });
      for (int k = 1; k < n; ++k)
        if (t[k - 1].var == t[k].var) return 0;  // a repeated variable merges
    }
  }
  *constant = sc[0];
  *terms = t;
  *n_terms = n;
  return 1;
}

// ---- interpreter ----

int VXexecuteInstruct(VXmodel *model, int mode, int list, int row, int dvar, int start,
                      int end, const double *x, const double *lo, const double *up,
                      double *value, double *grad_out, double *extra) {
  (void)dvar, (void)lo, (void)up, (void)extra;
  if (model == nullptr || model->ilist == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  instruction_list_t *il = model->ilist;
  const row_list_t *rl = list == 0 ? &il->obj_list : &il->con_list;
  if (row >= 0) {
    if (row >= rl->nrows) return kSyntax;
    start = rl->start[row];
    end = rl->end[row];
  }
  const int *code = rl->code;
  if (code == nullptr || start < 0 || end < start) return kSyntax;
  const bool form = mode == VXI_EXEC_LINFORM;
  const bool grad = mode == VXI_EXEC_REVGRAD;
  if (!form && !grad && mode != VXI_EXEC_VALUE) return kSyntax;
  if (grad && grad_out == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  thread_local std::vector<Slot> st;
  st.clear();
  int top = -1;  // tape top of the reverse gradient mode
  // Slot tags of the reverse mode: variable index, -1 expression, -2 constant.
  auto tag = [&](int v) {
    if (!grad) return 0;
    const int k = (int)st.size() - 1;
    if (k + 1 >= il->qf_stack.capacity &&
        vxi_ivec_reserve(&il->qf_stack, 2 * (k + 1) > 64 ? 2 * (k + 1) : 64))
      return VXERR_OUT_OF_MEMORY;
    il->qf_stack.data[k] = v;
    return 0;
  };
  if (form && il->lf_next.capacity == 0) {
    int rc = InitLF(il, il->vars.n);
    if (rc) return rc;
  }
  const int nv = il->vars.n;
  const double *point = x != nullptr ? x : il->vars.start;

  int rc = 0;
  auto fail = [&](int code_) {
    if (form)
      for (Slot &s : st) {
        FreeLF(il, s.lf);
        free_qchain(il, s.qf);
      }
    st.clear();
    return code_;
  };
  auto is_const = [](const Slot &s) { return s.lf < 0 && s.qf < 0 && !s.nl; };
  // Turns a slot into a general nonlinear one: every variable marked.
  auto make_nl = [&](Slot &s) {
    for (int q = s.qf; q >= 0; q = il->lf_next.data[q]) {
      int a = take_term(il, il->lf_var.data[q], 0.0, 1);
      if (a < 0) return false;
      s.lf = merge_lin(il, s.lf, a, 1.0);
      for (int t = il->lf_mark.data[q]; t >= 0; t = il->lf_next.data[t]) {
        int b = take_term(il, il->lf_var.data[t], 0.0, 1);
        if (b < 0) return false;
        s.lf = merge_lin(il, s.lf, b, 1.0);
      }
    }
    free_qchain(il, s.qf);
    s.qf = -1;
    for (int t = s.lf; t >= 0; t = il->lf_next.data[t]) {
      il->lf_mark.data[t] = 1;
      il->lf_coef.data[t] = 0.0;
    }
    s.c = 0.0;
    s.nl = true;
    return true;
  };
  int cur_op = 0;  // operator being evaluated, for the operator list
  int bad = 0;     // results taken outside a function's domain
  // Combines b into a as a nonlinear result.
  auto join_nl = [&](Slot &a, Slot &b) {
    if (record_op(model, cur_op) != 0) return false;
    if (!make_nl(a) || !make_nl(b)) return false;
    a.lf = merge_lin(il, a.lf, b.lf, 0.0);
    b.lf = -1;
    return true;
  };
  // a * b into a (b consumed).
  auto multiply = [&](Slot &a, Slot &b) -> int {
    if (is_const(b)) {
      scale_lin(il, a.lf, b.c);
      scale_quad(il, a.qf, b.c);
      a.c *= b.c;
      if (b.c == 0.0 && !a.nl) {
        FreeLF(il, a.lf);
        free_qchain(il, a.qf);
        a.lf = a.qf = -1;
      }
      return 0;
    }
    if (is_const(a)) {
      std::swap(a, b);
      scale_lin(il, a.lf, b.c);
      scale_quad(il, a.qf, b.c);
      a.c *= b.c;
      if (b.c == 0.0 && !a.nl) {
        FreeLF(il, a.lf);
        free_qchain(il, a.qf);
        a.lf = a.qf = -1;
      }
      return 0;
    }
    if (il->quad_check && !a.nl && !b.nl && a.qf < 0 && b.qf < 0) {
      // (ca + La)(cb + Lb) = ca cb + ca Lb + cb La + La Lb
      int q = -1;
      for (int s = a.lf; s >= 0; s = il->lf_next.data[s])
        for (int t = b.lf; t >= 0; t = il->lf_next.data[t]) {
          int e = add_quad_term(il, &q, il->lf_var.data[s], il->lf_var.data[t],
                                il->lf_coef.data[s] * il->lf_coef.data[t]);
          if (e) return e;
        }
      int lb = copy_lin(il, b.lf);
      if (lb == -2) return VXERR_OUT_OF_MEMORY;
      scale_lin(il, a.lf, b.c);
      a.lf = merge_lin(il, a.lf, lb, a.c);
      // Every variable of the product occurs nonlinearly.
      for (int t = b.lf; t >= 0; t = il->lf_next.data[t]) {
        int m = take_term(il, il->lf_var.data[t], 0.0, 1);
        if (m < 0) return VXERR_OUT_OF_MEMORY;
        a.lf = merge_lin(il, a.lf, m, 1.0);
      }
      for (int t = a.lf; t >= 0; t = il->lf_next.data[t]) il->lf_mark.data[t] = 1;
      FreeLF(il, b.lf);
      b.lf = -1;
      a.c *= b.c;
      a.qf = q;
      return 0;
    }
    return join_nl(a, b) ? 0 : VXERR_OUT_OF_MEMORY;
  };

  for (int pos = start; pos < end;) {
    const int op = code[pos];
    if (op == 0) {
      ++pos;
      continue;
    }
    int len;
    switch (op) {  // the common words without a catalogue look-up
      case EP_PUSH_NUM:
      case EP_PUSH_VAR:
        len = pos + 1 < end ? 2 : -1;
        break;
      case EP_PLUS:
      case EP_MINUS:
      case EP_MULTIPLY:
      case EP_DIVIDE:
      case EP_NEGATE:
        len = 1;
        break;
      default: len = vxi_ep_length(code, pos, end);
    }
    if (len < 0) return fail(kSyntax);
    const int arg = len >= 2 ? code[pos + 1] : 0;
    pos += len;
    cur_op = op;
    switch (op) {
      case EP_PUSH_NUM: {
        double v;
        if (arg >= 0) {
          if (arg >= il->numbers.count) return fail(kSyntax);
          v = il->numbers.values[arg];
        } else {
          switch (arg) {
            case -1: v = il->linz_consts.bigm; break;
            case -2: v = il->linz_consts.delta; break;
            case -3: v = 1e30; break;
            case -4: v = 1e15; break;
            case -5: v = 5e-15; break;
            case -6: v = 1.0; break;
            case -7: v = -1.0; break;
            case -8: v = 0.0; break;
            default: return fail(kSyntax);
          }
        }
        st.push_back({v, -1, -1, false, 0});
        if ((rc = tag(-2)) != 0) return fail(rc);
        break;
      }
      case EP_PUSH_VAR: {
        if (arg < 0 || arg >= nv) return fail(kSyntax);
        if (form) {
          int t = take_term(il, arg, 1.0, 0);
          if (t < 0) return fail(VXERR_OUT_OF_MEMORY);
          st.push_back({0.0, t, -1, false, 0});
        } else {
          st.push_back({point != nullptr ? point[arg] : 0.0, -1, -1, false, 0});
          if ((rc = tag(arg)) != 0) return fail(rc);
        }
        break;
      }
      case EP_PUSH_STR: {
        const string_table_t *t = &il->strings;
        if (arg < 0 || arg >= t->count || t->values == nullptr) return fail(kSyntax);
        st.push_back({t->values[arg], -1, -1, false, 1});
        if ((rc = tag(-2)) != 0) return fail(rc);
        break;
      }
      case EP_PI:
      case EP_TRUE:
      case EP_FALSE:
        st.push_back({op == EP_PI ? M_PI : op == EP_TRUE ? 1.0 : 0.0, -1, -1, false, 0});
        if ((rc = tag(-2)) != 0) return fail(rc);
        break;
      case EP_USRCOD: break;
      case EP_ABS: {
        if (st.empty()) return fail(kSyntax);
        Slot &a = st.back();
        if (form && !is_const(a)) {
          if (record_op(model, op) != 0 || !make_nl(a)) return fail(VXERR_OUT_OF_MEMORY);
          break;
        }
        const double sg = a.c > 0.0 ? 1.0 : a.c < 0.0 ? -1.0 : 0.0;
        if (grad && il->qf_stack.data[st.size() - 1] != -2 &&
            (rc = load_bkdev_stack_m2(model, 1, (int)st.size() - 1, &top, sg, 0.0)) != 0)
          return fail(rc);
        a.c = std::fabs(a.c);
        break;
      }
      case EP_MOD: {
        if (st.size() < 2) return fail(kSyntax);
        Slot b = st.back();
        st.pop_back();
        Slot &a = st.back();
        a.ss = DecideStrStk(a.ss, b.ss, op);
        if (form && !(is_const(a) && is_const(b))) {
          if (!join_nl(a, b)) return fail(VXERR_OUT_OF_MEMORY);
          break;
        }
        double r, pb = 0.0;
        if (std::fabs(b.c) < 5e-15) {
          r = 1e30;
          ++bad;
        } else {
          // The dividend moves away from 0 by the float tolerance so that
          // an exact multiple of the divisor leaves a remainder near 0.
          double tol = 1e-10;
          VXgetModelDouParameter(model, VX_DPARAM_GOP_FLTTOL, &tol);
          const double ap = a.c > 0.0 ? a.c + tol : a.c < 0.0 ? a.c - tol : a.c;
          const double q = ap / b.c;
          const double n = std::trunc(q) - (q < 0.0 ? 1.0 : 0.0);
          r = ap - b.c * n;
          pb = -std::trunc(q);
          const int ia = (int)st.size() - 1;
          if (grad && (il->qf_stack.data[ia] != -2 || il->qf_stack.data[ia + 1] != -2) &&
              (rc = load_bkdev_stack_m2(model, 2, ia, &top, 1.0, pb)) != 0)
            return fail(rc);
        }
        a.c = r;
        break;
      }
      case EP_IF: {
        if (st.size() < 3) return fail(kSyntax);
        Slot e = st.back();
        st.pop_back();
        Slot t = st.back();
        st.pop_back();
        Slot &c = st.back();
        if (form && !is_const(c)) {
          // A condition on variables: every variable of the three nonlinear.
          if (!join_nl(c, t) || !make_nl(e)) return fail(VXERR_OUT_OF_MEMORY);
          c.lf = merge_lin(il, c.lf, e.lf, 0.0);
          c.ss = (c.ss == 0 && t.ss == 1 && e.ss == 1) ? 1 : (c.ss | t.ss | e.ss) ? -1 : 0;
          break;
        }
        const double n = c.c;
        const bool yes = n != 0.0;  // a value that is not a number counts as true
        const int ic = (int)st.size() - 1;
        if (grad && (il->qf_stack.data[ic] != -2 || il->qf_stack.data[ic + 1] != -2 ||
                     il->qf_stack.data[ic + 2] != -2)) {
          const double w = std::fabs(n - 0.5) + 0.05;
          const double d[3] = {w / 0.0025 * std::exp(-w * w / 0.005) * (t.c - e.c), n, 1.0 - n};
          for (int k = 0; k < 3; ++k) {
            if ((rc = add_dou_stack(&il->dev_stack, top + 1, d[k])) != 0 ||
                (rc = add_int_stack(&il->lf_stack, top + 1, il->qf_stack.data[ic + k])) != 0)
              return fail(rc);
            ++top;
          }
          if ((rc = add_dou_stack(&il->dev_stack, top + 1, 0.0)) != 0 ||
              (rc = add_int_stack(&il->lf_stack, top + 1, 3)) != 0)
            return fail(rc);
          ++top;
          il->qf_stack.data[ic] = -1;
        }
        Slot &take = yes ? t : e, &drop = yes ? e : t;
        if (form) {
          FreeLF(il, drop.lf);
          free_qchain(il, drop.qf);
        }
        const int css = c.ss;
        c = take;
        if (css != 0) c.ss = -1;
        break;
      }
      case EP_SIGN:
      case EP_FLOOR:
      case EP_INT:
      case EP_LGM:
      case EP_LOGIT: {
        if (st.empty()) return fail(kSyntax);
        Slot &a = st.back();
        if (form && !is_const(a)) {
          if (record_op(model, op) != 0 || !make_nl(a)) return fail(VXERR_OUT_OF_MEMORY);
          break;
        }
        double f = 0.0, g = 0.0;
        bool out = false, keep = false;
        special1(op, a.c, &f, &g, &out, &keep);
        if (out) ++bad;
        if (grad && !keep && il->qf_stack.data[st.size() - 1] != -2 &&
            (rc = load_bkdev_stack_m2(model, 1, (int)st.size() - 1, &top, g, 0.0)) != 0)
          return fail(rc);
        a.c = f;
        break;
      }
      case EP_ATAN2:
      case EP_WRAP:
      case EP_LOGB:
      case EP_TRUNC:
      case EP_ROUND:
      case EP_ROUNDUP:
      case EP_ROUNDDOWN: {
        if (st.size() < 2) return fail(kSyntax);
        Slot b = st.back();
        st.pop_back();
        Slot &a = st.back();
        a.ss = DecideStrStk(a.ss, b.ss, op);
        if (form && !(is_const(a) && is_const(b))) {
          if (!join_nl(a, b)) return fail(VXERR_OUT_OF_MEMORY);
          break;
        }
        double f = 0.0, da = 0.0, db = 0.0;
        bool out = false, flat = false;
        special2(op, a.c, b.c, &f, &da, &db, &out, &flat);
        if (out) ++bad;
        const int ia = (int)st.size() - 1;
        if (grad && !flat && (il->qf_stack.data[ia] != -2 || il->qf_stack.data[ia + 1] != -2) &&
            (rc = load_bkdev_stack_m2(model, 2, ia, &top, da, db)) != 0)
          return fail(rc);
        a.c = f;
        break;
      }
      case EP_SQRT:
      case EP_LOG:
      case EP_LN:
      case EP_SIN:
      case EP_COS:
      case EP_TAN:
      case EP_ATAN:
      case EP_ASIN:
      case EP_ACOS:
      case EP_EXP:
      case EP_SINH:
      case EP_COSH:
      case EP_TANH:
      case EP_ASINH:
      case EP_ACOSH:
      case EP_ATANH:
      case EP_LOGX:
      case EP_LNX:
      case EP_ERF: {
        if (st.empty()) return fail(kSyntax);
        Slot &a = st.back();
        if (a.ss != 0) a.ss = -1;
        if (form && !is_const(a)) {
          // A function of variables: nonlinear, its constant part 0.
          if (record_op(model, op) != 0 || !make_nl(a)) return fail(VXERR_OUT_OF_MEMORY);
          break;
        }
        double f = 0.0, g = 0.0;
        bool out = false;
        elementary1(op, a.c, &f, &g, &out);
        // A constant exponential beyond the range ends the row's generation.
        if (form && out && op == EP_EXP) return fail(11);
        if (out) ++bad;
        if (grad && il->qf_stack.data[st.size() - 1] != -2 &&
            (rc = load_bkdev_stack_m2(model, 1, (int)st.size() - 1, &top, g, 0.0)) != 0)
          return fail(rc);
        a.c = f;
        break;
      }
      case EP_NEGATE:
      case EP_POSATE:
      case EP_PERCENT:
      case EP_RADIANS:
      case EP_DEGREES:
      case EP_NOT:
      case EP_SQR: {
        if (st.empty()) return fail(kSyntax);
        Slot &a = st.back();
        if (a.ss != 0) a.ss = -1;
        if (grad && il->qf_stack.data[st.size() - 1] != -2) {
          const double d = op == EP_NEGATE    ? -1.0
                           : op == EP_POSATE  ? 1.0
                           : op == EP_PERCENT ? 0.01
                           : op == EP_SQR     ? 2.0 * a.c
                           : op == EP_RADIANS ? 0.017453292519943295
                           : op == EP_DEGREES ? 57.29577951308232
                                              : 0.0;
          if ((rc = load_bkdev_stack_m2(model, 1, (int)st.size() - 1, &top, d, 0.0)) != 0)
            return fail(rc);
        }
        if (op == EP_POSATE) break;
        if (op == EP_RADIANS || op == EP_DEGREES) {
          // Linear: the constant and every coefficient divided by the
          // conversion factor, a quadratic form scaled by its reciprocal.
          const double q = op == EP_RADIANS ? 57.29577951308232 : 0.017453292519943295;
          a.c /= q;
          for (int t = a.lf; t >= 0; t = il->lf_next.data[t]) il->lf_coef.data[t] /= q;
          scale_quad(il, a.qf, op == EP_RADIANS ? 0.017453292519943295 : 57.29577951308232);
        } else if (op == EP_NEGATE || op == EP_PERCENT) {
          const double s = op == EP_NEGATE ? -1.0 : 0.01;
          a.c *= s;
          scale_lin(il, a.lf, s);
          scale_quad(il, a.qf, s);
        } else if (op == EP_NOT) {
          if (!form || is_const(a)) a.c = a.c == 0.0 ? 1.0 : 0.0;
          else if (record_op(model, op) != 0 || !make_nl(a)) return fail(VXERR_OUT_OF_MEMORY);
        } else if (!form || is_const(a)) {
          a.c *= a.c;
        } else {
          Slot b{a.c, copy_lin(il, a.lf), -1, a.nl, 0};
          if (b.lf == -2) return fail(VXERR_OUT_OF_MEMORY);
          if (a.qf >= 0 || a.nl) {
            if (!join_nl(a, b)) return fail(VXERR_OUT_OF_MEMORY);
          } else if ((rc = multiply(a, b)) != 0) {
            return fail(rc);
          }
        }
        break;
      }
      default: {
        if (op < EP_PLUS || op > EP_OR) return fail(kSyntax);
        if (st.size() < 2) return fail(kSyntax);
        Slot b = st.back();
        st.pop_back();
        Slot &a = st.back();
        a.ss = DecideStrStk(a.ss, b.ss, op);
        if (op == EP_POWER && (!form || (is_const(a) && is_const(b)))) {
          double f = 0.0, dt = 0.0, dx = 0.0, dp = 0.0;
          const int prc = CalcPower(grad ? 2 : 1, 5e-15, &f, &dt, &dx, &dp, a.c, b.c, 1.0, 1.0);
          const int ia = (int)st.size() - 1;
          if (prc == 11) {
            // Undefined or overflowing: 1e30, nothing on the tape.
            f = 1e30;
            ++bad;
          } else if (prc != 0) {
            return fail(prc);
          } else if (grad && (il->qf_stack.data[ia] != -2 || il->qf_stack.data[ia + 1] != -2) &&
                     (rc = load_bkdev_stack_m2(model, 2, ia, &top, dx, dp)) != 0) {
            return fail(rc);
          }
          a.c = f;
          break;
        }
        if (grad) {
          const int ia = (int)st.size() - 1;
          if (il->qf_stack.data[ia] != -2 || il->qf_stack.data[ia + 1] != -2) {
            const double u = a.c, v = b.c;
            double d1 = 0.0, d2 = 0.0;
            switch (op) {
              case EP_PLUS: d1 = 1.0, d2 = 1.0; break;
              case EP_MINUS: d1 = 1.0, d2 = -1.0; break;
              case EP_MULTIPLY: d1 = v, d2 = u; break;
              case EP_DIVIDE: {
                const double w = clamp_divisor(v);
                d1 = 1.0 / w, d2 = -u / (w * w);
                break;
              }
              case EP_AND: d1 = v, d2 = u; break;
              case EP_OR: d1 = 1.0, d2 = 1.0; break;
              default: compare_partials(op, u, v, &d1, &d2); break;
            }
            if ((rc = load_bkdev_stack_m2(model, 2, ia, &top, d1, d2)) != 0) return fail(rc);
          }
        }
        if (!form || (is_const(a) && is_const(b))) {
          const double u = a.c, v = b.c;
          double r = 0.0;
          switch (op) {
            case EP_PLUS: r = u + v; break;
            case EP_MINUS: r = u - v; break;
            case EP_MULTIPLY: r = u * v; break;
            case EP_DIVIDE: r = u / clamp_divisor(v); break;
            case EP_EQUAL:
            case EP_NOT_EQUAL:
            case EP_LTOREQ:
            case EP_GTOREQ:
            case EP_LTHAN:
            case EP_GTHAN: r = compare(op, u, v); break;
            case EP_AND: r = u > 0.0 && v > 0.0; break;
            case EP_OR: r = u > 0.0 || v > 0.0; break;
          }
          a.c = r;
          break;
        }
        if (op == EP_PLUS || op == EP_MINUS) {
          const double s = op == EP_PLUS ? 1.0 : -1.0;
          a.c += s * b.c;
          a.lf = merge_lin(il, a.lf, b.lf, s);
          a.qf = merge_quad(il, a.qf, b.qf, s);
          a.nl = a.nl || b.nl;
        } else if (op == EP_MULTIPLY) {
          if ((rc = multiply(a, b)) != 0) return fail(rc);
        } else if (op == EP_DIVIDE && is_const(b) && std::fabs(b.c) < 5e-15) {
          // A divisor at 0: linear coefficients become +-1e30 (a quadratic
          // form cannot be divided).
          if (a.qf >= 0) return fail(11);
          for (int t = a.lf; t >= 0; t = il->lf_next.data[t])
            if (il->lf_mark.data[t] == 0)
              il->lf_coef.data[t] = sign_div_zero(il->lf_coef.data[t], b.c) * 1e30;
          if (a.c != 0.0) a.c = sign_div_zero(a.c, b.c) * 1e30;
        } else if (op == EP_DIVIDE && is_const(b)) {
          Slot inv{1.0 / b.c, -1, -1, false, 0};
          if ((rc = multiply(a, inv)) != 0) return fail(rc);
        } else if (op == EP_POWER && is_const(b) && (b.c == 1.0 || b.c == 2.0 || b.c == 0.0)) {
          if (b.c == 0.0) {
            FreeLF(il, a.lf);
            free_qchain(il, a.qf);
            a = {1.0, -1, -1, false, a.ss};
          } else if (b.c == 2.0) {
            Slot c{a.c, copy_lin(il, a.lf), -1, a.nl, 0};
            if (c.lf == -2) return fail(VXERR_OUT_OF_MEMORY);
            if (a.qf >= 0 || a.nl) {
              if (!join_nl(a, c)) return fail(VXERR_OUT_OF_MEMORY);
            } else if ((rc = multiply(a, c)) != 0) {
              return fail(rc);
            }
          }
        } else {
          if (!join_nl(a, b)) return fail(VXERR_OUT_OF_MEMORY);
        }
        break;
      }
    }
  }
  if (st.size() != 1) return fail(kSyntax);
  Slot &r = st[0];
  if (r.ss != 0) return fail(VXERR_ILLEGAL_STRING_OPERATION);
  // A result outside a function's domain is a numerical error: value and
  // gradient modes still hand back the substitute value and the gradient.
  if (form && bad) return fail(11);
  if (value != nullptr) *value = r.c;
  if (grad) {
    const int t0 = il->qf_stack.data[0];
    int status = 0;
    if (t0 == -1) {
      status = calc_bkward_dev(model, top, grad_out);
    } else {
      for (int j = 0; j < nv; ++j) grad_out[j] = 0.0;
      if (t0 >= 0) grad_out[t0] = 1.0;
    }
    st.clear();
    return status != 0 ? status : bad ? 11 : 0;
  }
  if (form) {
    if (vxi_ivec_reserve(&il->lf_stack, 64) || vxi_ivec_reserve(&il->qf_stack, 64))
      return fail(VXERR_OUT_OF_MEMORY);
    il->lf_stack.data[0] = r.lf;
    il->qf_stack.data[0] = r.qf;
    if (row >= 0) {
      row_list_t *wl = list == 0 ? &il->obj_list : &il->con_list;
      if (wl->nl_class != nullptr) wl->nl_class[row] = (r.nl || r.qf >= 0) ? 1 : 0;
    }
  }
  st.clear();
  return bad ? 11 : 0;
}
