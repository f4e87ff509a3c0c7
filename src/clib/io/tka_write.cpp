// Model-text writers: TESKA model text and the MPX algebraic format, over a
// row view of the column-wise matrix.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/io/text_model.h"
#include "varno.h"

void teskafyname(char *name) {
  for (char *p = name; *p; p++)
    if (vxi_isBadChar(static_cast<unsigned char>(*p), " \t\n\r+-<>=!.]")) *p = '_';
}

namespace {

struct text_view_t {
  pVXmodel m;
  bool col_names = false, row_names = false;
  std::vector<int> rcount, rbeg, rcol, rpos;  // row view
  double inf = 1e30;

  std::string col(int j) const {
    if (col_names && m->var_names[m->var_name_pos[j]] != '\0') {
      std::string s = m->var_names + m->var_name_pos[j];
      teskafyname(s.data());
      return s;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "C%07d", j);
    return buf;
  }
  std::string row(int i) const {
    if (row_names && m->con_names[m->con_name_pos[i]] != '\0') {
      std::string s = m->con_names + m->con_name_pos[i];
      teskafyname(s.data());
      return s;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "R%07d", i);
    return buf;
  }
  // Block of row i (-1 the objective), -1 when there is none.
  int qblock(int i) const {
    if (m->n_qc_nnz <= 0 || m->qc_row_idx == nullptr) return -1;
    for (int b = 0; b < m->n_qc_rows; b++)
      if (m->qc_row_idx[b] == i && m->qc_row_nnz[b] > 0) return b;
    return -1;
  }
  bool is_free(int j) const { return m->lower[j] <= -inf && m->upper[j] >= inf; }
  bool is_default(int j) const { return m->lower[j] == 0 && m->upper[j] == inf; }
  double lo(int j) const { return m->lower[j] < -1e20 ? -1e20 : m->lower[j]; }
  double up(int j) const { return m->upper[j] > 1e20 ? 1e20 : m->upper[j]; }
  // 0 continuous, 1 binary, 2 general integer.
  int kind(int j) const {
    if (m->var_type == nullptr) return 0;
    const char t = m->var_type[j];
    if (t == 'B' || (t == 'I' && m->lower[j] == 0 && m->upper[j] == 1)) return 1;
    return t == 'I' ? 2 : 0;
  }
};

// Checks, opens the file and builds the row view; *f stays NULL for a NULL
// path (nothing to write).
int open_text(pVXmodel m, const char *path, bool names, text_view_t *v, FILE **f) {
  *f = nullptr;
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (vxi_getter_guard(m) != 0) return VXERR_INFO_NOT_AVAILABLE;
  if (path == nullptr) return 0;
  *f = std::fopen(path, "w");
  if (*f == nullptr) return VXERR_CANNOT_OPEN_FILE;
  v->m = m;
  v->col_names = names && m->var_names != nullptr && m->var_name_pos != nullptr;
  v->row_names = names && m->con_names != nullptr && m->con_name_pos != nullptr;
  if (m->env != nullptr && m->env->infinity > 0) v->inf = m->env->infinity;
  const int nr = m->n_cons, n = m->n_vars;
  try {
    v->rcount.assign(static_cast<size_t>(nr) + 1, 0);
    v->rbeg.assign(static_cast<size_t>(nr) + 1, 0);
    v->rcol.resize(static_cast<size_t>(std::max(m->nonz, 1)));
    v->rpos.resize(static_cast<size_t>(std::max(m->nonz, 1)));
  } catch (...) {
    std::fclose(*f);
    *f = nullptr;
    return VXERR_OUT_OF_MEMORY;
  }
  for (int j = 0; j < n; j++)
    for (int k = m->a_beg[j]; k < m->a_beg[j] + m->a_len[j]; k++) v->rcount[m->a_row[k]]++;
  for (int i = 0; i < nr; i++) v->rbeg[i + 1] = v->rbeg[i] + v->rcount[i];
  std::vector<int> next(v->rbeg.begin(), v->rbeg.end() - 1);
  for (int j = 0; j < n; j++)
    for (int k = m->a_beg[j]; k < m->a_beg[j] + m->a_len[j]; k++) {
      const int p = next[m->a_row[k]]++;
      v->rcol[p] = j;
      v->rpos[p] = k;
    }
  return 0;
}

}  // namespace

