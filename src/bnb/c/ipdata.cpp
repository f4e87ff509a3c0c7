// Integer data record: building the integer view of a model, its release,
// and the integrality tests on a point.
#include "bnb/c/bnb_alloc.h"
#include "bnb/c/ipdata.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bnb/c/lpdata/lpdata.h"
#include "clib/base/model.h"
#include "varno.h"

namespace {

constexpr int kIntMin = -2147483647 - 1;
constexpr int kIntMax = 2147483647;

// Distance of value v of list position k to the nearest integer; sc
// applies the semicontinuous measure.
double distance(const ipdata_t *ipd, int k, double v, bool sc) {
  double f = std::fabs(v) > 2147483646.0 ? 0.0 : std::fabs(v - std::trunc(v));
  if (sc && ipd->sc_level != nullptr && ipd->colflags != nullptr &&
      !(ipd->colflags[ipd->intlist[k]] & 0x2000)) {
    const int L = ipd->sc_level[k];
    if (L > 1 && v < L) f = (L - v) / L;
  }
  return f <= 0.5 ? f : 1.0 - f;
}

inline double tiny_of(double tol) { return std::max(std::min(tol * tol, 1e-10), 1e-16); }

inline bool tight_flag(const ipdata_t *ipd, int k) {
  return ipd->colflags != nullptr && (ipd->colflags[ipd->intlist[k]] & 0x800);
}

inline bool fractional(const ipdata_t *ipd, int k, double d, double v, double tol,
                       double reltol) {
  const double rel = d / (std::fabs(v) + 1);
  return d > tol || rel > reltol || (tight_flag(ipd, k) && d > tiny_of(tol));
}

inline bool out_of_bounds(const ipdata_t *ipd, int k, double v, double tol) {
  return (ipd->int_lb[k] >= -2147483646 && ipd->int_lb[k] > v + tol) ||
         (ipd->int_ub[k] <= 2147483645 && v - tol > ipd->int_ub[k]);
}

int round_lower(double l, double g, double ztol, int *flag) {
  if (l <= -2147483647.0) return kIntMin;
  double i = l < 0 ? std::trunc(l - g) : std::trunc(l + g);
  if (i < l - 10 * g) i += 1;
  if (std::fabs(i - l) > ztol) *flag = 1;
  return static_cast<int>(std::min(i, 2147483647.0));
}

int round_upper(double u, double g, double ztol, int *flag) {
  if (u >= 2147483646.0) return kIntMax;
  double i = u < 0 ? std::trunc(u - g) : std::trunc(u + g);
  if (i > u + 10 * g) i -= 1;
  if (std::fabs(i - u) > ztol) *flag = 1;
  return static_cast<int>(std::max(i, -2147483648.0));
}

}  // namespace

