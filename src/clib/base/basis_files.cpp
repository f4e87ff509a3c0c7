// Basis files (binary statuses and the three text forms), the priority
// file, the priorities of the infeasibility analysis and the task file name.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/io/basis_write.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/simplex_install.h"
#include "varno.h"

int VXreadBasis(pVXmodel m, const char *path, int format) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (format != 1 && format != -1) return VXERR_PARAMETER_OUT_OF_RANGE;
  if (path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  std::vector<int> cs, rs;
  try {
    cs.resize(static_cast<size_t>(std::max(m->n_vars, 1)));
    rs.resize(static_cast<size_t>(std::max(m->n_cons, 1)));
  } catch (...) {
    return VXERR_OUT_OF_MEMORY;
  }
  FILE *f = std::fopen(path, "rb");
  if (f == nullptr) return VXERR_CANNOT_OPEN_FILE;
  const size_t n = static_cast<size_t>(m->n_vars), r = static_cast<size_t>(m->n_cons);
  const bool whole = std::fread(cs.data(), sizeof(int), n, f) == n &&
                     std::fread(rs.data(), sizeof(int), r, f) == r;
  std::fclose(f);
  if (!whole) return VXERR_INTERNAL_ERROR;
  return VXloadBasis(m, cs.data(), rs.data());
}

int VXwriteBasis(pVXmodel m, const char *path, int format) {
  if (m == nullptr || path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  std::vector<int> cs, rs;
  try {
    cs.resize(static_cast<size_t>(std::max(m->n_vars, 1)));
    rs.resize(static_cast<size_t>(std::max(vxi_solution_rows(m), 1)));
  } catch (...) {
    return VXERR_OUT_OF_MEMORY;
  }
  int rc = VXgetBasis(m, cs.data(), rs.data());
  if (format < 0 && m->glp != nullptr) {
    // The simplex's final point goes into the solution record first.
    const int saved = m->cb_loc;
    m->cb_loc = 0;
    vxi_spx_install_sol(m->glp, m);
    rc = VXgetBasis(m, cs.data(), rs.data());
    m->cb_loc = saved;
  }
  if (rc != 0) return rc;
  switch (format < 0 ? -format : format) {
    case 1: {
      FILE *f = std::fopen(path, "wb");
      if (f == nullptr) return VXERR_CANNOT_OPEN_FILE;
      const size_t n = static_cast<size_t>(m->n_vars), r = static_cast<size_t>(m->n_cons);
      bool whole = std::fwrite(cs.data(), sizeof(int), n, f) == n &&
                   std::fwrite(rs.data(), sizeof(int), r, f) == r;
      whole = std::fclose(f) == 0 && whole;
      return whole ? 0 : VXERR_INTERNAL_ERROR;
    }
    case 2: return VXIwriteBasMPSFile(m, path);
    case 3: return VXIwriteBasTxtFile(m, path);
    case 4: return VXIwriteBasMtxFile(m, path);
    default: return VXERR_PARAMETER_OUT_OF_RANGE;
  }
}

int VXwriteVarPriorities(pVXmodel m, const char *path, int mode) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int n = 0, nr = 0, counts[3];
  if (VXgetDimensions(m, &n, &nr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr) != 0 ||
      VXgetInfo(m, VX_IINFO_NUM_CONT, &counts[0]) != 0 ||
      VXgetInfo(m, VX_IINFO_NUM_BIN, &counts[1]) != 0 ||
      VXgetInfo(m, VX_IINFO_NUM_INT, &counts[2]) != 0)
    return VXERR_INTERNAL_ERROR;
  if (path == nullptr || path[0] == '\0') path = "varno.pri";
  std::vector<int> pri;
  try {
    pri.resize(static_cast<size_t>(n));
  } catch (...) {
    return VXERR_OUT_OF_MEMORY;
  }
  if (m->var_pri != nullptr) {
    std::copy(m->var_pri, m->var_pri + n, pri.begin());
  } else {
    if (mode > 0) return VXERR_INFO_NOT_AVAILABLE;
    pVXrandGen rg = VXcreateRG(m->env, -1);
    if (rg == nullptr) return VXERR_OUT_OF_MEMORY;
    VXsetRGSeed(rg, 10007);
    if (mode == 0) {
      // Fisher-Yates shuffle of 1..n.
      for (int j = 0; j < n; j++) pri[j] = j + 1;
      for (int j = n - 1; j > 0; j--) std::swap(pri[j], pri[VXgetInt32RV(rg, 0, j)]);
    } else {
      for (int j = 0; j < n; j++) pri[j] = VXgetInt32RV(rg, 0, -mode);
    }
    VXdisposeRG(&rg);
  }
  size_t longest = 8;
  std::vector<std::string> names(static_cast<size_t>(n));
  std::vector<char> buf;
  for (int j = 0; j < n; j++) {
    if (m->var_names != nullptr && m->var_name_pos != nullptr) {
      names[j] = m->var_names + m->var_name_pos[j];
      longest = std::max(longest, names[j].size());
    } else {
      char t[32];
      std::snprintf(t, sizeof t, "  C%-7d", j + 1);
      names[j] = t;
    }
  }
  char fmt[64];
  std::snprintf(fmt, sizeof fmt, "   -%ds", static_cast<int>(longest) + 5);
  fmt[2] = '%';
  std::strcat(fmt, "    %12d\n");
  FILE *f = std::fopen(path, "w");
  if (f == nullptr) return VXERR_CANNOT_OPEN_FILE;
  for (int j = 0; j < n; j++) std::fprintf(f, fmt, names[j].c_str(), pri[j]);
  std::fclose(f);
  int level = 0;
  VXgetModelIntParameter(m, VX_IPARAM_LP_PRINTLEVEL, &level);
  VXlogmod(m, level, "\nExported variable priorities as '%s'", path);
  return 0;
}

int VXloadIISPriorities(pVXmodel m, int *rpri, int *cpri) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (cpri == nullptr) {
    std::free(m->iis_cpri);
    m->iis_cpri = nullptr;
    return 0;
  }
  if (rpri == nullptr) {
    std::free(m->iis_rpri);
    m->iis_rpri = nullptr;
    return 0;
  }
  const int ccap = std::max({m->n_vars_cap, m->n_vars, 1});
  const int rcap = std::max({m->n_cons_cap, m->n_cons, 1});
  int *c = m->iis_cpri, *r = m->iis_rpri;
  if (c == nullptr) c = static_cast<int *>(std::calloc(static_cast<size_t>(ccap), sizeof(int)));
  if (r == nullptr) r = static_cast<int *>(std::calloc(static_cast<size_t>(rcap), sizeof(int)));
  if (c != nullptr) m->iis_cpri = c;
  if (r != nullptr) m->iis_rpri = r;
  if (c == nullptr || r == nullptr) return VXERR_OUT_OF_MEMORY;
  std::memcpy(c, cpri, sizeof(int) * static_cast<size_t>(m->n_vars));
  std::memcpy(r, rpri, sizeof(int) * static_cast<size_t>(m->n_cons));
  return 0;
}

int VXsetTaskFile(pVXmodel m, const char *path) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (path == nullptr) {
    std::free(m->task_file);
    m->task_file = nullptr;
    return 0;
  }
  if (m->task_file == nullptr) {
    m->task_file = static_cast<char *>(std::calloc(1024, 1));
    if (m->task_file == nullptr) return VXERR_OUT_OF_MEMORY;
  }
  // Names of 1024 characters or more are cut to fit the buffer.
  std::snprintf(m->task_file, 1024, "%s", path);
  return 0;
}
