// Writer of the native text format.
#include "clib/io/vtx_write.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/io/text_model.h"
#include "varno.h"

namespace {

// "%+.16f" with the zeros after the decimal point removed (the point stays).
std::string num(double x) {
  char b[400];
  std::snprintf(b, sizeof b, "%+.16f", x);
  char *dot = std::strrchr(b, '.');
  if (dot) {
    size_t n = std::strlen(b);
    while (n > (size_t)(dot - b) + 1 && b[n - 1] == '0') b[--n] = '\0';
  }
  return b;
}

std::string clean(const std::string &s) {
  std::string t = s;
  for (char &c : t)
    if (vxi_isBadChar(c, VXI_VTX_STOPSET)) c = '_';
  return t;
}

// A column name the reader would take for a number or a keyword gets a
// leading underscore, so that it reads back as the same column.
std::string protect(const std::string &name) {
  if (name.empty()) return name;
  const unsigned char c0 = static_cast<unsigned char>(name[0]);
  if (std::isdigit(c0)) return "_" + name;
  std::string up(name);
  for (char &c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const struct {
    const char *word;
    size_t minlen;
  } kKeywords[] = {{"S.T.", 4}, {"ST.", 3},  {"ST", 2},       {"TITLE", 5}, {"MAXIMIZE", 3},
                   {"MINIMIZE", 3}, {"END", 3}, {"FREE", 4}, {"GIN", 3},     {"INTEGER", 3},
                   {"SUB", 3},  {"SLB", 3},  {"QCP", 3}};
  for (const auto &k : kKeywords) {
    const size_t n = std::strlen(k.word);
    if (up.size() >= k.minlen && up.size() <= n && up.compare(0, up.size(), k.word, up.size()) == 0)
      return "_" + name;
  }
  return name;
}

}  // namespace

int vxi_vtx_write_desc(FILE *f, const vxi_model_desc_t &d) {
  int m = d.num_rows(), n = d.num_cols();
  if (d.sense != 1 && d.sense != -1) return VXI_E_SENSE;
  auto col = [&](int j) {
    if (!d.col_names[j].empty()) return protect(clean(d.col_names[j]));
    char b[32];
    std::snprintf(b, sizeof b, "%c%07d", d.vtype(j), j);
    return std::string(b);
  };
  std::fprintf(f, d.sense == 1 ? "MINIMIZE\n" : "MAXIMIZE\n");
  for (int j = 0; j < n; ++j) std::fprintf(f, "   %s %s\n", num(d.obj[j]).c_str(), col(j).c_str());
  if (d.obj_const != 0) std::fprintf(f, "   %+.16f\n", d.obj_const);
  std::fprintf(f, "\nSUBJECT TO\n");
  // Row-wise view, columns ascending within each row.
  std::vector<int> rb(m + 1, 0), rc(d.num_nz());
  std::vector<double> rv(d.num_nz());
  for (int k = 0; k < d.num_nz(); ++k) rb[d.idx[k] + 1]++;
  for (int i = 0; i < m; ++i) rb[i + 1] += rb[i];
  std::vector<int> fill(rb.begin(), rb.end() - 1);
  for (int j = 0; j < n; ++j)
    for (int k = d.beg[j]; k < d.beg[j + 1]; ++k) {
      int p = fill[d.idx[k]]++;
      rc[p] = j;
      rv[p] = d.val[k];
    }
  for (int i = 0; i < m; ++i) {
    char t = d.row_type[i];
    char s = t == 'L' ? '<' : t == 'G' ? '>' : t == 'E' ? '=' : '~';
    const char *pre = s == '~' ? "!" : "";
    if (!d.row_names[i].empty())
      std::fprintf(f, "%s%s)", pre, clean(d.row_names[i]).c_str());
    else
      std::fprintf(f, "R%07d)", i);
    for (int k = rb[i]; k < rb[i + 1]; ++k)
      std::fprintf(f, "%s   %s %s\n", pre, num(rv[k]).c_str(), col(rc[k]).c_str());
    std::fprintf(f, "%s   %c %s \n", pre, s, num(d.rhs[i]).c_str());
  }
  std::fprintf(f, "\nEND\n");
  for (int j = 0; j < n; ++j) {
    double lo = d.lower[j], up = d.upper[j];
    std::string cn = col(j);
    if (lo <= -VXI_INF && up >= VXI_INF) {
      std::fprintf(f, "FREE %8s\n", cn.c_str());
      continue;
    }
    if (lo <= -VXI_INF) std::fprintf(f, "SLB   %8s %s\n", cn.c_str(), num(-1e30).c_str());
    else if (lo != 0) std::fprintf(f, "SLB   %8s %s\n", cn.c_str(), num(lo).c_str());
    if (up < VXI_INF) std::fprintf(f, "SUB   %s %s\n", cn.c_str(), num(up).c_str());
  }
  if (!d.col_type.empty()) {
    for (int j = 0; j < n; ++j) {
      char t = d.col_type[j];
      if (t == 'B' || (t == 'I' && d.lower[j] == 0 && d.upper[j] == 1))
        std::fprintf(f, "INT  %8s\n", col(j).c_str());
      else if (t == 'I')
        std::fprintf(f, "GIN  %8s\n", col(j).c_str());
    }
  }
  return 0;
}

int VXwriteVARNOFile(pVXmodel model, const char *path) {
  if (!model || !path) return VXI_E_NULL;
  if (model->status == 13) return VXI_E_NODATA;
  if (vxi_getter_guard(model)) return VXI_E_NOINFO;
  vxi_model_desc_t d;
  int rc = vxi_desc_from_model(model, d, model->use_namedata != 0);
  if (rc) return rc;
  if (d.sense != 1 && d.sense != -1) return VXI_E_SENSE;
  FILE *f = std::fopen(path, "w");
  if (!f) return VXI_E_OPEN;
  rc = vxi_vtx_write_desc(f, d);
  std::fclose(f);
  return rc;
}

int VXwriteDualVARNOFile(pVXmodel model, const char *path, int sense) {
  if (!model) return VXI_E_NULL;
  if (model->status == 13 || vxi_getter_guard(model)) return VXI_E_NOINFO;
  int rc = 0;
  pVXmodel dual = VXcreateModel(model->env, &rc);
  if (!dual) return rc ? rc : VXI_E_NOMEM;
  rc = VXgetDualModel(model, dual);
  if (!rc && sense != 1 && sense != -1) rc = VXI_E_SENSE;
  if (!rc && sense == 1 && dual->obj_coef)
    for (int j = 0; j < dual->n_vars; ++j) dual->obj_coef[j] = -dual->obj_coef[j];
  if (!rc) rc = VXwriteVARNOFile(dual, path);
  VXdeleteModel(&dual);
  return rc;
}
