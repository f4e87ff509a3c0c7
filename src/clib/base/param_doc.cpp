// Parameter documentation, search and JSON: questions about the parameter
// catalogue (counts, macro names, descriptions, identifiers of current and
// outdated names, keyword search) and its renderings (AsciiDoc, JSON, C
// source, the tunable list).
#include "clib/base/param_doc.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/io/mps_line.h"
#include "varno.h"

const par_rename_t parrenamelist[] = {
    {"VX_IPARAM_NLP_MSW_MAXREF", "VX_IPARAM_NLP_MSW_POPSIZE"},
    {"VX_IPARAM_STOC_DEBUG_LEVEL", "VX_IPARAM_STOC_DEBUG_MASK"},
    {"VX_SPRINT_OUTPUT_FILE_DEFAULT", "VX_SPRINT_OUTPUT_FILE_FREE"},
    {"VX_IPARAM_SPLEX_SCALE", "VX_IPARAM_LP_SCALE"},
    {"VX_IPARAM_SPLEX_ITRLMT", "VX_IPARAM_LP_ITRLMT"},
    {"VX_IPARAM_MIP_USE_ENUM_HEU", "VX_IPARAM_MIP_ENUM_HEUMODE"},
    {"VX_IPARAM_SOLVER_USE_CONCURRENT_OPT", "VX_IPARAM_SOLVER_CONCURRENT_OPTMODE"},
    {"VX_IPARAM_GOP_USEBNDLIM", "VX_IPARAM_GOP_BNDLIM_MODE"},
    {"VXLOC_BANDB", "VXLOC_MIP"},
    {"VX_IPARAM_ITRLMT", "VX_IPARAM_SPLEX_ITRLMT"},
    {"VX_IPARAM_PRICING", "VX_IPARAM_SPLEX_PPRICING"},
    {"VX_IPARAM_SCALE", "VX_IPARAM_SPLEX_SCALE"},
    {"VX_IPARAM_TIMLMT", "VX_IPARAM_SOLVER_TIMLMT"},
    {"VX_DPARAM_CUTOFFVAL", "VX_DPARAM_SOLVER_CUTOFFVAL"},
    {"VX_IPARAM_RESTART", "VX_IPARAM_SOLVER_RESTART"},
    {"VX_DPARAM_FEASTOL", "VX_DPARAM_SOLVER_FEASTOL"},
    {"VX_IPARAM_IUSOL", "VX_IPARAM_SOLVER_IUSOL"},
    {"VX_IPARAM_MIPTIMLIM", "VX_IPARAM_MIP_TIMLIM"},
    {"VX_IPARAM_MIPAOPTTIMLIM", "VX_IPARAM_MIP_AOPTTIMLIM"},
    {"VX_IPARAM_MIPPRELEVEL", "VX_IPARAM_MIP_PRELEVEL"},
    {"VX_IPARAM_MIPNODESELRULE", "VX_IPARAM_MIP_NODESELRULE"},
    {"VX_DPARAM_MIPINTTOL", "VX_DPARAM_MIP_INTTOL"},
    {"VX_DPARAM_MIPRELINTTOL", "VX_DPARAM_MIP_RELINTTOL"},
    {"VX_DPARAM_MIP_OPTTOL", "VX_DPARAM_MIP_RELOPTTOL"},
    {"VX_DPARAM_MIPOPTTOL", "VX_DPARAM_MIP_OPTTOL"},
    {"VX_DPARAM_MIPPEROPTTOL", "VX_DPARAM_MIP_PEROPTTOL"},
    {"VX_IPARAM_MIPMAXCUTPASS", "VX_IPARAM_MIP_MAXCUTPASS_TOP"},
    {"VX_DPARAM_MIPADDCUTPER", "VX_DPARAM_MIP_ADDCUTPER"},
    {"VX_IPARAM_MIPCUTLEVEL", "VX_IPARAM_MIP_CUTLEVEL_TOP"},
    {"VX_IPARAM_MIPHEULEVEL", "VX_IPARAM_MIP_HEULEVEL"},
    {"VX_IPARAM_MIPPRINTLEVEL", "VX_IPARAM_MIP_PRINTLEVEL"},
    {"VX_IPARAM_MIPPREPRINTLEVEL", "VX_IPARAM_MIP_PREPRINTLEVEL"},
    {"VX_DPARAM_MIPCUTOFFOBJ", "VX_DPARAM_MIP_CUTOFFOBJ"},
    {"VX_IPARAM_MIPSTRONGBRANCHLEVEL", "VX_IPARAM_MIP_STRONGBRANCHLEVEL"},
    {"VX_IPARAM_MIPBRANCHDIR", "VX_IPARAM_MIP_BRANCHDIR"},
    {"VX_IPARAM_MIPTOPOPT", "VX_IPARAM_MIP_TOPOPT"},
    {"VX_IPARAM_MIPREOPT", "VX_IPARAM_MIP_REOPT"},
    {"VX_IPARAM_MIPSOLVERTYPE", "VX_IPARAM_MIP_SOLVERTYPE"},
    {"VX_IPARAM_MIPKEEPINMEM", "VX_IPARAM_MIP_KEEPINMEM"},
    {"VX_DPARAM_MIP_REDCOSTFIXING_CUTOFF", "VX_DPARAM_MIP_REDCOSTFIX_CUTOFF"},
    {"VX_IPARAM_NLPPRINTLEVEL", "VX_IPARAM_NLP_PRINTLEVEL"},
    {"VX_IPARAM_LPPRINTLEVEL", "VX_IPARAM_LP_PRINTLEVEL"},
    {"VX_IPARAM_NLPSOLVER", "VX_IPARAM_NLP_SOLVER"},
    {"VX_IPARAM_MODEL_CONVEX_FLAG", "VX_IPARAM_NLP_CONVEX"},
    {"VX_IPARAM_NLP_SOLVEASLP", "VX_IPARAM_NLP_SOLVE_AS_LP"},
    {"VX_DINFO_MIPBESTBOUND", "VX_DINFO_MIP_BESTBOUND"},
    {"VX_IINFO_MIPBRANCHCOUNT", "VX_IINFO_MIP_BRANCHCOUNT"},
    {"VX_IINFO_MIPSTATUS", "VX_IINFO_MIP_STATUS"},
    {"VX_IINFO_MIPNEWIPSOL", "VX_IINFO_MIP_NEWIPSOL"},
    {"VX_IINFO_MIPLPCOUNT", "VX_IINFO_MIP_LPCOUNT"},
    {"VX_IINFO_MIPACTIVENODES", "VX_IINFO_MIP_ACTIVENODES"},
    {"VX_IINFO_MIPLTYPE", "VX_IINFO_MIP_LTYPE"},
    {"VX_IINFO_MIPAOPTTIMETOSTOP", "VX_IINFO_MIP_AOPTTIMETOSTOP"},
    {"VX_DINFO_MIPOBJ", "VX_DINFO_MIP_OBJ"},
    {"VX_IPARAM_BARRIER_PROB_TO_SOLVE", "VX_IPARAM_PROB_TO_SOLVE"},
    {"VX_IINFO_STATUS", "VX_IINFO_PRIMAL_STATUS"},
    {"VX_GOPSOLSTAT_GLOBAL_OPTIMAL", "VX_STATUS_OPTIMAL"},
    {"VX_GOPSOLSTAT_LOCAL_OPTIMAL", "VX_STATUS_LOCAL_OPTIMAL"},
    {"VX_GOPSOLSTAT_INFEASIBLE", "VX_STATUS_INFEASIBLE"},
    {"VX_GOPSOLSTAT_TOPUNBOUNDED", "VX_STATUS_UNBOUNDED"},
    {"VX_GOPSOLSTAT_FEASIBLE", "VX_STATUS_FEASIBLE"},
    {"VX_GOPSOLSTAT_UNKNOWN", "VX_STATUS_UNKNOWN"},
    {"VX_GOPSOLSTAT_NUMERICAL_ERROR", "VX_STATUS_NUMERICAL_ERROR"},
    {"VX_IIS_NORM_NONE", "VX_IIS_NORM_FREE"},
    {"VX_IPARAM_STOC_SAMPLING_METHOD", "VX_IPARAM_STOC_VARCONTROL_METHOD"},
    {"VX_DPARAM_GOP_OPTTOL", "VX_DPARAM_GOP_RELOPTTOL"},
    {nullptr, nullptr},
};

