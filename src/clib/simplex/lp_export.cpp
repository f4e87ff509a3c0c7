// Export of the internal LP and LP fingerprint.
#include "clib/simplex/lp_export.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/common/byte_hash.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/int_marks.h"
#include "varno.h"

namespace {

const double kEps52 = 2.220446049250313e-16;

// Row type of row i from its logical column; 0 for a ranged row.
char row_type(const glp_t *glp, int i) {
  int v = glp->n + i;
  double lo = glp->clb[v], up = glp->cub[v], inf = glp->bndinf;
  double coef = glp->col[v].len > 0 ? glp->col[v].val[0] : 1.0;
  if (up == 0 && lo == 0) return 'E';
  if (lo <= -inf && up >= inf) return 'N';
  if (up >= inf && lo == 0) return coef < 0 ? 'G' : 'L';
  return 0;
}

// Hands the record's basis to the model built from it: basic variables keep
// their positions; a fixed nonbasic column goes to the bound its reduced
// cost points at. Statuses the model cannot hold give an internal error.
int install_basis(const glp_t *glp, VXmodel *md, const char *types) {
  const int m = glp->m, n = glp->n;
  if (glp->cbas == nullptr) return 0;
  std::vector<int> cst(n + 1, 0), rst(m + 1, 0);
  for (int j = 0; j < n; j++) {
    int s = glp->cbas[j];
    if (s >= 0 || s == -3 || s == -2)
      cst[j] = s;
    else if (s == -4)
      cst[j] = (glp->rdc != nullptr && glp->rdc[j] < 0) ? -2 : -1;
    else
      cst[j] = -1;
  }
  for (int i = 0; i < m; i++) {
    int s = glp->cbas[n + i];
    if (s >= 0) {
      rst[i] = s;
      continue;
    }
    if ((s == -3 && types[i] != 'N' && glp->xstat > 5) ||
        (s == -2 && types[i] != 'E' && glp->xstat <= 5))
      return VXERR_INTERNAL_ERROR;
    rst[i] = -1;
  }
  return VXloadBasis(md, cst.data(), rst.data());
}

}  // namespace

void vxi_glp_basename(const glp_t *glp, const char *name, int number, char *out) {
  int sc = (glp->state & GLP_IS_SCALED) ? 1 : 0;
  const char *title = (glp->model != nullptr) ? glp->model->title : nullptr;
  if (number < 0) {
    if (name)
      std::snprintf(out, 255, "%s%06d_ow_stat%02d_sc%d", name, -number, glp->xstat, sc);
    else
      std::snprintf(out, 255, "glp%06d_ow_stat%02d_sc%d", -number, glp->xstat, sc);
    return;
  }
  if (name != nullptr || title == nullptr || title[0] == '\0') {
    if (name)
      std::snprintf(out, 255, "%s%06d_xx_i%g_stat%02d_sc%d", name, number, glp->iter, glp->xstat, sc);
    else
      std::snprintf(out, 255, "glp%06d_xx_i%g_stat%02d_sc%d", number, glp->iter, glp->xstat, sc);
    return;
  }
  char copy[255];
  std::snprintf(copy, sizeof copy, "%s", title);
  const char *sep = std::strrchr(copy, '\\');
  if (sep == nullptr) sep = std::strrchr(copy, '/');
  if (sep == nullptr) {
    std::snprintf(out, 255, "glp%06d_xx_i%g_stat%02d_sc%d", number, glp->iter, glp->xstat, sc);
    return;
  }
  char *dot = std::strrchr(copy, '.');
  if (dot != nullptr && dot > sep) *dot = '\0';
  std::snprintf(out, 255, "glp%06d_%s_i%g_stat%02d_sc%d", number, sep + 1, glp->iter, glp->xstat,
                sc);
}