int VXappendQMatrix(pVXmodel m, int block, int use_names, FILE *f, int, char sep) {
  text_view_t v;
  v.m = m;
  v.col_names = use_names && m->var_names != nullptr && m->var_name_pos != nullptr;
  std::fprintf(f, "   %+f%c%s\n", 0.5, sep, "(");
  const int beg = m->qc_row_beg[block], cnt = m->qc_row_nnz[block];
  for (int k = 0; k < cnt; k++) {
    const std::string a = v.col(m->qc_col1[beg + k]), b = v.col(m->qc_col2[beg + k]);
    const double c = a != b ? 2 * m->qc_coef[beg + k] : m->qc_coef[beg + k];
    std::fprintf(f, "   %+f%c%s%c%s\n", c, sep, a.c_str(), sep, b.c_str());
    if ((k + 1) % 5 == 0) std::fprintf(f, "\n");
  }
  std::fprintf(f, "  %s ", ")");
  return 0;
}

int vxi_writelp_tkafile(pVXmodel m, const char *path) {
  text_view_t v;
  FILE *f = nullptr;
  int rc = open_text(m, path, true, &v, &f);
  if (rc != 0 || f == nullptr) return rc;
  std::fprintf(f, "model:\n");
  if (m->obj_sense != 1 && m->obj_sense != -1) {
    std::fclose(f);
    return VXERR_BAD_OBJECTIVE_SENSE;
  }
  std::fprintf(f, m->obj_sense == 1 ? "[OBJ] min=\n" : "[OBJ] max=\n");
  for (int j = 0; j < m->n_vars; j++)
    if (!(m->obj_coef[j] == 0)) std::fprintf(f, "   %+f * %s\n", m->obj_coef[j], v.col(j).c_str());
  if (m->obj_const != 0) std::fprintf(f, "%+f\n", m->obj_const);
  int qb = v.qblock(-1);
  if (qb >= 0) VXappendQMatrix(m, qb, 1, f, 0, '*');
  std::fprintf(f, ";\n");
  for (int i = 0; i < m->n_cons; i++) {
    std::fprintf(f, "[%s]\n", v.row(i).c_str());
    qb = v.qblock(i);
    if (v.rcount[i] == 0 && qb < 0) std::fprintf(f, "   0");
    for (int p = v.rbeg[i]; p < v.rbeg[i + 1]; p++)
      std::fprintf(f, "   %+f * %s\n", m->a_coef[v.rpos[p]], v.col(v.rcol[p]).c_str());
    if (qb >= 0) VXappendQMatrix(m, qb, 1, f, 0, '*');
    const char t = m->con_type[i];
    const char rel = t == 'G' ? '>' : t == 'L' ? '<' : t == 'E' ? '=' : 0;
    if (rel == 0) {
      std::fclose(f);
      return VXERR_BAD_CONSTRAINT_TYPE;
    }
    std::fprintf(f, "   %c %f;\n", rel, m->rhs[i]);
  }
  for (int j = 0; j < m->n_vars; j++) {
    if (v.is_free(j)) std::fprintf(f, "@FREE (%8s);\n", v.col(j).c_str());
    else if (!v.is_default(j))
      std::fprintf(f, "@BND  (%f,%8s,%f);\n", v.lo(j), v.col(j).c_str(), v.up(j));
  }
  if (m->var_type != nullptr)
    for (int j = 0; j < m->n_vars; j++) {
      const int k = v.kind(j);
      if (k == 1) std::fprintf(f, "@BIN (%8s);\n", v.col(j).c_str());
      else if (k == 2) std::fprintf(f, "@GIN (%8s);\n", v.col(j).c_str());
    }
  std::fprintf(f, "\nend\n");
  std::fclose(f);
  return 0;
}

