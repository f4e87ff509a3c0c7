// Hessian entries of operators by the chain rule over the slots' sparse
// position lists. Results overwrite the first operand's vector: third
// derivatives are formed first (they read the unchanged lower orders), then
// second, then first derivatives, the value last.
#include "clib/nlp/il/hessian_ops.h"

#include <cmath>
#include <vector>

#include "clib/base/model.h"
#include "clib/nlp/il/derivatives.h"
#include "clib/nlp/il/instruction_list.h"
#include "clib/nlp/realcalc/special_func.h"
#include "varno.h"

namespace {

constexpr double kL10 = 2.302585092994046;

// Partial derivatives of phi(f, g) up to order 3.
struct Partials {
  double v = 0, f = 0, g = 0, ff = 0, fg = 0, gg = 0, fff = 0, ffg = 0, fgg = 0, ggg = 0;
};

int n_tracked(const instruction_list_t *il) { return il->row_vars.count; }

double *vec(instruction_list_t *il, int slot) { return il->hes_space.vec[slot]; }

int idx2(int n, int i, int j) { return 2 + n + i * (i + 1) / 2 + j; }
int idx3(int n, int i, int j, int k) {
  return 2 + n + n * (n + 1) / 2 + i * (i + 1) * (i + 2) / 6 + j * (j + 1) / 2 + k;
}

// Positions of a slot's list (marked terms skipped), in list order.
void positions(instruction_list_t *il, int slot, std::vector<int> &out) {
  out.clear();
  for (int t = il->lf_stack.data[slot]; t >= 0; t = il->lf_next.data[t])
    if (il->lf_var.data[t] >= 0) out.push_back(il->lf_var.data[t]);
}

// Reads an operand's entries under the kind rules (slot -1: a constant).
struct Reader {
  instruction_list_t *il;
  int slot;
  int n;
  double kind() const { return slot < 0 ? 0.0 : vec(il, slot)[0]; }
  double d1(int i) const {
    const double k = kind();
    if (k == 0.0) return 0.0;
    if (k >= 2.0) return (int)k == i + 2 ? 1.0 : 0.0;
    return vec(il, slot)[2 + i];
  }
  double d2(int i, int j) const { return kind() == 1.0 ? vec(il, slot)[idx2(n, i, j)] : 0.0; }
  double d3(int i, int j, int k) const {
    return kind() == 1.0 ? vec(il, slot)[idx3(n, i, j, k)] : 0.0;
  }
};

// Chain rule over the positions P (decreasing) into the vector of slot dst.
// lo..hi: the derivative orders to form (hi first).
void apply(instruction_list_t *il, int dst, const Reader &F, const Reader &G, const Partials &p,
           const std::vector<int> &P, int lo, int hi) {
  const int n = n_tracked(il);
  double *q = vec(il, dst);
  const size_t m = P.size();
  if (hi >= 3 && lo <= 3) {
    for (size_t a = 0; a < m; ++a)
      for (size_t b = a; b < m; ++b)
        for (size_t c = b; c < m; ++c) {
          const int i = P[a], j = P[b], k = P[c];
          const double fi = F.d1(i), fj = F.d1(j), fk = F.d1(k);
          const double gi = G.d1(i), gj = G.d1(j), gk = G.d1(k);
          const double fij = F.d2(i, j), fik = F.d2(i, k), fjk = F.d2(j, k);
          const double gij = G.d2(i, j), gik = G.d2(i, k), gjk = G.d2(j, k);
          q[idx3(n, i, j, k)] =
              p.fff * fi * fj * fk + p.ffg * (fi * fj * gk + fi * gj * fk + gi * fj * fk) +
              p.fgg * (fi * gj * gk + gi * fj * gk + gi * gj * fk) + p.ggg * gi * gj * gk +
              p.ff * (fij * fk + fik * fj + fjk * fi) +
              p.fg * (fij * gk + fik * gj + fjk * gi + gij * fk + gik * fj + gjk * fi) +
              p.gg * (gij * gk + gik * gj + gjk * gi) + p.f * F.d3(i, j, k) + p.g * G.d3(i, j, k);
        }
  }
  if (hi >= 2 && lo <= 2) {
    for (size_t a = 0; a < m; ++a)
      for (size_t b = a; b < m; ++b) {
        const int i = P[a], j = P[b];
        const double fi = F.d1(i), fj = F.d1(j), gi = G.d1(i), gj = G.d1(j);
        q[idx2(n, i, j)] = p.ff * fi * fj + p.fg * (fi * gj + gi * fj) + p.gg * gi * gj +
                           p.f * F.d2(i, j) + p.g * G.d2(i, j);
      }
  }
  if (hi >= 1 && lo <= 1)
    for (int i : P) q[2 + i] = p.f * F.d1(i) + p.g * G.d1(i);
}

bool one_arg(int op, double x, int order, Partials &p) {
  double a, b, c, d;
  switch (op) {
    case EP_ABS:
      a = std::fabs(x);
      b = x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0;
      c = d = 0;
      break;
    case EP_SQRT:
      a = std::sqrt(x), b = 0.5 / a, c = -0.25 / std::pow(x, 1.5), d = 0.375 / std::pow(x, 2.5);
      break;
    case EP_LOG:
      a = std::log(x) / kL10, b = 1 / (x * kL10), c = -1 / (x * x * kL10),
      d = 2 / (x * x * x * kL10);
      break;
    case EP_LN: a = std::log(x), b = 1 / x, c = -1 / (x * x), d = 2 / (x * x * x); break;
    case EP_SIN: a = std::sin(x), b = std::cos(x), c = -a, d = -b; break;
    case EP_COS: a = std::cos(x), b = -std::sin(x), c = -a, d = -b; break;
    case EP_TAN: {
      const double t = std::tan(x), s = 1 / (std::cos(x) * std::cos(x));
      a = t, b = s, c = 2 * s * t, d = 2 * s * (s + 2 * t * t);
      break;
    }
    case EP_ATAN: {
      const double u = 1 + x * x;
      a = std::atan(x), b = 1 / u, c = -2 * x / (u * u), d = (6 * x * x - 2) / (u * u * u);
      break;
    }
    case EP_ASIN:
    case EP_ACOS: {
      const double u = 1 - x * x, s = op == EP_ASIN ? 1.0 : -1.0;
      a = op == EP_ASIN ? std::asin(x) : std::acos(x);
      b = s / std::sqrt(u), c = s * x / std::pow(u, 1.5), d = s * (1 + 2 * x * x) / std::pow(u, 2.5);
      break;
    }
    case EP_EXP: a = b = c = d = std::exp(x); break;
    case EP_SQR: a = x * x, b = 2 * x, c = 2, d = 0; break;
    case EP_SINH: a = std::sinh(x), b = std::cosh(x), c = a, d = b; break;
    case EP_COSH: a = std::cosh(x), b = std::sinh(x), c = a, d = b; break;
    case EP_TANH: {
      const double ch = std::cosh(x), t = std::sinh(x) / ch, s = 1 / (ch * ch);
      a = t, b = s, c = -2 * t * s, d = (6 * t * t - 2) * s;
      break;
    }
    case EP_ASINH: {
      const double u = 1 + x * x;
      a = ASinh(x), b = 1 / std::sqrt(u), c = -x / std::pow(u, 1.5),
      d = (2 * x * x - 1) / std::pow(u, 2.5);
      break;
    }
    case EP_ACOSH: {
      const double u = x * x - 1;
      a = ACosh(x), b = 1 / std::sqrt(u), c = -x / std::pow(u, 1.5),
      d = (2 * x * x + 1) / std::pow(u, 2.5);
      break;
    }
    case EP_ATANH: {
      const double u = 1 - x * x;
      a = ATanh(x), b = 1 / u, c = 2 * x / (u * u), d = (2 + 6 * x * x) / (u * u * u);
      break;
    }
    case EP_LOGX:
      a = x * std::log(x) / kL10, b = (std::log(x) + 1) / kL10, c = 1 / (x * kL10),
      d = -1 / (x * x * kL10);
      break;
    case EP_LNX: a = x * std::log(x), b = std::log(x) + 1, c = 1 / x, d = -1 / (x * x); break;
    case EP_ERF:
      if (order >= 3) return false;
      a = VXerf(x), b = 1.1283791670955126 * std::exp(-x * x), c = -2 * x * b, d = 0;
      break;
    case EP_LOGIT:
      if (order >= 3) return false;
      a = -std::log(1 / x - 1), b = 1 / x + 1 / (1 - x), c = 1 / ((1 - x) * (1 - x)) - 1 / (x * x),
      d = 0;
      break;
    case EP_EXPMODIV:
      if (order >= 3) return false;
      if (std::fabs(x) < 2.220446049250313e-16) {
        a = 1, b = 0.5, c = 0.3333333333333333;
      } else {
        const double e = std::exp(x);
        a = (e - 1) / x, b = (e * (x - 1) + 1) / (x * x), c = (e * (x * x - 2 * x + 2) - 2) / (x * x * x);
      }
      d = 0;
      break;
    default: return false;
  }
  p = Partials{};
  p.v = a, p.f = b, p.ff = c, p.fff = d;
  return true;
}

// Partials of a two-operand operator; fc / gc mark a constant operand.
bool two_arg(int op, double f, double g, bool fc, bool gc, Partials &p) {
  p = Partials{};
  switch (op) {
    case EP_PLUS: p.v = f + g, p.f = 1, p.g = 1; return true;
    case EP_MINUS: p.v = f - g, p.f = 1, p.g = -1; return true;
    case EP_MULTIPLY: p.v = f * g, p.f = g, p.g = f, p.fg = 1; return true;
    case EP_DIVIDE:
      p.v = f / g, p.f = 1 / g, p.g = -f / (g * g), p.fg = -1 / (g * g), p.gg = 2 * f / (g * g * g);
      p.fgg = 2 / (g * g * g), p.ggg = -6 * f / (g * g * g * g);
      return true;
    case EP_POWER: {
      const double P = std::pow(f, g);
      p.v = P;
      if (gc) {  // constant exponent: no logarithm needed
        p.f = g * std::pow(f, g - 1);
        p.ff = g * (g - 1) * std::pow(f, g - 2);
        p.fff = g * (g - 1) * (g - 2) * std::pow(f, g - 3);
        return true;
      }
      const double L = f > 0 ? std::log(f) : 0.0;
      if (fc) {
        p.g = P * L, p.gg = P * L * L, p.ggg = P * L * L * L;
        return true;
      }
      const double Pf = std::pow(f, g - 1);  // P / f, finite at f < 0
      p.f = g * Pf, p.g = P * L, p.ff = g * (g - 1) * std::pow(f, g - 2);
      p.fg = Pf * (1 + g * L), p.gg = P * L * L;
      p.fff = g * (g - 1) * (g - 2) * std::pow(f, g - 3);
      p.ffg = std::pow(f, g - 2) * ((2 * g - 1) + g * (g - 1) * L);
      p.fgg = Pf * L * (2 + g * L), p.ggg = P * L * L * L;
      return true;
    }
    case EP_ATAN2: {
      const double r = f * f + g * g, r3 = r * r * r;
      p.v = std::atan2(g, f), p.f = -g / r, p.g = f / r;
      p.ff = 2 * f * g / (r * r), p.fg = (g * g - f * f) / (r * r), p.gg = -2 * f * g / (r * r);
      p.fff = 2 * g * (g * g - 3 * f * f) / r3, p.ffg = 2 * f * (f * f - 3 * g * g) / r3;
      p.fgg = 2 * g * (3 * f * f - g * g) / r3, p.ggg = 2 * f * (3 * g * g - f * f) / r3;
      return true;
    }
    case EP_LOGB: {
      const double A = std::log(f), B = std::log(g);
      p.v = A / B, p.f = 1 / (f * B), p.g = -A / (g * B * B), p.ff = -1 / (f * f * B);
      p.fg = -1 / (f * g * B * B), p.gg = A * (B + 2) / (g * g * B * B * B);
      p.fff = 2 / (f * f * f * B), p.ffg = 1 / (f * f * g * B * B);
      p.fgg = (B + 2) / (f * g * g * B * B * B);
      p.ggg = -2 * A * (B * B + 3 * B + 3) / (g * g * g * B * B * B * B);
      return true;
    }
    case EP_EQUAL:
    case EP_NOT_EQUAL:
    case EP_LTOREQ:
    case EP_GTOREQ:
    case EP_LTHAN:
    case EP_GTHAN: {
      const bool eq = op == EP_EQUAL || op == EP_NOT_EQUAL;
      const double d = eq ? f - g : f - g - 0.05;
      const double s = (op == EP_EQUAL || op == EP_GTOREQ || op == EP_GTHAN) ? 1.0 : -1.0;
      const double G = std::exp(-d * d / (2 * 0.05 * 0.05));
      const double G1 = -(d / 0.0025) * G, G2 = ((d * d - 0.0025) / 6.25e-6) * G,
                   G3 = (d * (0.0075 - d * d) / 1.5625e-8) * G;
      switch (op) {
        case EP_EQUAL: p.v = f == g; break;
        case EP_NOT_EQUAL: p.v = !(f == g); break;
        case EP_LTOREQ: p.v = f <= g; break;
        case EP_GTOREQ: p.v = f >= g; break;
        case EP_LTHAN: p.v = f < g; break;
        default: p.v = f > g; break;
      }
      p.f = s * G1, p.g = -s * G1, p.ff = p.gg = s * G2, p.fg = -s * G2;
      p.fff = p.fgg = s * G3, p.ffg = p.ggg = -s * G3;
      return true;
    }
    default: return false;
  }
}

void order_range(int order, int &lo, int &hi) {
  if (order == -2) lo = hi = 2;
  else if (order == -3) lo = hi = 3;
  else lo = 1, hi = order;
}

}  // namespace

