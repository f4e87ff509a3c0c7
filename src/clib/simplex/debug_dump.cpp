// Debug file dumps of vectors and of the simplex work record.
#include "clib/simplex/debug_dump.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "clib/simplex/lu_interface.h"

namespace {

// Output stream of one dump.
struct Out {
  FILE *f = nullptr;
  bool owned = false;
  // Path given: open it in mode; no path: standard output.
  bool open_or_stdout(const char *path, const char *mode) {
    if (path == nullptr) {
      f = stdout;
      return true;
    }
    f = std::fopen(path, mode != nullptr ? mode : "w");
    owned = f != nullptr;
    return f != nullptr;
  }
  // Path required.
  bool open_required(const char *path, const char *mode) {
    if (path == nullptr) return false;
    return open_or_stdout(path, mode);
  }
  // The file only for mode "w" or "a"; standard output otherwise.
  bool open_wa(const char *path, const char *mode) {
    if (path != nullptr && mode != nullptr &&
        (std::strcmp(mode, "w") == 0 || std::strcmp(mode, "a") == 0))
      return open_or_stdout(path, mode);
    f = stdout;
    return true;
  }
  int finish() {
    if (f == nullptr) return 0;
    int rc = std::fflush(f);
    if (owned) rc = std::fclose(f);
    f = nullptr;
    return rc;
  }
};

void expand(const spx_svec_t *v, int n, std::vector<double> &out) {
  out.assign(n > 0 ? n : 0, 0.0);
  if (v == nullptr || v->val == nullptr || n <= 0) return;
  if (v->count < 0) {
    for (int i = 0; i < n; i++) out[i] = v->val[i];
  } else if (v->ind != nullptr) {
    for (int k = 0; k < v->count; k++)
      if (v->ind[k] >= 0 && v->ind[k] < n) out[v->ind[k]] = v->val[k];
  }
}

// Solves B x = r (dense, m values) with the record's factor; false on failure.
bool ftran(glp_t *glp, std::vector<double> &r) {
  const int m = glp->m;
  std::vector<int> ii(m + 1, 0), io(m + 1, 0);
  std::vector<double> vi(m + 1, 0.0), vo(m + 1, 0.0);
  spvec_t in{}, out{};
  in.count = -1;
  in.ind = ii.data();
  in.val = vi.data();
  out.count = -1;
  out.ind = io.data();
  out.val = vo.data();
  for (int i = 0; i < m; i++) vi[i] = r[i];
  if (VXI_lu_ftran(glp, &in, &out, 0) != 0) return false;
  expand(&out, m, r);
  return true;
}

void add_col(const glp_t *glp, int j, double s, std::vector<double> &r) {
  const spx_col_t &c = glp->col[j];
  for (int k = 0; k < c.len; k++) r[c.ind[k]] += s * c.val[k];
}

// Reduced cost of variable j. The record keeps the row duals in the
// entries of the logicals, so their reduced costs come from the column.
double rc_of(const glp_t *glp, int j) {
  if (j < glp->n) return glp->rdc[j];
  const spx_col_t &c = glp->col[j];
  double d = glp->objv != nullptr ? glp->objv[j] : 0.0;
  for (int k = 0; k < c.len; k++) d -= glp->rdc[j] * c.val[k];
  return d;
}

// Right-hand side of the phase-1 vector.
void phase1_rhs(const glp_t *glp, std::vector<double> &r) {
  const int nt = glp->n + glp->m;
  r.assign(glp->m, 0.0);
  for (int j = 0; j < nt; j++) {
    const int s = glp->cbas[j];
    const double d = rc_of(glp, j);
    if ((s == -1 || s == -3) && d < -glp->ceps) add_col(glp, j, 1.0, r);
    else if (s == -3 && d > glp->ceps) add_col(glp, j, -1.0, r);
  }
}

// Right-hand side of the basic values.
void basic_rhs(const glp_t *glp, std::vector<double> &r) {
  const int nt = glp->n + glp->m;
  r.assign(glp->rhs, glp->rhs + glp->m);
  for (int j = 0; j < nt; j++) {
    const int s = glp->cbas[j];
    double v;
    if (s == -1 || s == -4) v = glp->clb[j];
    else if (s == -2) v = glp->cub[j];
    else continue;
    if (v != 0.0) add_col(glp, j, -v, r);
  }
}

char rhsf_at(const glp_t *glp, int i) { return glp->rhsf != nullptr ? glp->rhsf[i] : ' '; }

void recomputed_lines(glp_t *glp, FILE *f, const std::vector<double> &comp,
                      const std::vector<double> &upd, bool p1) {
  double cum = 0.0;
  for (int i = 0; i < glp->m; i++) {
    const int j = glp->rbas[i];
    const double lo = p1 ? 0.0 : glp->clb[j], up = p1 ? 0.0 : glp->cub[j];
    const bool bad = p1 ? (comp[i] < -glp->reps || comp[i] > glp->reps)
                        : (comp[i] < lo - glp->reps || comp[i] > up + glp->reps);
    const double rn = glp->dnorm != nullptr ? glp->dnorm[i] : 0.0;
    std::fprintf(f, "%6g, %6d, %6d, %6c, %16.8e, %16.8e, %16.8e, %16.8e, %16.8e, %16.8e, %d",
                 glp->iter, i, j, rhsf_at(glp, i), rn, glp->clb[j], glp->cub[j], comp[i], upd[i],
                 comp[i] - upd[i], bad ? 0 : 1);
    cum += (comp[i] - upd[i]) * (comp[i] - upd[i]);
    std::fprintf(f, " CUMERR=%16.8e\n", cum);
  }
}

bool usable(const glp_t *glp) {
  return glp != nullptr && glp->m > 0 && glp->cbas != nullptr && glp->rbas != nullptr &&
         glp->col != nullptr && glp->clb != nullptr && glp->cub != nullptr;
}

}  // namespace