int ipdata_allocate(VXmodel *model, const lpdata_t *lpd, int with_branching, int extra_cols,
                    int nextra, ipdata_t *ipd, double zero_tol, double int_tol,
                    int always_alloc, int *bounds_not_integral) {
  if (ipd == nullptr || lpd == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  std::memset(ipd, 0, sizeof(*ipd));
  if (nextra < 0) nextra = 0;
  if (extra_cols < 0) extra_cols = 0;
  ipd->nextra = nextra;
  int not_integral = 0;
  if (bounds_not_integral != nullptr) *bounds_not_integral = 0;
  const int n = lpd->ncols;
  std::vector<double> w;
  std::vector<char> types;
  try {
    w.assign(3 * static_cast<size_t>(n) + 1, 0.0);
    types.assign(static_cast<size_t>(n) + 1, 0);
  } catch (...) {
    return VXERR_OUT_OF_MEMORY;
  }
  double *lo = w.data(), *up = lo + n, *c = up + n;
  if (VXgetVarType(model, types.data()) != 0 ||
      VXgetLPData(model, nullptr, nullptr, c, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr, lo, up) != 0)
    return 2015;
  int nint = 0, nbin = 0;
  for (int j = 0; j < n; j++) {
    if (types[j] == 'C') continue;
    nint++;
    if (types[j] == 'B' || (lo[j] == 0.0 && up[j] == 1.0)) {
      types[j] = 'B';
      nbin++;
    }
  }
  if (nint == 0 && !always_alloc) return 0;
  const long wsz = static_cast<long>(nextra) + nint;
  const long cells = (with_branching ? 13 : 4) * wsz + 1;
  ipd->intlist = static_cast<int *>(bnb_calloc(static_cast<size_t>(cells), sizeof(int)));
  const long cm = static_cast<long>(n) + nextra + lpd->nrows + extra_cols;
  ipd->colmap = static_cast<int *>(bnb_calloc(static_cast<size_t>(cm + 1), sizeof(int)));
  if (ipd->intlist == nullptr || ipd->colmap == nullptr) return VXERR_OUT_OF_MEMORY;
  ipd->iblock_size = static_cast<int>(cells);
  ipd->maxint = static_cast<int>(wsz);
  ipd->colmap_size = static_cast<int>(cm);
  int *b = ipd->intlist;
  ipd->int_lb = b + wsz;
  ipd->int_ub = b + 2 * wsz;
  ipd->fraclist = b + 3 * wsz;
  if (with_branching) {
    ipd->pcost_down_cnt = b + 4 * wsz;
    ipd->pcost_up_cnt = b + 5 * wsz;
    ipd->pcost_down = reinterpret_cast<float *>(b + 6 * wsz);
    ipd->pcost_up = reinterpret_cast<float *>(b + 7 * wsz);
    ipd->pcost_down_hist = reinterpret_cast<float *>(b + 8 * wsz);
    ipd->pcost_up_hist = reinterpret_cast<float *>(b + 10 * wsz);
    ipd->int_status = b + 12 * wsz;
  }
  ipd->obj_on_ints_only = 1;
  for (long i = n; i < cm; i++) ipd->colmap[i] = -1;
  const float s = lpd->obj_sense == -1 ? -1.0f : 1.0f;
  int kb = 0, kg = nbin;
  for (int j = 0; j < n; j++) {
    ipd->colmap[j] = -1;
    const bool integer = types[j] != 'C';
    if (std::fabs(c[j]) > zero_tol) {
      if (integer) ipd->nint_objnz++;
      else ipd->obj_on_ints_only = 0;
    }
    if (!integer) continue;
    const int k = types[j] == 'B' ? kb++ : kg++;
    ipd->intlist[k] = j;
    ipd->colmap[j] = k;
    ipd->int_lb[k] = round_lower(lo[j], int_tol, zero_tol, &not_integral);
    ipd->int_ub[k] = round_upper(up[j], int_tol, zero_tol, &not_integral);
    if (with_branching) ipd->pcost_down[k] = ipd->pcost_up[k] = s * static_cast<float>(c[j]);
  }
  ipd->nint = nint;
  ipd->nbin = nbin;
  if (bounds_not_integral != nullptr) *bounds_not_integral = not_integral;
  return 0;
}

int ipdata_delete(ipdata_t *ipd) {
  if (ipd == nullptr) return 0;
  std::free(ipd->intlist);
  std::free(ipd->colmap);
  std::free(ipd->sc_level);
  std::free(ipd->int_work);
  std::free(ipd->pest_down);
  std::memset(ipd, 0, sizeof(*ipd));
  return 0;
}

int ipdate_reallocate_var_num(ipdata_t *ipd, int n) {
  if (ipd->colmap_size >= n) return 1;
  const long cap = static_cast<long>(n) + 1000;
  int *p = static_cast<int *>(bnb_realloc(ipd->colmap, sizeof(int) * static_cast<size_t>(cap)));
  if (p == nullptr) return 0;
  for (long i = ipd->colmap_size; i < cap; i++) p[i] = -1;
  ipd->colmap = p;
  ipd->colmap_size = static_cast<int>(cap);
  return 1;
}

int ipdata_count_ints(VXmodel *model) {
  if (model == nullptr || model->status != VXI_MODEL_LOADED) return -1;
  if (model->var_type == nullptr) return 0;
  int k = 0;
  for (int j = 0; j < model->n_vars; j++)
    if (model->var_type[j] != 'C') k++;
  return k;
}

int ipdata_is_x_int(const ipdata_t *ipd, const double *x, double *fracsum, int, double tol,
                    double reltol) {
  if (fracsum != nullptr) *fracsum = 0.0;
  bool bad = false;
  for (int k = 0; k < ipd->nint; k++) {
    const double v = x[ipd->intlist[k]];
    double d = distance(ipd, k, v, false);
    if (out_of_bounds(ipd, k, v, tol)) {
      d = 0.5;
      bad = true;
    }
    if (fractional(ipd, k, d, v, tol, reltol)) {
      if (fracsum == nullptr) return 0;
      *fracsum += d;
      bad = true;
    }
  }
  return bad ? 0 : 1;
}

int ipdata_is_x_int3(const ipdata_t *ipd, const double *x, int *nfrac_out, double tol,
                     double reltol) {
  int nfrac = 0;
  bool bad = false;
  for (int k = 0; k < ipd->nint; k++) {
    const double v = x[ipd->intlist[k]];
    double d = distance(ipd, k, v, false);
    if (out_of_bounds(ipd, k, v, tol)) {
      d = 0.5;
      bad = true;
    }
    if (fractional(ipd, k, d, v, tol, reltol)) nfrac++, bad = true;
  }
  if (nfrac_out != nullptr) *nfrac_out = nfrac;
  return bad ? 0 : 1;
}

int ipdata_numfrac_x(const ipdata_t *ipd, const double *x, double tol, double reltol) {
  int nfrac = 0;
  for (int k = 0; k < ipd->nint; k++) {
    const double v = x[ipd->intlist[k]];
    if (fractional(ipd, k, distance(ipd, k, v, false), v, tol, reltol)) nfrac++;
  }
  return nfrac;
}

int ipdata_is_x_int2(const ipdata_t *ipd, const double *x, double tol, double reltol) {
  return ipdata_numfrac_x(ipd, x, tol, reltol);
}

int ipdata_x_vio_list(const ipdata_t *ipd, const double *x, int *list, int *nweak,
                      int *nfixviol, int, double tol, double reltol) {
  if (nweak != nullptr) *nweak = 0;
  if (nfixviol != nullptr) *nfixviol = 0;
  if (ipd->nint < 1) return 0;
  const double wa = std::min(1e-4, 100 * tol), wr = std::min(1e-4, 100 * reltol);
  const double tiny = tiny_of(tol);
  int front = 0, back = ipd->nint - 1;
  for (int k = 0; k < ipd->nint; k++) {
    const int j = ipd->intlist[k];
    const double v = x[j];
    const double d = distance(ipd, k, v, true), rel = d / (std::fabs(v) + 1);
    if (ipd->int_lb[k] == ipd->int_ub[k]) {
      if (fractional(ipd, k, d, v, tol, reltol) && nfixviol != nullptr) (*nfixviol)++;
      continue;
    }
    const bool tight = tight_flag(ipd, k) && d > tiny;
    if (!(d > tol || rel > reltol)) {
      if (tight) list[front++] = j;
    } else if (d > wa && rel > wr) {
      list[front++] = j;
    } else if (tight) {
      list[front++] = j;
    } else {
      list[back--] = j;
    }
  }
  const int nb = ipd->nint - 1 - back;
  std::memmove(list + front, list + back + 1, sizeof(int) * static_cast<size_t>(nb));
  if (nweak != nullptr) *nweak = nb;
  return front + nb;
}

int ipdata_x_vio_list_basis(const ipdata_t *ipd, const int *cstat, const double *x, int *list,
                            int *nweak, int *nintbasic, double tol, double reltol,
                            int *nfixviol) {
  if (nweak != nullptr) *nweak = 0;
  if (nintbasic != nullptr) *nintbasic = 0;
  if (nfixviol != nullptr) *nfixviol = 0;
  if (ipd->nint < 1) return 0;
  const double bt = std::max({1e-5, reltol, tol});
  const double wa = std::min(1e-4, 100 * tol), wr = std::min(1e-4, 100 * reltol);
  const double tiny = tiny_of(tol);
  int front = 0, back = ipd->nint - 1;
  for (int k = 0; k < ipd->nint; k++) {
    const int j = ipd->intlist[k];
    if (cstat[j] < 0) continue;
    const double v = x[j];
    if (ipd->int_lb[k] == ipd->int_ub[k]) {
      if (std::fabs(v) <= 2147483646.0 &&
          fractional(ipd, k, distance(ipd, k, v, false), v, tol, reltol) && nfixviol != nullptr)
        (*nfixviol)++;
      continue;
    }
    const double l = ipd->int_lb[k], u = ipd->int_ub[k];
    double d;
    if (v < l - (std::fabs(l) + 1) * bt || v > u + (std::fabs(u) + 1) * bt)
      d = 0.5;
    else
      d = distance(ipd, k, v, true);
    const double rel = d / (std::fabs(v) + 1);
    const bool tight = tight_flag(ipd, k) && d > tiny;
    if (!(d > tol || rel > reltol)) {
      if (tight) list[front++] = j;
      else list[back--] = ~j;
    } else if ((d > wa && rel > wr) || tight) {
      list[front++] = j;
    } else {
      list[back--] = j;
    }
  }
  // Back area holds, from the end, weak columns and complemented integral
  // ones in list order; keep the weak ones first in reverse list order.
  std::vector<int> weak, integral;
  for (int p = ipd->nint - 1; p > back; p--) {
    if (list[p] >= 0) weak.push_back(list[p]);
    else integral.push_back(~list[p]);
  }
  std::reverse(weak.begin(), weak.end());
  std::reverse(integral.begin(), integral.end());
  int at = front;
  for (int j : weak) list[at++] = j;
  for (int j : integral) list[at++] = j;
  if (nweak != nullptr) *nweak = static_cast<int>(weak.size());
  if (nintbasic != nullptr) *nintbasic = static_cast<int>(integral.size());
  return front + static_cast<int>(weak.size());
}

void ipdata_vio_ints(const ipdata_t *ipd, const double *x, int *nout, int *cols, int *floors,
                     double *fracs, double tol, double reltol, int *nstrong) {
  const double ct = nstrong != nullptr ? 0.1 * tol : tol;
  const double cr = nstrong != nullptr ? 0.1 * reltol : reltol;
  if (nstrong != nullptr) *nstrong = 0;
  int cnt = 0;
  for (int k = 0; k < ipd->nint; k++) {
    const int j = ipd->intlist[k];
    const double v = x[j];
    const double d = distance(ipd, k, v, false);
    const double f = std::fabs(v) > 2147483646.0 ? 0.0 : v - std::trunc(v);
    if (!fractional(ipd, k, d, v, ct, cr)) continue;
    cols[cnt] = j;
    if (v < ipd->int_lb[k]) {
      floors[cnt] = ipd->int_lb[k], fracs[cnt] = std::fabs(f);
    } else if (v > ipd->int_ub[k]) {
      floors[cnt] = ipd->int_ub[k] - 1, fracs[cnt] = std::fabs(f);
    } else {
      floors[cnt] = static_cast<int>(std::trunc(v)), fracs[cnt] = f;
    }
    cnt++;
    if (nstrong != nullptr) {
      const double rel = d / (std::fabs(v) + 1);
      if ((d > tol && rel > reltol) || (tight_flag(ipd, k) && d > tiny_of(tol))) (*nstrong)++;
    }
  }
  *nout = cnt;
}

void ipdata_compute_fracs(const ipdata_t *ipd, const double *x, int *n, int *cols, int *floors,
                          double *fracs, int at_bounds_only) {
  int kept = 0;
  for (int i = 0; i < *n; i++) {
    const int j = cols[i];
    const int k = ipd->colmap[j];
    const double v = x[j];
    const double f = v - std::trunc(v);
    int fl;
    double fr;
    bool keep = true;
    if (v == ipd->int_ub[k]) {
      fl = ipd->int_ub[k] - 1, fr = 0.001;
    } else if (v == ipd->int_lb[k]) {
      fl = ipd->int_lb[k], fr = 0.999;
    } else {
      if (v < ipd->int_lb[k]) fl = ipd->int_lb[k], fr = std::max(std::fabs(f), 1e-5);
      else if (v > ipd->int_ub[k]) fl = ipd->int_ub[k] - 1, fr = std::max(std::fabs(f), 1e-5);
      else fl = static_cast<int>(std::trunc(v)), fr = f;
      keep = !at_bounds_only;
    }
    if (!keep) continue;
    cols[kept] = j, floors[kept] = fl, fracs[kept] = fr;
    kept++;
  }
  *n = kept;
}