int default_hes_stk(VXmodel *model, int slot) {
  instruction_list_t *il = model->ilist;
  double *q = vec(il, slot);
  q[0] = 1.0;
  for (int k = 1; k < il->hes_space.width; ++k) q[k] = 0.0;
  return 0;
}

int get_hes_value(VXmodel *model, int slot, int i, int j, int k, double *out) {
  if (out == nullptr) return 0;
  instruction_list_t *il = model->ilist;
  const int n = n_tracked(il);
  if (i < 0 || i >= n) return VXERR_INTERNAL_ERROR;
  const double kind = vec(il, slot)[0];
  if (kind < 0) return VXERR_INTERNAL_ERROR;
  const Reader r{il, slot, n};
  if (j < 0 || j >= n) *out = r.d1(i);
  else if (k < 0 || k >= n) *out = r.d2(i, j);
  else *out = r.d3(i, j, k);
  return 0;
}

int calc_hes_1arg(VXmodel *model, int slot, int opcode, int order) {
  instruction_list_t *il = model->ilist;
  double *q = vec(il, slot);
  if (q[0] < 0) return VXERR_INTERNAL_ERROR;
  thread_local std::vector<int> P;
  positions(il, slot, P);
  Partials p;
  if (!one_arg(opcode, q[1], P.empty() ? 0 : order, p)) return VXERR_INST_SYNTAX_ERROR;
  if (!P.empty() && order >= 1) {
    const Reader F{il, slot, n_tracked(il)}, G{il, -1, n_tracked(il)};
    apply(il, slot, F, G, p, P, 1, order);
    q[0] = 1.0;
  }
  q[1] = p.v;
  return 0;
}