int fwrite_svec(const spx_svec_t *x, int n, const char *path, const char *mode) {
  Out o;
  if (!o.open_or_stdout(path, mode)) return EOF;
  std::vector<double> v;
  expand(x, n, v);
  std::fprintf(o.f, "\n");
  for (int i = 0; i < n; i++) std::fprintf(o.f, "%5d %20.11e\n", i, v[i]);
  std::fprintf(o.f, "\n");
  return o.finish();
}

int fwrite_svec2(const spx_svec_t *x, const spx_svec_t *y, int n, const char *path,
                 const char *mode) {
  Out o;
  if (!o.open_or_stdout(path, mode)) return EOF;
  std::vector<double> a, b;
  expand(x, n, a);
  expand(y, n, b);
  std::fprintf(o.f, "\n");
  for (int i = 0; i < n; i++) std::fprintf(o.f, "%5d %20.11e %20.11e\n", i, a[i], b[i]);
  std::fprintf(o.f, "\n");
  return o.finish();
}

void fwrite_fvec(const void *a, int n, const char *path, const char *mode, int kind) {
  if (a == nullptr) return;
  Out o;
  if (!o.open_or_stdout(path, mode)) return;
  std::fprintf(o.f, "\n");
  for (int i = 0; i < n; i++) {
    if (kind == 'e') std::fprintf(o.f, "%5d, %20.11e\n", i, static_cast<const double *>(a)[i]);
    else if (kind == 'd') std::fprintf(o.f, "%5d, %20d\n", i, static_cast<const int *>(a)[i]);
    else if (kind == 'c') std::fprintf(o.f, "%5d, %8c\n", i, static_cast<const char *>(a)[i]);
  }
  std::fprintf(o.f, "\n");
  o.finish();
}

void fwrite_dvec(const double *a, int n, const char *path, const char *mode) {
  fwrite_fvec(a, n, path, mode, 'e');
}
void fwrite_ivec(const int *a, int n, const char *path, const char *mode) {
  fwrite_fvec(a, n, path, mode, 'd');
}
void fwrite_cvec(const char *a, int n, const char *path, const char *mode) {
  fwrite_fvec(a, n, path, mode, 'c');
}