int VXwriteTESKAFile(pVXmodel m, const char *path) {
  if (m == nullptr || path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int ncodes = 0;
  if (VXgetInfo(m, VX_IINFO_NUM_INST_CODES, &ncodes) != 0) ncodes = 0;
  // Instruction-list models need the instruction-list writer, which this
  // library does not have yet.
  const int rc = ncodes != 0 ? VXERR_NOT_SUPPORTED : vxi_writelp_tkafile(m, path);
  if (rc == 0) VXlogmod(m, 1, "\nTESKA file written successfully: %s", path);
  return rc;
}

int VXwriteMPXFile(pVXmodel m, const char *path, int mode) {
  text_view_t v;
  FILE *f = nullptr;
  const bool names = m != nullptr && m->use_namedata != 0;
  int rc = open_text(m, path, names, &v, &f);
  if (rc != 0 || f == nullptr) return rc;
  if (mode == 0) mode = 1;
  const char sep = mode % 2 != 0 ? ' ' : '*';
  const bool labels = (mode & 4) == 0;
  if (m->obj_sense != 1 && m->obj_sense != -1) {
    std::fclose(f);
    return VXERR_BAD_OBJECTIVE_SENSE;
  }
  std::fprintf(f, m->obj_sense == 1 ? "min\n" : "max\n");
  if (labels)
    std::fprintf(f, "%s:", m->obj_name != nullptr && m->obj_name[0] ? m->obj_name : "obj");
  int counter = 1;
  bool first = true;
  auto term = [&](double c, const std::string &name) {
    std::fprintf(f, first ? "    %f%c%s" : "   %+f%c%s", c, sep, name.c_str());
    first = false;
    if (labels && ++counter % 5 == 0) {
      std::fprintf(f, "\n");
      counter = 0;
    }
  };
  for (int j = 0; j < m->n_vars; j++)
    if (m->obj_coef[j] != 0) term(m->obj_coef[j], v.col(j));
  if (m->obj_const != 0) std::fprintf(f, "%+f\n", m->obj_const);
  int qb = v.qblock(-1);
  if (qb >= 0) VXappendQMatrix(m, qb, names, f, 0, sep);
  std::fprintf(f, ";\ns.t.\n");
  for (int i = 0; i < m->n_cons; i++) {
    if (labels) std::fprintf(f, "%s:", v.row(i).c_str());
    qb = v.qblock(i);
    if (v.rcount[i] == 0 && qb < 0) std::fprintf(f, "   0");
    counter = 1;
    first = true;
    for (int p = v.rbeg[i]; p < v.rbeg[i + 1]; p++)
      term(m->a_coef[v.rpos[p]], v.col(v.rcol[p]));
    if (qb >= 0) VXappendQMatrix(m, qb, names, f, 0, sep);
    const char t = m->con_type[i];
    const char rel = t == 'G' ? '>' : t == 'L' ? '<' : t == 'E' ? ' ' : 0;
    if (rel == 0) {
      std::fclose(f);
      return VXERR_BAD_CONSTRAINT_TYPE;
    }
    std::fprintf(f, "   %c= %f;\n", rel, m->rhs[i]);
  }
  std::fprintf(f, "BOUNDS\n");
  for (int j = 0; j < m->n_vars; j++) {
    if (v.is_free(j)) std::fprintf(f, "-Inf <= %8s <= Inf;\n", v.col(j).c_str());
    else if (!v.is_default(j))
      std::fprintf(f, "%f <= %8s <= %f;\n", v.lo(j), v.col(j).c_str(), v.up(j));
  }
  if (m->var_type != nullptr) {
    for (int want = 2; want >= 1; want--) {
      bool any = false;
      for (int j = 0; j < m->n_vars; j++)
        if (v.kind(j) == want) {
          if (!any) std::fprintf(f, want == 2 ? "GENERAL\n" : "BINARY\n");
          any = true;
          std::fprintf(f, "%8s;\n", v.col(j).c_str());
        }
    }
  }
  std::fprintf(f, "\nEnd\n");
  std::fclose(f);
  return 0;
}