int calc_hes_voc(VXmodel *model, int slot, int opcode, int order, double x) {
  instruction_list_t *il = model->ilist;
  double *q = vec(il, slot);
  if (q[0] < 0) return VXERR_INTERNAL_ERROR;
  Partials p;
  if (!two_arg(opcode, q[1], x, false, true, p)) return VXERR_INST_SYNTAX_ERROR;
  thread_local std::vector<int> P;
  positions(il, slot, P);
  int lo, hi;
  order_range(order, lo, hi);
  const Reader F{il, slot, n_tracked(il)}, G{il, -1, n_tracked(il)};
  apply(il, slot, F, G, p, P, lo, hi);
  q[0] = 1.0;
  return 0;
}

int calc_hes_cov(VXmodel *model, int first, int second, int opcode, int order) {
  instruction_list_t *il = model->ilist;
  if (vec(il, second)[0] < 0 || vec(il, first)[0] < 0) return VXERR_INTERNAL_ERROR;
  Partials p;
  if (!two_arg(opcode, vec(il, first)[1], vec(il, second)[1], true, false, p))
    return VXERR_INST_SYNTAX_ERROR;
  thread_local std::vector<int> P;
  positions(il, second, P);
  int lo, hi;
  order_range(order, lo, hi);
  const Reader F{il, -1, n_tracked(il)}, G{il, second, n_tracked(il)};
  apply(il, first, F, G, p, P, lo, hi);
  vec(il, first)[0] = 1.0;
  return 0;
}