void fwrite_fmat(const void *a, int n, const char *path, const char *mode, int kind,
                 const char *fmt) {
  if (a == nullptr) return;
  Out o;
  if (!o.open_or_stdout(path, mode)) return;
  std::fprintf(o.f, "\n");
  for (int i = 0; i < n; i++) {
    if (i % 10 == 0) std::fprintf(o.f, "\n");
    if (kind == 'e')
      std::fprintf(o.f, fmt != nullptr ? fmt : "%9.2e ", static_cast<const double *>(a)[i]);
    else if (kind == 'd')
      std::fprintf(o.f, fmt != nullptr ? fmt : "%9d ", static_cast<const int *>(a)[i]);
    else if (kind == 'c')
      std::fprintf(o.f, fmt != nullptr ? fmt : "%9c ", static_cast<const char *>(a)[i]);
  }
  std::fprintf(o.f, "\n");
  o.finish();
}

void fwrite_dmat(const double *a, int n, const char *path, const char *mode, const char *fmt) {
  fwrite_fmat(a, n, path, mode, 'e', fmt);
}
void fwrite_imat(const int *a, int n, const char *path, const char *mode, const char *fmt) {
  fwrite_fmat(a, n, path, mode, 'd', fmt);
}
void fwrite_cmat(const char *a, int n, const char *path, const char *mode, const char *fmt) {
  fwrite_fmat(a, n, path, mode, 'c', fmt);
}

int fwrite_string(const char *text, const char *path, const char *mode) {
  Out o;
  if (!o.open_required(path, mode)) return EOF;
  if (text != nullptr) std::fputs(text, o.f);
  return o.finish();
}

void fwrite_tableau(glp_t *glp, const char *path, const char *mode) {
  if (!usable(glp) || glp->rdc == nullptr) return;
  Out o;
  if (!o.open_required(path, mode)) return;
  const int m = glp->m, nt = glp->n + glp->m;
  FILE *f = o.f;
  std::vector<double> xb(m), prow;
  if (glp->dphase == 1) expand(&glp->wvec[6], m, xb);
  else if (glp->rhs1 != nullptr) xb.assign(glp->rhs1, glp->rhs1 + m);
  expand(&glp->wvec[0], nt, prow);
  std::fprintf(f, "\nfwrite_tableau:");
  std::fprintf(f, "\n %s after iter=%g, out=%d(%d), in=%d, mrat=%f, phase=%d, pivnorm=%g\n",
               glp->pord ? "dsim" : "psim", glp->iter, glp->vleave, glp->pivi, glp->pivj,
               glp->mrat, glp->dphase, 0.0);
  auto header = [&](const char *label) { std::fprintf(f, "  , , ,      %13s", label); };
  header("  row_i:");
  for (int i = 0; i < m; i++) std::fprintf(f, ",%13d", i);
  std::fprintf(f, "\n");
  header(" rbas_i:");
  for (int i = 0; i < m; i++) std::fprintf(f, ",%13d", glp->rbas[i]);
  std::fprintf(f, "\n");
  header("   rhsf:");
  for (int i = 0; i < m; i++) std::fprintf(f, ",%13c", rhsf_at(glp, i));
  std::fprintf(f, "\n");
  header(" lb_i:");
  for (int i = 0; i < m; i++) std::fprintf(f, ",%13g", glp->clb[glp->rbas[i]]);
  std::fprintf(f, "\n");
  header(" xbar_i:");
  for (int i = 0; i < m; i++) std::fprintf(f, ",%13g", xb[i]);
  std::fprintf(f, "\n");
  header(" ub_i:");
  for (int i = 0; i < m; i++) std::fprintf(f, ",%13g", glp->cub[glp->rbas[i]]);
  std::fprintf(f, "\n");
  if (glp->dnorm != nullptr) {
    header("rnorm_i:");
    for (int i = 0; i < m; i++) std::fprintf(f, ",%13g", glp->dnorm[i]);
    std::fprintf(f, "\n");
  }
  std::fprintf(f, "%3s, %13s, %3s, %c", "itr", "rdc", "bas", 'd');
  for (int i = 0; i < m; i++) std::fprintf(f, ",%13s", "-------------");
  std::fprintf(f, "\n");
  const int saved = glp->xstat;
  glp->xstat = XSTAT_OPT;
  std::vector<double> col;
  for (int j = 0; j < nt; j++) {
    const int s = glp->cbas[j];
    const double d = rc_of(glp, j);
    char mark = ' ';
    if (d > glp->ceps && (s == -2 || s == -3)) mark = 'P';
    else if (d < -glp->ceps && (s == -1 || s == -3)) mark = 'M';
    std::fprintf(f, "%3d, %13g, %3d, %c", j, d, s, mark);
    col.assign(m, 0.0);
    add_col(glp, j, 1.0, col);
    if (!ftran(glp, col)) col.assign(m, 0.0);
    for (int i = 0; i < m; i++) std::fprintf(f, ",%13g", col[i]);
    std::fprintf(f, ",%13g\n", prow[j]);
  }
  glp->xstat = saved;
  o.finish();
}

