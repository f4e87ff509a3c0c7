// Basis files and the derived-model MPS writers.
#include "clib/io/basis_write.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/io/mps_line.h"
#include "clib/io/mps_write.h"
#include "clib/io/text_model_data.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/lu_interface.h"

namespace {

// Name of column j (kind 0) or row i (kind 1) when the model holds one.
bool stored_name(const VXmodel *m, int kind, int idx, std::string &out) {
  const char *buf = kind == 0 ? m->var_names : m->con_names;
  const int *pos = kind == 0 ? m->var_name_pos : m->con_name_pos;
  const int count = kind == 0 ? m->n_vars : m->n_cons;
  if (buf == nullptr || pos == nullptr || idx < 0 || idx >= count) return false;
  out = buf + pos[idx];
  return true;
}

const char *status_word(int s) {
  if (s >= 0) return "VX_BASTYPE_BAS ";
  switch (s) {
    case -1: return "VX_BASTYPE_ATLO";
    case -2: return "VX_BASTYPE_ATUP";
    case -3: return "VX_BASTYPE_FNUL";
    case -4: return "VX_BASTYPE_SBAS";
    default: return "VX_BASTYPE_UNKN";
  }
}

// Checks shared by the text and matrix forms.
int linear_basis_guard(pVXmodel m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->sol == nullptr || m->sol->cstatus == nullptr || m->sol->rstatus == nullptr)
    return VXERR_INFO_NOT_AVAILABLE;
  int n = 0, k = 0, probe[3];
  if (VXgetDimensions(m, &n, &k, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr) != 0 ||
      VXgetInfo(m, VX_IINFO_NUM_CONT, &probe[0]) != 0 ||
      VXgetInfo(m, VX_IINFO_NUM_BIN, &probe[1]) != 0 ||
      VXgetInfo(m, VX_IINFO_NUM_INT, &probe[2]) != 0)
    return VXERR_INTERNAL_ERROR;
  if (m->n_qc_nnz > 0 || m->cone_nnz > 0 || m->nlp_nonz > 0) return VXERR_INTERNAL_ERROR;
  return 0;
}

std::string num12(double v) {
  char buf[64];
  const char *s = free_fmt(v, 12, buf);
  if (s == nullptr) {
    std::snprintf(buf, sizeof buf, "%.6g", v);
    s = buf;
  }
  return s;
}

}  // namespace

int VXIwriteBasTxtFile(pVXmodel m, const char *path) {
  int rc = linear_basis_guard(m);
  if (rc != 0) return rc;
  const int n = m->n_vars, nr = m->n_cons;
  size_t longest = 8;
  std::string name;
  for (int j = 0; j < n; j++)
    if (stored_name(m, 0, j, name)) longest = std::max(longest, name.size());
  for (int i = 0; i < nr; i++)
    if (stored_name(m, 1, i, name)) longest = std::max(longest, name.size());
  const int w = static_cast<int>(longest) + 5;
  char fmt[64];
  std::snprintf(fmt, sizeof fmt, "   -%ds", w);
  fmt[2] = '%';
  std::strcat(fmt, "    %22s\n");
  FILE *f = std::fopen(path, "w");
  if (f == nullptr) return VXERR_CANNOT_OPEN_FILE;
  char unnamed[32];
  for (int j = 0; j < n; j++) {
    if (!stored_name(m, 0, j, name)) {
      std::snprintf(unnamed, sizeof unnamed, "  C%-7d", j + 1);
      name = unnamed;
    }
    std::fprintf(f, fmt, name.c_str(), status_word(m->sol->cstatus[j]));
  }
  for (int i = 0; i < nr; i++) {
    if (!stored_name(m, 1, i, name)) {
      std::snprintf(unnamed, sizeof unnamed, "R%-7d", i + 2);
      name = unnamed;
    }
    std::fprintf(f, fmt, name.c_str(), status_word(m->sol->rstatus[i]));
  }
  return std::fclose(f) == 0 ? 0 : VXERR_CANNOT_OPEN_FILE;
}