namespace {

constexpr int kPrettySize = 8192;
constexpr int kClassEnv = 1024;
constexpr int kClassModel = 2048;

int static_count() { return VXI_parlist_count(); }

const par_list_t *static_by_id(int id) {
  int n = static_count();
  for (int i = 0; i < n; ++i)
    if (parlist[i].xxx_id == id) return &parlist[i];
  return nullptr;
}

const par_list_t *static_by_szid(const char *name) {
  int n = static_count();
  for (int i = 0; i < n; ++i)
    if (parlist[i].xxx_szid && strcasecmp(parlist[i].xxx_szid, name) == 0)
      return &parlist[i];
  return nullptr;
}

// Integer value of a descriptor's double, clamped to the int range.
int as_int(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int>(v);
}

bool empty(const char *text) { return text == nullptr || text[0] == '\0'; }

// A double as a JSON number ("%.17g"); JSON has no infinity or NaN, so
// those are written as null.
std::string json_number(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

struct Escaped {
  char *szid = nullptr, *name = nullptr, *help = nullptr;
  ~Escaped() {
    std::free(szid);
    std::free(name);
    std::free(help);
  }
  bool make(const par_list_t *item) {
    szid = json_escape(item->xxx_szid);
    name = json_escape(item->xxx_name);
    help = json_escape(item->xxx_help);
    return szid && name && help;
  }
};

int copy_out(const char *text, char *buffer) {
  if (text == nullptr) return VXERR_INVALID_PARAMID;
  if (buffer == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  std::memcpy(buffer, text, std::strlen(text) + 1);
  return 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Renderings

char *json_escape(const char *text) {
  if (text == nullptr) text = "";
  std::string out;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) {
    unsigned char c = *p;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 32) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  char *copy = static_cast<char *>(std::malloc(out.size() + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, out.c_str(), out.size() + 1);
  return copy;
}

char *gssitem_to_json(const par_list_t *item) {
  if (item == nullptr) return nullptr;
  Escaped e;
  if (!e.make(item)) return nullptr;
  size_t size = std::strlen(e.szid) + std::strlen(e.name) + std::strlen(e.help) + 512;
  char *out = static_cast<char *>(std::malloc(size));
  if (out == nullptr) return nullptr;
  std::snprintf(out, size,
                "{\"pos\":%d,\"id\":%d,\"szid\":\"%s\",\"name\":\"%s\",\"help\":\"%s\","
                "\"type\":%d,\"class\":%d,\"min\":%s,\"max\":%s,\"dfl\":%s,\"val\":%s,"
                "\"step\":%s}",
                item->xxx_pos, item->xxx_id, e.szid, e.name, e.help, item->xxx_type,
                item->xxx_class, json_number(item->xxx_min).c_str(),
                json_number(item->xxx_max).c_str(), json_number(item->xxx_dfl).c_str(),
                json_number(item->xxx_val).c_str(), json_number(item->xxx_step).c_str());
  return out;
}

const char *gssitem_to_json_pretty(const par_list_t *item) {
  // One buffer per thread, so renderings on several threads do not mix.
  static thread_local char buffer[kPrettySize];
  if (item == nullptr) return nullptr;
  Escaped e;
  if (!e.make(item)) return nullptr;
  std::snprintf(buffer, sizeof buffer,
                "{\n  \"pos\": %d,\n  \"id\": %d,\n  \"szid\": \"%s\",\n  \"name\": \"%s\",\n"
                "  \"help\": \"%s\",\n  \"type\": %d,\n  \"class\": %d,\n  \"min\": %s,\n"
                "  \"max\": %s,\n  \"dfl\": %s,\n  \"val\": %s,\n  \"step\": %s\n}",
                item->xxx_pos, item->xxx_id, e.szid, e.name, e.help, item->xxx_type,
                item->xxx_class, json_number(item->xxx_min).c_str(),
                json_number(item->xxx_max).c_str(), json_number(item->xxx_dfl).c_str(),
                json_number(item->xxx_val).c_str(), json_number(item->xxx_step).c_str());
  return buffer;
}

const char *VXI_GetJsonPar(par_list_t *list, int n, int id) {
  if (list == nullptr) return nullptr;
  int code = 0;
  par_list_t *item = gss_getitem_by_id(list, n, id, &code);
  if (item == nullptr || code != 0) return nullptr;
  return gssitem_to_json_pretty(item);
}

int VXI_PrintParSteps(const par_list_t *list, int n) {
  std::printf("\nTunable parameter set\n");
  for (int i = 0; list != nullptr && i < n; ++i) {
    const par_list_t &p = list[i];
    if (p.xxx_szid == nullptr) break;
    if (!(p.xxx_step >= 0)) continue;
    if (p.xxx_type == VX_INT_PARAMETER_TYPE)
      std::printf("\n%32s %15d [%15d, %15d] %15d", p.xxx_szid, as_int(p.xxx_dfl),
                  as_int(p.xxx_min), as_int(p.xxx_max),
                  as_int(p.xxx_step));
    else
      std::printf("\n%32s %15g [%15g, %15g] %15g", p.xxx_szid, p.xxx_dfl, p.xxx_min,
                  p.xxx_max, p.xxx_step);
    const int bits[6] = {1, 2, 4, 8192, kClassEnv, kClassModel};
    for (int b : bits) std::printf(" %d", (p.xxx_class & b) ? 1 : 0);
    std::printf(" (%d)", p.xxx_class);
  }
  std::fflush(stdout);
  return 0;
}

// ---------------------------------------------------------------------------
// Counts, texts and lookups

int VXgetParamCount(pVXenv env, int static_table) {
  if (env == nullptr) return 0;
  return static_table ? static_count() : env->num_pam_items;
}

const char *VXgetParamMacroNamePtr(pVXenv env, int id) {
  if (env == nullptr) return nullptr;
  const par_list_t *p = static_by_id(id);
  return p && !empty(p->xxx_szid) ? p->xxx_szid : nullptr;
}

const char *VXgetParamShortDescPtr(pVXenv env, int id) {
  if (env == nullptr || env->AllPamItems == nullptr) return nullptr;
  return VXI_GetNamePar(env->AllPamItems, env->num_pam_items, id);
}

const char *VXgetParamLongDescPtr(pVXenv env, int id) {
  if (env == nullptr || static_count() <= 0) return nullptr;
  if (id < 0) {
    if (id == INT32_MIN) return nullptr;
    return VXI_GetJsonPar(env->AllPamItems, env->num_pam_items, -id);
  }
  const par_list_t *p = static_by_id(id);
  return p && !empty(p->xxx_help) ? p->xxx_help : nullptr;
}

int VXgetParamMacroName(pVXenv env, int id, char *buffer) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return copy_out(VXgetParamMacroNamePtr(env, id), buffer);
}

int VXgetParamShortDesc(pVXenv env, int id, char *buffer) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return copy_out(VXgetParamShortDescPtr(env, id), buffer);
}

int VXgetParamLongDesc(pVXenv env, int id, char *buffer) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return copy_out(VXgetParamLongDescPtr(env, id), buffer);
}

int VXgetParamMacroID(pVXenv env, const char *name, int *type, int *id) {
  if (env == nullptr || name == nullptr || type == nullptr || id == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  const par_list_t *p = static_by_szid(name);
  if (p == nullptr) {
    // One renaming step only: a current name that is itself outdated does
    // not resolve further.
    const par_rename_t *r = parrenamelist;
    while (r->old_name && strcasecmp(r->old_name, name) != 0) ++r;
    if (r->old_name == nullptr) return VXERR_INVALID_PARAMID;
    p = static_by_szid(r->new_name);
  }
  if (p == nullptr || empty(p->xxx_szid)) return VXERR_INVALID_PARAMID;
  *type = p->xxx_type;
  *id = p->xxx_id;
  return 0;
}

int VXsearchParamHasKeyword(pVXenv env, const char *keyword, int *start, int *id) {
  if (env == nullptr || keyword == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int from = start && *start >= 0 ? *start : 0;
  if (id) *id = -1;
  long number = std::strtol(keyword, nullptr, 10);
  int n = static_count();
  if (from >= n) return VXERR_INDEX_OUT_OF_RANGE;
  for (int i = from; i < n; ++i) {
    const par_list_t &p = parlist[i];
    bool hit = number >= 1 ? p.xxx_id == number
                           : p.xxx_szid != nullptr && std::strstr(p.xxx_szid, keyword) != nullptr;
    if (hit) {
      if (id) *id = p.xxx_id;
      if (start) *start = i;
      return 0;
    }
  }
  if (start) *start = n;
  return 0;
}

int VXwriteParameterAsciiDoc(pVXenv env, const char *path) {
  if (env == nullptr || path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  FILE *f = std::fopen(path, "w");
  if (f == nullptr) return VXERR_CANNOT_OPEN_FILE;
  std::fputs("[cols=\"3*\", options=\"header\"] \n", f);
  std::fputs("|===\n", f);
  std::fputs("|Name |Available for| Description \n", f);
  int n = static_count();
  std::vector<const par_list_t *> order;
  for (int i = 0; i < n; ++i) order.push_back(&parlist[i]);
  std::stable_sort(order.begin(), order.end(),
                   [](const par_list_t *a, const par_list_t *b) { return a->xxx_id < b->xxx_id; });
  for (const par_list_t *p : order) {
    std::fprintf(f, "|%s\n", p->xxx_szid ? p->xxx_szid : "");
    bool in_env = (p->xxx_class & kClassEnv) != 0;
    bool in_model = (p->xxx_class & kClassModel) != 0;
    if (in_env && in_model)
      std::fprintf(f, "|%s\n", "Environment,Model");
    else if (in_env)
      std::fprintf(f, "|%s\n", "Environment");
    else if (in_model)
      std::fprintf(f, "|%s\n", "Model");
    std::fputs("|\n", f);
    // An empty description simply gives no lines.
    const char *help = empty(p->xxx_help) ? "" : p->xxx_help;
    const char *line = help;
    while (*line) {
      const char *end = std::strchr(line, '\n');
      size_t len = end ? static_cast<size_t>(end - line) : std::strlen(line);
      if (len > 0) {
        std::fwrite(line, 1, len, f);
        std::fputc('\n', f);
      }
      line += len + (end ? 1 : 0);
    }
    std::fputc('\n', f);
  }
  std::fputs("|===\n", f);
  std::fflush(f);
  int failed = std::ferror(f);
  if (std::fclose(f) != 0 || failed) return VXERR_CANNOT_OPEN_FILE;
  if (env->log_func) {
    std::string line = std::string("\nWritten parameters to ") + path + " in asciidoc format";
    std::vector<char> text(line.begin(), line.end());
    text.push_back('\0');
    env->log_func(env, text.data(), env->log_data);
  }
  return 0;
}

// ---------------------------------------------------------------------------
// C-source export

void vxi_export_stdpar_aux(FILE *file, const char *text, char *scratch, int flags) {
  (void)scratch;  // pieces are cut from the text itself, with no size limit
  if (file == nullptr) return;
  if (text == nullptr) text = "";
  const char *piece = text;
  for (;;) {
    const char *end = std::strchr(piece, '\n');
    size_t len = end ? static_cast<size_t>(end - piece) : std::strlen(piece);
    // Quotes and backslashes are escaped so that the literal stays valid C.
    std::string lit;
    for (size_t i = 0; i < len; ++i) {
      char c = piece[i];
      if (c == '"' || c == '\\') lit += '\\';
      lit += c;
    }
    if (end != nullptr || len > 0) {
      if (flags & 1)
        std::fprintf(file, "    \"%s\\n\"\n", lit.c_str());
      else
        std::fprintf(file, "    \"%s\"\n", lit.c_str());
    }
    if (end == nullptr) break;
    piece = end + 1;
    if (*piece == '\0') break;
  }
  std::fprintf(file, ", // %s\n", "xxx_help");
}

int vxi_export_stdpar_extension(pVXmodel model, const char *path, par_list_t *list,
                                int flags) {
  if (model == nullptr || path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  pVXenv env = model->env;
  if (env == nullptr || list == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  // A numeric path names no file: nothing is written.
  if (VXI_IsNumber(path) == 0) return 0;
  FILE *f = std::fopen(path, "w");
  if (f == nullptr) return VXERR_CANNOT_OPEN_FILE;
  int n = env->num_pam_items;
  std::fputs("static par_list_t parlist[]= {\n", f);
  for (int i = 0; i < n; ++i) {
    par_list_t &p = list[i];
    if (p.xxx_szid == nullptr) break;
    bool is_int = p.xxx_type == VX_INT_PARAMETER_TYPE;
    if (!is_int && p.xxx_type != VX_DOUBLE_PARAMETER_TYPE) continue;
    const par_list_t *st = static_by_id(p.xxx_id);
    int cls = p.xxx_class;
    double value = -1;
    int ival = 0;
    double dval = 0;
    bool env_ok = is_int ? VXgetEnvIntParameter(env, p.xxx_id, &ival) == 0
                         : VXgetEnvDouParameter(env, p.xxx_id, &dval) == 0;
    bool model_ok = false;
    if (env_ok) {
      value = is_int ? ival : dval;
    }
    int mival = 0;
    double mdval = 0;
    model_ok = is_int ? VXgetModelIntParameter(model, p.xxx_id, &mival) == 0
                      : VXgetModelDouParameter(model, p.xxx_id, &mdval) == 0;
    if (!env_ok && model_ok) value = is_int ? mival : mdval;
    if (env_ok) cls |= kClassEnv;
    if (model_ok) cls |= kClassModel;

    std::fputs("  {\n", f);
    std::fprintf(f, "    %d,// %s \n", 0, "xxx_pos");
    std::fprintf(f, "    %s,// %s \n", p.xxx_szid, "xxx_id");
    std::fprintf(f, "    \"%s\",// %s \n", p.xxx_szid, "xxx_szid");
    std::fprintf(f, "    \"%s\",// %s \n", st && st->xxx_name ? st->xxx_name : "", "xxx_name");
    vxi_export_stdpar_aux(f, p.xxx_help ? p.xxx_help : "N/A", nullptr, flags);
    std::fprintf(f, "    %s,// %s \n", is_int ? "VX_INT_PARAMETER_TYPE" : "VX_DOUBLE_PARAMETER_TYPE",
                 "xxx_type");
    std::fprintf(f,
                 "    %d,// %s 0:NotImplemented, 1:bitmask, 2:multiplicative-step, env:1024, "
                 "model:2048%s\n",
                 cls, "xxx_class", is_int ? " " : "");
    if (is_int) {
      int lo = as_int(p.xxx_min), hi = as_int(p.xxx_max);
      VXgetIntParameterRange(model, p.xxx_id, &lo, &hi);
      std::fprintf(f, "    %d,// %s \n", lo, "xxx_min");
      std::fprintf(f, "    %d,// %s \n", hi, "xxx_max");
      std::fprintf(f, "    %d,// %s \n", as_int(value), "xxx_dfl");
      std::fprintf(f, "    %d,// %s \n", as_int(value), "xxx_val");
      std::fprintf(f, "    %d,// %s \n", as_int(p.xxx_step), "xxx_step");
    } else {
      double lo = p.xxx_min, hi = p.xxx_max;
      VXgetDouParameterRange(model, p.xxx_id, &lo, &hi);
      std::fprintf(f, "    %g,// %s \n", lo, "xxx_min");
      std::fprintf(f, "    %g,// %s \n", hi, "xxx_max");
      std::fprintf(f, "    %g,// %s \n", value, "xxx_dfl");
      std::fprintf(f, "    %g,// %s \n", value, "xxx_val");
      std::fprintf(f, "    %g,// %s \n", p.xxx_step, "xxx_step");
    }
    std::fprintf(f, "    %s// %s \n", "NULL", "xxx_local");
    std::fputs("  },\n", f);
  }
  std::fprintf(f, "  { 0 } // total:%d\n", n);
  std::fputs("};\n", f);
  std::fclose(f);
  VXlogmod(model, 1, "\nExported %s", path);
  return 0;
}