int fwrite_rhs(glp_t *glp, const char *path, const char *mode) {
  if (!usable(glp) || glp->rhs == nullptr) return 0;
  Out o;
  if (!o.open_wa(path, mode)) return 0;
  const int m = glp->m;
  const bool p1 = glp->dphase == 1;
  std::vector<double> comp, upd(m, 0.0);
  if (p1) phase1_rhs(glp, comp);
  else basic_rhs(glp, comp);
  if (!ftran(glp, comp)) comp.assign(m, 0.0);
  if (p1) expand(&glp->wvec[6], m, upd);
  else if (glp->rhs1 != nullptr) upd.assign(glp->rhs1, glp->rhs1 + m);
  std::fprintf(o.f, "\nfwrite_rhs:");
  std::fprintf(o.f, "\n%6s, %6s, %6s, %6s, %16s, %16s, %16s, %16s, %16s, %16s, 0\n", "ITER", "ROW",
               "CBAS", "RHSF", "RNORM", "LOWER", "UPPER", "COMPUTED_RHS", "UPDATED_RHS", "DIFFER");
  recomputed_lines(glp, o.f, comp, upd, p1);
  o.finish();
  return 0;
}

void fwrite_rlist(glp_t *glp, const char *path, const char *mode) {
  if (!usable(glp) || glp->rdc == nullptr) return;
  Out o;
  if (!o.open_wa(path, mode)) return;
  const int m = glp->m;
  std::vector<double> comp, upd(m, 0.0);
  phase1_rhs(glp, comp);
  if (!ftran(glp, comp)) comp.assign(m, 0.0);
  expand(&glp->wvec[6], m, upd);
  std::fprintf(o.f, "\nfwrite_rlist:");
  std::fprintf(o.f, "\n\n%6s, %6s, %6s, %6s, %16s, %16s, %16s, %16s, %16s, %16s, 0\n", "ITER",
               "ROW", "CBAS", "RHSF", "RNORM", "LOWER", "UPPER", "COMPUTED_RLIST",
               "UPDATED_RLIST", "DIFFER");
  recomputed_lines(glp, o.f, comp, upd, true);
  o.finish();
}