int calc_hes_isovar(VXmodel *model, int first, int second, int opcode, int order) {
  instruction_list_t *il = model->ilist;
  auto mark = [&](bool on) {
    int a = il->lf_stack.data[first], b = il->lf_stack.data[second];
    while (a >= 0 && b >= 0) {
      const int va = il->lf_var.data[a] < 0 ? ~il->lf_var.data[a] : il->lf_var.data[a];
      const int vb = il->lf_var.data[b] < 0 ? ~il->lf_var.data[b] : il->lf_var.data[b];
      if (va == vb) {
        il->lf_var.data[a] = on ? ~va : va;
        il->lf_var.data[b] = on ? ~vb : vb;
        a = il->lf_next.data[a];
        b = il->lf_next.data[b];
      } else if (va > vb) {
        a = il->lf_next.data[a];
      } else {
        b = il->lf_next.data[b];
      }
    }
  };
  mark(true);
  int rc = calc_hes_voc(model, first, opcode, order, vec(il, second)[1]);
  if (!rc) rc = calc_hes_cov(model, first, second, opcode, order);
  if (rc) return rc;
  mark(false);
  return 0;
}

int calc_hes_2arg(VXmodel *model, int first, int second, int opcode, int order) {
  instruction_list_t *il = model->ilist;
  int rc = setjust_hesvec_space(&il->hes_space, &il->hes_result, first + 1, il->hes_space.width);
  if (rc) return rc;
  const double kf = vec(il, first)[0], kg = vec(il, second)[0];
  if (kf < 0 || kg < 0) return VXERR_INTERNAL_ERROR;
  const double f = vec(il, first)[1], g = vec(il, second)[1];
  Partials p;
  if (!two_arg(opcode, f, g, kf == 0, kg == 0, p)) return VXERR_INST_SYNTAX_ERROR;
  if (kf > 0 && kg == 0) {
    if (order >= 1) rc = calc_hes_voc(model, first, opcode, order, g);
  } else if (kf == 0 && kg > 0) {
    if (order >= 1) rc = calc_hes_cov(model, first, second, opcode, order);
  } else if (kf > 0 && kg > 0 && order >= 1) {
    // Every entry over the union of the two lists by the full chain rule; an
    // entry of one operand's positions only reduces to that operand's rule
    // because the other operand's entries there are zero.
    thread_local std::vector<int> U;
    U.clear();
    int a = il->lf_stack.data[first], b = il->lf_stack.data[second];
    while (a >= 0 || b >= 0) {
      const int va = a >= 0 ? il->lf_var.data[a] : -1, vb = b >= 0 ? il->lf_var.data[b] : -1;
      if (va == vb) {
        U.push_back(va);
        a = il->lf_next.data[a];
        b = il->lf_next.data[b];
      } else if (va > vb) {
        U.push_back(va);
        a = il->lf_next.data[a];
      } else {
        U.push_back(vb);
        b = il->lf_next.data[b];
      }
    }
    const Reader F{il, first, n_tracked(il)}, G{il, second, n_tracked(il)};
    apply(il, first, F, G, p, U, 1, order);
  }
  if (rc) return rc;
  vec(il, first)[1] = p.v;
  vec(il, first)[0] = 1.0;
  // The union of the two lists goes to slot first.
  int a = il->lf_stack.data[first], b = il->lf_stack.data[second];
  int head = -1, tail = -1;
  auto append = [&](int t) {
    il->lf_next.data[t] = -1;
    if (tail < 0) head = t;
    else il->lf_next.data[tail] = t;
    tail = t;
    il->lf_coef.data[t] = 1.0;
    il->lf_mark.data[t] = 1;
  };
  while (a >= 0 || b >= 0) {
    const int va = a >= 0 ? il->lf_var.data[a] : -1, vb = b >= 0 ? il->lf_var.data[b] : -1;
    if (va >= vb) {
      const int na = il->lf_next.data[a];
      if (va == vb) {
        const int nb = il->lf_next.data[b];
        il->lf_next.data[b] = il->lf_free;
        il->lf_free = b;
        b = nb;
      }
      append(a);
      a = na;
    } else {
      const int nb = il->lf_next.data[b];
      append(b);
      b = nb;
    }
  }
  il->lf_stack.data[first] = head;
  il->lf_stack.data[second] = -1;
  return 0;
}
