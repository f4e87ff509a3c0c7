// Vector norms and extrema.
#include "clib/simplex/vec_norms.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "clib/simplex/glp.h"

namespace {

enum kind_t { K_NONE, K_INT, K_DOUBLE };

kind_t kind_of(const char *type) {
  if (type == nullptr) return K_NONE;
  if (std::strcmp(type, "int") == 0) return K_INT;
  if (std::strcmp(type, "double") == 0) return K_DOUBLE;
  return K_NONE;
}

double at(const void *x, kind_t k, int i) {
  return k == K_INT ? static_cast<double>(static_cast<const int *>(x)[i])
                    : static_cast<const double *>(x)[i];
}

template <class F>
double fold(const void *x, int n, const char *type, double start, F f) {
  kind_t k = kind_of(type);
  double r = start;
  if (k == K_NONE || x == nullptr) return r;
  for (int i = 0; i < n; i++) r = f(r, at(x, k, i));
  return r;
}

double sumsq(const spvec_t *v, int n) {
  double s = 0.0;
  if (v->count < 0)
    for (int i = 0; i < n; i++) s += v->val[i] * v->val[i];
  else
    for (int k = 0; k < v->count; k++) s += v->val[k] * v->val[k];
  return s;
}

}  // namespace

double vec_normp(const void *x, int n, const char *type, double p) {
  double s = fold(x, n, type, 0.0, [p](double r, double v) { return r + std::pow(v, p); });
  return std::pow(s, 1.0 / p);
}

double vecmax(const void *x, int n, const char *type) {
  return fold(x, n, type, -1e50, [](double r, double v) { return v > r ? v : r; });
}

double vecmin(const void *x, int n, const char *type) {
  return fold(x, n, type, 1e50, [](double r, double v) { return v < r ? v : r; });
}

double vec_absmax(const void *x, int n, const char *type, int skipzero) {
  return fold(x, n, type, -1e50, [skipzero](double r, double v) {
    if (skipzero && !(v < 0 || v > 0)) return r;
    double a = std::fabs(v);
    return a > r ? a : r;
  });
}

double vec_absmin(const void *x, int n, const char *type, int skipzero) {
  return fold(x, n, type, 1e50, [skipzero](double r, double v) {
    if (skipzero && !(v < 0 || v > 0)) return r;
    double a = std::fabs(v);
    return a < r ? a : r;
  });
}

double vxi_spvec_norminf(const spvec_t *v, int n) {
  double r = 0.0;
  if (v->count < 0) {
    for (int i = 0; i < n; i++) r = std::fmax(r, std::fabs(v->val[i]));
  } else {
    for (int k = 0; k < v->count; k++) r = std::fmax(r, std::fabs(v->val[k]));
  }
  return r;
}

double vxi_spvec_norm2(const spvec_t *v, int n) { return std::sqrt(sumsq(v, n)); }

double dbg_svec_norm(const spvec_t *v, int n, const char *path, const char *mode) {
  FILE *f = nullptr;
  if (path != nullptr) f = std::fopen(path, mode ? mode : "w");
  double nrm = std::sqrt(sumsq(v, n));
  if (f != nullptr) {
    std::fprintf(f, "norm=%30.11f\n", nrm);
    std::fflush(f);
    std::fclose(f);
  } else {
    std::fflush(nullptr);
  }
  return nrm;
}

void dbg_addsp(glp_t *glp, spvec_t *y, const spx_col_t *a, double b) {
  if (y->count <= 0) {
    y->count = a->len;
    for (int k = 0; k < a->len; k++) {
      y->ind[k] = a->ind[k];
      y->val[k] = b * a->val[k];
    }
    return;
  }
  double *w = glp->dtmp;
  for (int k = 0; k < a->len; k++) w[a->ind[k]] = a->val[k];
  for (int k = 0; k < y->count; k++) {
    int i = y->ind[k];
    if (w[i] != 0.0) {
      y->val[k] += b * w[i];
      w[i] = 0.0;
    }
  }
  for (int k = 0; k < a->len; k++) {
    int i = a->ind[k];
    if (w[i] != 0.0) {
      y->ind[y->count] = i;
      y->val[y->count] = b * w[i];
      y->count++;
      w[i] = 0.0;
    }
  }
}