int fwrite_rdc(glp_t *glp, const char *path, const char *mode) {
  if (!usable(glp) || glp->rdc == nullptr || glp->objv == nullptr) return 0;
  Out o;
  if (!o.open_or_stdout(path, mode)) return 0;
  FILE *f = o.f;
  const int nt = glp->n + glp->m;
  double t = glp->ceps;
  if (glp->oprfree & GLP_LPZ_OSCAL_CEPS) t *= glp->oscal;
  if (glp->npinf != 0) t *= glp->bigM;
  const double *shift = glp->pord ? glp->cycc : glp->shift;
  std::fprintf(f, "\nfwrite_rdc:");
  std::fprintf(f,
               "\n%6s, %6s, %6s, %16s, %16s, %16s, %6s, %16s, %16s, %16s, %16s, <ceps=%e>, "
               "CEPS=%e\n",
               "iter", "j", "i", "objv[j]", "shift[j]", "rdc[j]", "rhsf[i]", "clb[j]", "rhs1[i]",
               "cub[j]", "cycc[j]", glp->ceps, glp->bigM * glp->ceps);
  int nerr = 0, npinf = 0, ndinf = 0;
  double sumdinf = 0.0, truobj = 0.0, curobj = 0.0, pertsum = 0.0;
  for (int j = 0; j < nt; j++) {
    const double sh = shift != nullptr ? shift[j] : 0.0;
    const double d = rc_of(glp, j);
    const int s = glp->cbas[j];
    char st[3] = {sh != 0.0 ? '%' : '+', '0', 0};
    if (s < 0) {
      if (s == -1 && d < -t) st[1] = '1', ndinf++, sumdinf += -d;
      else if (s == -2 && (glp->dphase == 3 ? d < -t : d > t)) st[1] = '2', ndinf++, sumdinf += d;
      else if (s == -3 && std::fabs(d) > t) st[1] = '3', ndinf++, sumdinf += std::fabs(d);
      const double lo0 = glp->clb0 != nullptr ? glp->clb0[j] : glp->clb[j];
      const double up0 = glp->cub0 != nullptr ? glp->cub0[j] : glp->cub[j];
      if (s == -1 || s == -4) {
        truobj += glp->objv[j] * lo0;
        curobj += glp->pord ? (glp->objv[j] + sh) * glp->clb[j] : glp->clb[j];
      } else if (s == -2) {
        truobj += glp->objv[j] * up0;
        curobj += glp->pord ? (glp->objv[j] + sh) * glp->cub[j] : glp->cub[j];
      }
      std::fprintf(f,
                   "%6g, %6d, %6d, %16.8e, %16.8e, %16.8e, %6s, %16.8e, %16.8e, %16.8e, %16.8e, "
                   "nonbasic\n",
                   glp->iter, j, s, glp->objv[j], sh, d, st, glp->clb[j], 0.0, glp->cub[j],
                   glp->cycc != nullptr ? glp->cycc[j] : -9999.9);
    } else {
      const double xb = glp->rhs1 != nullptr && s < glp->m ? glp->rhs1[s] : 0.0;
      const char *tail = "basic";
      if (std::fabs(d) > t) {
        st[1] = rhsf_at(glp, s);
        tail = "ERROR";
        nerr++;
      } else if (xb - glp->cub[j] > glp->reps) {
        st[1] = 'A';
        npinf++;
      } else if (xb - glp->clb[j] < -glp->reps) {
        st[1] = 'B';
        npinf++;
      } else {
        st[1] = 'F';
      }
      truobj += glp->objv[j] * xb;
      curobj += glp->pord ? (glp->objv[j] + sh) * xb : xb;
      std::fprintf(f,
                   "%6g, %6d, %6d, %16.8e, %16.8e, %16.8e, %6s, %16.8e, %16.8e, %16.8e, %16.8e, "
                   "%s\n",
                   glp->iter, j, s, glp->objv[j], sh, d, st, glp->clb[j], xb, glp->cub[j],
                   glp->cycc != nullptr ? glp->cycc[j] : -9999.99, tail);
    }
    if (glp->perturb && glp->cycc != nullptr) pertsum += glp->cycc[j] * glp->cycc[j];
  }
  std::fprintf(f, "phase=%d, numerr=%d, numpinf=%d, numdinf=%d\n", glp->dphase, nerr, npinf,
               ndinf);
  std::fprintf(f, "sumdinf=%16.8e\n", sumdinf);
  std::fprintf(f, "truobj=%16.8e\n", truobj);
  std::fprintf(f, "curobj=%16.8e\n", curobj);
  std::fprintf(f, "cyccnorm=%16.8e (perturb=%d)\n", pertsum, glp->perturb);
  o.finish();
  return 0;
}