int VXIwriteBasMtxFile(pVXmodel m, const char *path) {
  int rc = linear_basis_guard(m);
  if (rc != 0) return rc;
  const int n = m->n_vars, nr = m->n_cons;
  const int *cs = m->sol->cstatus, *rs = m->sol->rstatus;
  FILE *f = std::fopen(path, "w");
  if (f == nullptr) return VXERR_CANNOT_OPEN_FILE;
  long long count = 0;
  int nbasic = 0;
  for (int j = 0; j < n; j++)
    if (cs[j] >= 0) {
      count += m->a_len[j];
      nbasic++;
    }
  for (int i = 0; i < nr; i++)
    if (rs[i] >= 0) {
      count++;
      nbasic++;
    }
  std::fprintf(f, "%12d %12d %12lld\n", nr, nr, count);
  int col = 0;
  for (int j = 0; j < n; j++) {
    if (cs[j] < 0) continue;
    col++;
    for (int k = m->a_beg[j]; k < m->a_beg[j] + m->a_len[j]; k++)
      std::fprintf(f, "%12d %12d %26.16e\n", m->a_row[k] + 1, col, m->a_coef[k]);
  }
  for (int i = 0; i < nr; i++) {
    if (rs[i] < 0) continue;
    col++;
    std::fprintf(f, "%12d %12d %26.16e\n", i + 1, col, m->con_type[i] == 'L' ? 1.0 : -1.0);
  }
  if (std::fclose(f) != 0) return VXERR_CANNOT_OPEN_FILE;
  return nbasic != nr ? VXERR_BASIS_INVALID : 0;
}

int VXIwriteBasMPSFile(pVXmodel m, const char *path) {
  FILE *f = std::fopen(path, "w");
  if (f == nullptr) return VXERR_CANNOT_OPEN_FILE;
  const int n = m->n_vars, nr = m->n_cons;
  std::string name;
  std::fprintf(f, "NAME           %8s\n", m->title != nullptr && m->title[0] ? m->title : "NO_TITLE");
  std::fprintf(f, "ROWS\n");
  const char *obj = m->obj_name != nullptr && m->obj_name[0] ? m->obj_name : "OBJ";
  std::fprintf(f, " N  %8s\n", obj);
  std::vector<std::string> rows(static_cast<size_t>(nr));
  char buf[64];
  for (int i = 0; i < nr; i++) {
    const char t = m->con_type[i];
    if (t != 'E' && t != 'G' && t != 'L' && t != 'R') {
      std::fclose(f);
      return VXERR_BAD_MODEL;
    }
    if (!stored_name(m, 1, i, rows[i])) {
      std::snprintf(buf, sizeof buf, "R%07d", i);
      rows[i] = buf;
    }
    std::fprintf(f, " E  %8s\n", rows[i].c_str());
  }
  const sol_t *s = m->sol;
  if (s == nullptr || s->model_status == VX_STATUS_UNLOADED || (n > 0 && s->cstatus == nullptr) ||
      (nr > 0 && s->rstatus == nullptr)) {
    std::fclose(f);
    return VXERR_BAD_MODEL;
  }
  std::fprintf(f, "COLUMNS\n");
  std::vector<std::string> basic_cols;
  for (int j = 0; j < n; j++) {
    if (s->cstatus[j] < 0) continue;
    if (!stored_name(m, 0, j, name)) {
      std::snprintf(buf, sizeof buf, "%c%07d", vxi_vtype(m, j), j);
      name = buf;
    }
    basic_cols.push_back(name);
    const char *cn = name.c_str();
    const double c = m->obj_coef[j];
    const int beg = m->a_beg[j], len = m->a_len[j];
    if (c != 0) std::fprintf(f, "    %8s  %8s  %12s\n", cn, obj, num12(c).c_str());
    else if (len == 0) std::fprintf(f, "    %8s\n", cn);
    int k = 0;
    for (; k + 1 < len; k += 2)
      std::fprintf(f, "    %8s  %8s  %12s   %8s  %12s\n", cn, rows[m->a_row[beg + k]].c_str(),
                   num12(m->a_coef[beg + k]).c_str(), rows[m->a_row[beg + k + 1]].c_str(),
                   num12(m->a_coef[beg + k + 1]).c_str());
    if (k < len)
      std::fprintf(f, "    %8s  %8s  %12s\n", cn, rows[m->a_row[beg + k]].c_str(),
                   num12(m->a_coef[beg + k]).c_str());
  }
  for (int i = 0; i < nr; i++) {
    if (s->rstatus[i] < 0) continue;
    std::snprintf(buf, sizeof buf, "A%07d", i);
    basic_cols.push_back(buf);
    std::fprintf(f, "    %8s  %8s  %12s\n", buf, rows[i].c_str(), num12(1.0).c_str());
  }
  std::fprintf(f, "RHS\nBOUNDS\n");
  for (const std::string &c : basic_cols) std::fprintf(f, " FR BND1      %s\n", c.c_str());
  std::fprintf(f, "ENDATA\n");
  std::fflush(f);

  int prtfg = 0;
  VXgetModelIntParameter(m, VX_IPARAM_LP_PRTFG, &prtfg);
  if ((prtfg & 33554432) == 0) {
    std::fclose(f);
    return 0;
  }
  int core = 0;
  VXgetModelIntParameter(m, VX_IPARAM_LU_CORE, &core);
  char dump[1024];
  if (std::strlen(path) + 8 > sizeof dump) {
    std::fclose(f);
    return VXERR_CANNOT_OPEN_FILE;
  }
  vxi_strcpy_newext(dump, path, core == 4 ? ".slu" : core == 3 ? ".clu" : ".xlu");
  if (m->glp == nullptr) {
    int status = 0;
    VXgetInfo(m, VX_IINFO_MODEL_STATUS, &status);
    if (status != VX_STATUS_BASIC_OPTIMAL) {
      std::fclose(f);
      return VXERR_INFO_NOT_AVAILABLE;
    }
    VXlogmod(m, 1, "\nDBG| Warning: glp structure not available. Constructing optimal basis..\n");
    int prelevel = 0, decomp = 0, threads = 0;
    VXgetModelIntParameter(m, VX_IPARAM_LP_PRELEVEL, &prelevel);
    VXgetModelIntParameter(m, VX_IPARAM_DECOMPOSITION_TYPE, &decomp);
    VXgetModelIntParameter(m, VX_IPARAM_NUM_THREADS, &threads);
    VXsetModelIntParameter(m, VX_IPARAM_LP_PRELEVEL, 0);
    VXsetModelIntParameter(m, VX_IPARAM_DECOMPOSITION_TYPE, VX_LINK_BLOCKS_SELF);
    VXsetModelIntParameter(m, VX_IPARAM_NUM_THREADS, 1);
    VXoptimize(m, 0, nullptr);
    VXsetModelIntParameter(m, VX_IPARAM_LP_PRELEVEL, prelevel);
    VXsetModelIntParameter(m, VX_IPARAM_DECOMPOSITION_TYPE, decomp);
    VXsetModelIntParameter(m, VX_IPARAM_NUM_THREADS, threads);
    if (m->glp == nullptr) {
      std::fclose(f);
      return 0;
    }
  }
  VXI_lu_dump(m->glp, dump);
  std::fclose(f);
  return 0;
}