VXmodel *glp2model(glp_t *glp, int *err) {
  int rc = 0;
  if (glp == nullptr || glp->model == nullptr) {
    if (err) *err = VXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  VXmodel *md = VXcreateModel(glp->model->env, &rc);
  if (md == nullptr) {
    if (err) *err = rc ? rc : VXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  const int m = glp->m, n = glp->n;
  std::vector<char> types(m + 1, '\0');
  for (int i = 0; i < m; i++) {
    types[i] = row_type(glp, i);
    if (types[i] == 0) {
      if (err) *err = VXERR_INTERNAL_ERROR;
      return md;
    }
  }
  std::vector<int> beg(n + 1, 0), rows;
  std::vector<double> vals;
  for (int j = 0; j < n; j++) {
    beg[j] = static_cast<int>(vals.size());
    for (int k = 0; k < glp->col[j].len; k++) {
      rows.push_back(glp->col[j].ind[k]);
      vals.push_back(glp->col[j].val[k]);
    }
  }
  beg[n] = static_cast<int>(vals.size());
  // Right-hand sides in the model's sign convention (the logical of a 'G'
  // row carries -1, so its activity minus the surplus equals the rhs).
  rc = VXloadLPData(md, m, n, glp->objsense == -1 ? -1 : 1, glp->objconst, glp->objv, glp->rhs,
                    types.data(), beg[n], beg.data(), nullptr, vals.data(), rows.data(), glp->clb,
                    glp->cub);
  if (rc == 0) rc = install_basis(glp, md, types.data());
  if (err) *err = rc;
  return md;
}

void fwrite_glp(glp_t *glp, const char *name, int number, int outputs) {
  char base[255], path[300];
  vxi_glp_basename(glp, name, number, base);
  int err = 0;
  VXmodel *md = glp2model(glp, &err);
  if (md == nullptr) return;
  if (err == 0) {
    std::snprintf(path, sizeof path, "%s.mps", base);
    VXwriteMPSFile(md, path, 0);
    VXlogmod(glp->model, glp->prtfg, "\n");
    VXlogmod(glp->model, glp->prtfg, "\n** Exported the model as %s", path);
    if (outputs & 1) {
      std::snprintf(path, sizeof path, "%s.vtx", base);
      if (VXwriteVARNOFile(md, path) == 0)
        VXlogmod(glp->model, glp->prtfg, "\n** Exported the model as %s", path);
    }
    VXlogmod(glp->model, glp->prtfg, "\n");
  }
  VXdeleteModel(&md);
}

int fwrite_glprow(glp_t *glp, const char *name, int number) {
  if (glp->col2 == nullptr) {
    VXlogmod(glp->model, 1, "\nGLP row structure is not ready.");
    return VXERR_ILLEGAL_NULL_POINTER;
  }
  char base[255], path[300];
  vxi_glp_basename(glp, name, number, base);
  std::snprintf(path, sizeof path, "%s_row.vtx", base);
  FILE *f = std::fopen(path, "w");
  if (f == nullptr) return VXERR_CANNOT_OPEN_FILE;
  if (glp->objsense == 1) {
    std::fprintf(f, "MINIMIZE\n");
  } else if (glp->objsense == -1) {
    std::fprintf(f, "MAXIMIZE\n");
  } else {
    std::fclose(f);
    return VXERR_BAD_OBJECTIVE_SENSE;
  }
  const int n = glp->n, m = glp->m;
  const double inf = glp->bndinf;
  char num[64], cname[32];
  for (int j = 0; j < n; j++) {
    if (glp->objv[j] == 0) continue;
    std::snprintf(num, sizeof num, "%+.16f", glp->objv[j]);
    std::snprintf(cname, sizeof cname, "C%07d", j);
    std::fprintf(f, "   %s %s\n", num, cname);
  }
  if (glp->objconst != 0) {
    std::snprintf(num, sizeof num, "%+.16f", glp->objconst);
    std::fprintf(f, "   %s\n", num);
  }
  std::fprintf(f, "\nSUBJECT TO\n");
  for (int i = 0; i < m; i++) {
    std::fprintf(f, "R%07d)", i);
    const spx_col_t &r = glp->col2[i];
    for (int k = 0; k < r.len; k++) {
      if (r.ind[k] >= n) continue;
      std::snprintf(num, sizeof num, "%+.16f", r.val[k]);
      std::snprintf(cname, sizeof cname, "C%07d", r.ind[k]);
      std::fprintf(f, "   %s %s\n", num, cname);
    }
    int v = n + i;
    double coef = glp->col[v].len > 0 ? glp->col[v].val[0] : 0.0;
    double lo = glp->clb[v], up = glp->cub[v];
    char sense;
    if (lo == 0 && up == 0)
      sense = '=';
    else if (std::fabs(coef - 1) <= kEps52 && up >= inf && lo == 0)
      sense = '<';
    else if (std::fabs(coef + 1) <= kEps52 && up >= inf && lo == 0)
      sense = '>';
    else {
      std::fclose(f);
      return VXERR_BAD_CONSTRAINT_TYPE;
    }
    std::snprintf(num, sizeof num, "%+.16f", glp->rhs[i]);
    std::fprintf(f, "   %c %s \n", sense, num);
  }
  std::fprintf(f, "\nEND\n");
  for (int j = 0; j < n; j++) {
    std::snprintf(cname, sizeof cname, "C%07d", j);
    double lo = glp->clb[j], up = glp->cub[j];
    auto sub = [&]() {
      if (up < 1e30) {
        std::snprintf(num, sizeof num, "%+.16f", up);
        std::fprintf(f, "SUB   %s %s\n", cname, num);
      }
    };
    if (lo <= -inf && up >= inf) {
      std::fprintf(f, "FREE %8s\n", cname);
    } else if (lo <= -inf) {
      std::snprintf(num, sizeof num, "%+.16f", -1e30);
      std::fprintf(f, "SLB   %8s %s\n", cname, num);
      sub();
    } else if (lo != 0) {
      std::snprintf(num, sizeof num, "%+.16f", lo);
      std::fprintf(f, "SLB   %8s %s\n", cname, num);
      sub();
    } else {
      sub();
    }
  }
  if (!(glp->state & GLP_IS_INT_MARKED)) vxi_mark_int(glp);
  for (int j = 0; j < n; j++) {
    if (!(glp->colflags[j] & (0x20 | 0x40))) continue;
    std::snprintf(cname, sizeof cname, "C%07d", j);
    if (glp->clb[j] == 0 && glp->cub[j] == 1)
      std::fprintf(f, "INT  %8s\n", cname);
    else
      std::fprintf(f, "GIN  %8s\n", cname);
  }
  std::fclose(f);
  return 0;
}

uint64_t vxi_lpdata_hash(const void *data, int kind) {
  if (data == nullptr) return 0;
  std::vector<uint64_t> h;
  auto add = [&](const void *p, size_t bytes) { h.push_back(vxi_hash64(p, bytes)); };
  if (kind == 1) {
    const VXmodel *md = static_cast<const VXmodel *>(data);
    const int m = md->n_cons, n = md->n_vars, nz = md->nonz;
    int lvl = 0;
    VXgetModelIntParameter(const_cast<VXmodel *>(md), VX_IPARAM_LP_PRINTLEVEL, &lvl);
    const bool show = lvl > 15;
    VXmodel *mm = const_cast<VXmodel *>(md);
    auto step = [&](const void *p, size_t bytes, const char *fmt) {
      add(p, p ? bytes : 0);
      if (show) VXlogmod(mm, 1, fmt, static_cast<unsigned long long>(h.back()));
    };
    step(md->obj_coef, sizeof(double) * n, "\nc : %llx,");
    step(md->rhs, sizeof(double) * m, "b : %llx,");
    step(md->lower, sizeof(double) * n, "l : %llx,");
    step(md->upper, sizeof(double) * n, "u : %llx,");
    if (md->ranges) step(md->ranges, sizeof(double) * m, "r: %llx,");
    step(md->a_coef, sizeof(double) * nz, "\nA : %llx,");
    step(md->a_beg, sizeof(int) * (n + 1), "kA: %llx,");
    step(md->a_row, sizeof(int) * nz, "iA: %llx,");
    step(md->con_type, static_cast<size_t>(m), "e : %llx,");
    step(&md->obj_const, sizeof(double), "O : %llx,");
  } else {
    const glp_t *g = static_cast<const glp_t *>(data);
    const int m = g->m, n = g->n, nt = n + m;
    add(g->objv, sizeof(double) * nt);
    add(g->rhs, sizeof(double) * m);
    if (g->rscal) add(g->rscal, sizeof(double) * m);
    if (g->cscal) add(g->cscal, sizeof(double) * n);
    add(g->clb0, sizeof(double) * nt);
    add(g->cub0, sizeof(double) * nt);
    uint32_t pc = 1031, pb = 19;
    uint64_t last = 0;
    for (int j = 0; j < n; j++) {
      last = vxi_hash64_u(g->col[j].val, sizeof(double) * g->col[j].len, &pc, &pb);
      last = vxi_hash64_u(g->col[j].ind, sizeof(int) * g->col[j].len, &pc, &pb);
    }
    h.push_back(last);
  }
  return vxi_hash64(h.data(), h.size() * sizeof(uint64_t));
}