int VXwriteDualMPSFile(pVXmodel m, const char *path, int format, int sense) {
  if (m == nullptr || path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (vxi_getter_guard(m) != 0) return VXERR_INFO_NOT_AVAILABLE;
  int rc = 0;
  pVXmodel dual = VXcreateModel(m->env, &rc);
  if (dual == nullptr) return rc != 0 ? rc : VXERR_OUT_OF_MEMORY;
  rc = VXgetDualModel(m, dual);
  if (rc == 0 && sense != 1 && sense != -1) rc = VXERR_BAD_OBJECTIVE_SENSE;
  if (rc == 0 && sense == 1)
    for (int j = 0; j < dual->n_vars; j++) dual->obj_coef[j] = -dual->obj_coef[j];
  if (rc == 0) rc = VXwriteMPSFile(dual, path, format != 0 ? 1 : 0);
  VXdeleteModel(&dual);
  return rc;
}

int VXwriteReducedMPSFile(pVXmodel m, const char *path, int format) {
  if (m == nullptr || path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int rc = 0;
  pVXmodel red = VXcreatePrepModel(m, &rc);
  if (red == nullptr || rc != 0) {
    if (red != nullptr && m->prep_model != red) VXdeleteModel(&red);
    return rc != 0 ? rc : VXERR_INFO_NOT_AVAILABLE;
  }
  std::vector<char> name(std::strlen(path) + 8);
  vxi_strcpy_newext(name.data(), path, ".mps");
  VXlogmod(m, 1, "\nExporting reduced model as %s", name.data());
  if (VXwriteMPSFile(red, name.data(), format) != 0)
    VXlogmod(m, 1, "\nFailed to export reduced model in MPS format");
  vxi_strcpy_newext(name.data(), path, ".vtx");
  VXlogmod(m, 1, "\nExporting reduced model as %s", name.data());
  rc = VXwriteVARNOFile(red, name.data());
  if (rc != 0) VXlogmod(m, 1, "\nFailed to export reduced model in VARNO format");
  if (m->prep_model != red) VXdeleteModel(&red);
  return rc;
}
