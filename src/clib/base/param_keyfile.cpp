// Parameter key files: writing the parameters of a model or an environment
// as "NAME = value" lines with "!" comments and a CSV side file, and reading
// such files back into a model, an environment or a descriptor list.
#include "clib/base/param_keyfile.h"

#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bnb/bnb_pam.h"
#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/base/param_registry.h"
#include "clib/io/mps_line.h"
#include "clib/nlp/nlp_pam.h"
#include "clib/simplex/splex_pam.h"
#include "spex/sp_pam.h"
#include "varno/errors.h"

namespace {

constexpr double kEps = 2.220446049250313e-16;
constexpr int kLineMax = 256;  // 255 characters and the terminator
const char *const kBar =
    "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";

void write_banner(FILE *f, bool with_version) {
  std::fprintf(f, "%s\n!\n", kBar);
  if (with_version)
    std::fprintf(f,
                 "! This is the parameter file for use with VARNO API %d. Each line contains\n",
                 VX_VERSION_MAJOR * 100 + VX_VERSION_MINOR);
  else
    std::fprintf(f, "! This is the parameter file for use with VARNO API. Each line contains\n");
  std::fprintf(f,
               "! a parameter setting, where by default, all values are commented out with <!>\n"
               "! character. To enable a particular parameter setting, simply remove the <!>\n"
               "! character in front of it.\n"
               "!\n"
               "! You can use VXreadModelParameter() and/or VXreadEnvParameter() functions\n"
               "! to read parameter settings into your application.\n"
               "!\n"
               "! <runvarno.exe> driver program reads <varno.par> file.\n"
               "!\n"
               "%s\n",
               kBar);
  std::fflush(f);
}

// One parameter block of the key file: the long description as comment
// lines, the parameter line, two empty lines.
void write_block(FILE *f, const par_list_t *d, bool active, double value) {
  const char *help = d->xxx_help != nullptr ? d->xxx_help : "";
  while (*help != '\0') {
    const char *end = std::strchr(help, '\n');
    std::size_t len = end != nullptr ? static_cast<std::size_t>(end - help) : std::strlen(help);
    if (len > 0) std::fprintf(f, "!%.*s\n", static_cast<int>(len), help);
    help += len;
    if (*help == '\n') help++;
  }
  const char *mark = active ? "" : "!";
  if (d->xxx_type == VX_INT_PARAMETER_TYPE)
    std::fprintf(f, "%s%-42s = %d\n\n\n", mark, d->xxx_szid, static_cast<int>(value));
  else
    std::fprintf(f, "%s%-42s = %g\n\n\n", mark, d->xxx_szid, value);
}

void append_csv(std::string &names, std::string &values, const par_list_t *d, double value) {
  char buf[64];
  names += d->xxx_szid;
  names += ',';
  if (d->xxx_type == VX_INT_PARAMETER_TYPE)
    std::snprintf(buf, sizeof buf, "%d,", static_cast<int>(value));
  else
    std::snprintf(buf, sizeof buf, "%g,", value);
  values += buf;
}

int read_env_value(pVXenv env, const par_list_t *d, double *value);
int read_model_value(pVXmodel model, const par_list_t *d, double *value);

// The values a fresh environment and model start with, read through the
// same getters as the written values.
class InitialValues {
 public:
  InitialValues() {
    env_ = static_cast<pVXenv>(std::calloc(1, sizeof(VXenv)));
    if (env_ == nullptr) return;
    if (VXI_createEnvPamBlocks(env_) != 0 || VXI_setupEnvParList(env_) != 0) return;
    VXloadIPMPam(env_, env_->splex_pam);
    model_ = static_cast<pVXmodel>(std::calloc(1, sizeof(VXmodel)));
    if (model_ == nullptr) return;
    model_->env = env_;
    ok_ = VXI_createModelParams(model_) == 0;
  }
  ~InitialValues() {
    if (model_ != nullptr) VXI_freeModelParams(model_);
    std::free(model_);
    if (env_ != nullptr) VXI_freeEnvParams(env_);
    std::free(env_);
  }
  // The initial value of descriptor d at the given level.
  bool get(const par_list_t *d, bool model_level, double *value) const {
    if (!ok_) return false;
    int rc = model_level ? read_model_value(model_, d, value) : read_env_value(env_, d, value);
    return rc == 0;
  }

 private:
  pVXenv env_ = nullptr;
  pVXmodel model_ = nullptr;
  bool ok_ = false;
};

const InitialValues &initial_values() {
  static const InitialValues values;
  return values;
}

bool is_active(const par_list_t *d, double value, double dflt) {
  if (d->xxx_type == VX_INT_PARAMETER_TYPE) return static_cast<int>(value) != static_cast<int>(dflt);
  return std::fabs(value - dflt) > kEps && std::fabs(value) < 1e30;
}

bool differs(const par_list_t *d, double a, double b);

// A line is active when its value differs from the catalogue default, and
// also when it differs from the value a fresh block starts with, so that
// reading the file back into a fresh model restores every written setting.
bool line_active(const par_list_t *d, bool model_level, double value, double dflt) {
  if (is_active(d, value, dflt)) return true;
  double initial;
  if (!initial_values().get(d, model_level, &initial)) return false;
  return differs(d, value, initial);
}

bool differs(const par_list_t *d, double a, double b) {
  if (d->xxx_type == VX_INT_PARAMETER_TYPE) return static_cast<int>(a) != static_cast<int>(b);
  return std::fabs(a - b) > kEps && std::fabs(a) < 1e30;
}

// Catalogue default of a descriptor; a model-only descriptor (refused by the
// catalogue's class mark) takes the value itself as its default.
double catalogue_default(const par_list_t *d, double value) {
  int n = VXI_parlist_count();
  if (d->xxx_type == VX_INT_PARAMETER_TYPE) {
    int v;
    if (VXI_GetIntPar(parlist, n, d->xxx_id, &v) == 0) return v;
  } else {
    double v;
    if (VXI_GetDouPar(parlist, n, d->xxx_id, &v) == 0) return v;
  }
  return value;
}

int read_env_value(pVXenv env, const par_list_t *d, double *value) {
  int rc;
  if (d->xxx_type == VX_INT_PARAMETER_TYPE) {
    int v = 0;
    rc = VXgetEnvIntParameter(env, d->xxx_id, &v);
    *value = v;
  } else {
    rc = VXgetEnvDouParameter(env, d->xxx_id, value);
  }
  return rc;
}

int read_model_value(pVXmodel model, const par_list_t *d, double *value) {
  int rc;
  if (d->xxx_type == VX_INT_PARAMETER_TYPE) {
    int v = 0;
    rc = VXgetModelIntParameter(model, d->xxx_id, &v);
    *value = v;
  } else {
    rc = VXgetModelDouParameter(model, d->xxx_id, value);
  }
  return rc;
}

int write_csv(const std::string &path, const std::string &names, const std::string &values,
              bool keep_existing) {
  if (keep_existing) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return 0;
  }
  FILE *f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return VXERR_CANNOT_OPEN_FILE;
  std::fprintf(f, "%s\n%s\n", names.c_str(), values.c_str());
  std::fclose(f);
  return 0;
}

bool model_logs(pVXmodel model) { return model != nullptr && model->log_relay != nullptr; }

void model_error_text(pVXmodel model, int code) {
  char text[VX_MAX_ERRMSG_LENGTH + 1] = {0};
  if (VXgetErrorMessage(model->env, code, text) == 0) VXlogmod(model, 1, "%s", text);
}

void env_error_text(pVXenv env, int code) {
  char text[VX_MAX_ERRMSG_LENGTH + 1] = {0};
  if (VXgetErrorMessage(env, code, text) == 0) VXlogenv(env, 1, "%s", text);
}

// Skips the C white-space class.
const char *skip_space(const char *p) {
  while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) p++;
  return p;
}

// When line sets name ("name = value"), the start of the value text.
const char *match_key(const char *line, const char *name) {
  const char *p = skip_space(line);
  std::size_t n = std::strlen(name);
  if (n == 0 || std::strstr(line, name) != p) return nullptr;
  p += n;
  p = skip_space(p);
  if (*p != '=') return nullptr;
  p = skip_space(p + 1);
  return *p != '\0' ? p : nullptr;
}

int find_key(const char *path, const char *name, bool as_int, int *ival, double *dval) {
  FILE *f = std::fopen(path != nullptr ? path : "varno.par", "r");
  if (f == nullptr) return -2;
  char line[kLineMax];
  int result = -1;
  while (std::fgets(line, sizeof line, f) != nullptr) {
    const char *value = match_key(line, name);
    if (value == nullptr) continue;
    // A value text that does not convert is passed over like a non-matching
    // line, so that no unrelated number is set.
    if (as_int ? std::sscanf(value, "%d", ival) == 1 : std::sscanf(value, "%le", dval) == 1) {
      result = 1;
      break;
    }
  }
  std::fclose(f);
  return result;
}

}  // namespace

// ---------------------------------------------------------------- naming

std::string VXI_param_csv_name(const char *path) {
  std::string p = path != nullptr ? path : "";
  std::size_t slash = p.find_last_of('/');
  std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = p.find_last_of('.');
  if (dot != std::string::npos && dot >= base) p.erase(dot);
  return p + ".param.csv";
}

int load_int_keystring(const char *path, int *value, const char *name) {
  if (value == nullptr || name == nullptr) return -1;
  return find_key(path, name, true, value, nullptr);
}

int load_double_keystring(const char *path, double *value, const char *name) {
  if (value == nullptr || name == nullptr) return -1;
  return find_key(path, name, false, nullptr, value);
}

// ---------------------------------------------------------------- writers

int VXwriteModelParameter(pVXmodel model, const char *path) {
  if (model == nullptr || path == nullptr || model->env == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  pVXenv env = model->env;
  bool csv_only = VXI_IsNumber(path) == 0;
  std::string csv_name = VXI_param_csv_name(path);
  if (env->num_pam_items != env->pam_count) return VXERR_INTERNAL_ERROR;
  FILE *key = nullptr;
  if (!csv_only) {
    key = std::fopen(path, "w");
    if (key == nullptr) return VXERR_CANNOT_OPEN_FILE;
    write_banner(key, true);
  }
  VXI_parlist_prepare();
  std::string names, values;
  for (const par_list_t *d = parlist; d->xxx_szid != nullptr; d++) {
    if (d->xxx_id >= 990 && d->xxx_id <= 999) continue;
    double value = 0;
    bool from_env = false;
    if (read_model_value(model, d, &value) != 0) {
      if (read_env_value(env, d, &value) != 0) continue;
      from_env = true;
    }
    if (d->xxx_id == VX_DPARAM_MIP_CUTOFFOBJ && model->bnb_pam != nullptr)
      value = model->bnb_pam->mip_cutoffobj;
    double dflt = catalogue_default(d, value);
    bool active = !from_env && line_active(d, true, value, dflt);
    if (key != nullptr) write_block(key, d, active, value);
    append_csv(names, values, d, value);
  }
  int rc = 0;
  if (csv_only) {
    rc = write_csv(csv_name, names, values, /*keep_existing=*/true);
    if (rc == 0) VXlogmod(model, 1, "\nLogged model parameters to %s", csv_name.c_str());
  }
  if (key != nullptr) {
    std::fclose(key);
    VXlogmod(model, 1, "\nWritten model parameters to %s", path);
  }
  return rc;
}

int VXwriteEnvParameter(pVXenv env, const char *path) {
  if (env == nullptr || path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (env->num_pam_items != env->pam_count) return VXERR_INTERNAL_ERROR;
  FILE *key = std::fopen(path, "w");
  if (key == nullptr) return VXERR_CANNOT_OPEN_FILE;
  write_banner(key, false);
  VXI_parlist_prepare();
  std::string names, values;
  for (const par_list_t *d = parlist; d->xxx_szid != nullptr; d++) {
    if (d->xxx_id >= 990 && d->xxx_id <= 999) continue;
    double value = 0;
    if (read_env_value(env, d, &value) != 0) continue;
    if (d->xxx_id == VX_DPARAM_MIP_CUTOFFOBJ && env->bnb_pam != nullptr)
      value = env->bnb_pam->mip_cutoffobj;
    double dflt = catalogue_default(d, value);
    write_block(key, d, line_active(d, false, value, dflt), value);
    append_csv(names, values, d, value);
  }
  std::fclose(key);
  int rc = write_csv(VXI_param_csv_name(path), names, values, /*keep_existing=*/false);
  if (rc == 0) VXlogenv(env, 1, "\nWritten env parameters to %s", path);
  return rc;
}

int VXwriteModelParameter1(pVXmodel model, const char *path) {
  if (model == nullptr || path == nullptr || model->env == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  pVXenv env = model->env;
  if (env->num_pam_items != env->pam_count) return VXERR_INTERNAL_ERROR;
  bool csv_only = VXI_IsNumber(path) == 0;
  int rc = 0;
  pVXmodel fresh = VXcreateModel(env, &rc);
  if (fresh == nullptr) return rc != 0 ? rc : VXERR_OUT_OF_MEMORY;
  FILE *key = nullptr;
  if (!csv_only) {
    key = std::fopen(path, "w");
    if (key == nullptr) {
      VXdeleteModel(&fresh);
      return VXERR_CANNOT_OPEN_FILE;
    }
    write_banner(key, false);
  }
  VXI_parlist_prepare();
  std::string names, values;
  for (const par_list_t *d = parlist; d->xxx_szid != nullptr; d++) {
    double value = 0, dflt = 0;
    bool from_env = false;
    if (read_model_value(model, d, &value) != 0) {
      if (read_env_value(env, d, &value) != 0) continue;
      from_env = true;
    }
    if (d->xxx_id == VX_DPARAM_MIP_CUTOFFOBJ && model->bnb_pam != nullptr)
      value = model->bnb_pam->mip_cutoffobj;
    if (read_model_value(fresh, d, &dflt) != 0) dflt = value;
    bool active;
    if (d->xxx_type == VX_INT_PARAMETER_TYPE)
      active = static_cast<int>(value) != static_cast<int>(dflt);
    else
      active = std::fabs(value - dflt) > kEps;
    if (from_env) active = false;
    if (key != nullptr) {
      const char *mark = active ? "" : "!";
      if (d->xxx_type == VX_INT_PARAMETER_TYPE)
        std::fprintf(key, "%s%-42s = %d\n", mark, d->xxx_szid, static_cast<int>(value));
      else
        std::fprintf(key, "%s%-42s = %g\n", mark, d->xxx_szid, value);
    }
    append_csv(names, values, d, value);
  }
  if (key != nullptr) VXI_WritePar(model->AllPamItems, key);
  VXdeleteModel(&fresh);
  std::string csv = VXI_param_csv_name(path);
  csv.erase(csv.size() - std::strlen(".param.csv"));
  rc = write_csv(csv + "param.csv", names, values, /*keep_existing=*/false);
  if (key != nullptr) {
    std::fclose(key);
    VXlogmod(model, 1, "\nWritten model parameters to %s", path);
  }
  return rc;
}

// ---------------------------------------------------------------- readers

int VXloadModelParameter(pVXmodel model, const char *path, int count, VXparItem *list) {
  if (model == nullptr || path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  bool logs = model_logs(model);
  if (logs) VXlogmod(model, 1, "\nReading model parameters from %s", path);
  if (count < 1) return 0;
  if (list == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int result = 0, echoed = 0;
  for (int i = 0; i < count && list[i].xxx_szid != nullptr; i++) {
    const par_list_t *d = &list[i];
    if (d->xxx_type != VX_INT_PARAMETER_TYPE && d->xxx_type != VX_DOUBLE_PARAMETER_TYPE)
      return VXERR_INDEX_OUT_OF_RANGE;
    int ival = 0;
    double dval = 0;
    bool is_int = d->xxx_type == VX_INT_PARAMETER_TYPE;
    int found = is_int ? load_int_keystring(path, &ival, d->xxx_szid)
                       : load_double_keystring(path, &dval, d->xxx_szid);
    if (found == -2) return VXERR_CANNOT_OPEN_FILE;
    if (found != 1) continue;
    int rc = is_int ? VXsetModelIntParameter(model, d->xxx_id, ival)
                    : VXsetModelDouParameter(model, d->xxx_id, dval);
    result = rc;
    if (!logs) continue;
    if (rc != 0 && rc != VXERR_UNABLE_TO_SET_PARAM) {
      if (is_int)
        VXlogmod(model, 1, "\n*** Warning: Model failed to set %s to %d\n", d->xxx_szid, ival);
      else
        VXlogmod(model, 1, "\n*** Warning: Model failed to set %s to %g\n", d->xxx_szid, dval);
      model_error_text(model, rc);
    } else if (d->xxx_name != nullptr) {
      if (is_int) {
        result = VXgetModelIntParameter(model, d->xxx_id, &ival);
        VXlogmod(model, 1, "\n%s: %d", d->xxx_name, ival);
      } else {
        result = VXgetModelDouParameter(model, d->xxx_id, &dval);
        VXlogmod(model, 1, "\n%s: %2.1e", d->xxx_name, dval);
      }
      echoed++;
    }
  }
  if (echoed > 0) VXlogmod(model, 1, "\n\n");
  return result;
}

int VXloadEnvParameter(pVXenv env, const char *path, int count, VXparItem *list) {
  if (env == nullptr || path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  VXlogenv(env, 1, "\nReading environment parameters from %s\n", path);
  if (count < 1) return 0;
  if (list == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int result = 0, echoed = 0;
  for (int i = 0; i < count && list[i].xxx_szid != nullptr; i++) {
    const par_list_t *d = &list[i];
    if (d->xxx_type != VX_INT_PARAMETER_TYPE && d->xxx_type != VX_DOUBLE_PARAMETER_TYPE)
      return VXERR_INDEX_OUT_OF_RANGE;
    int ival = 0;
    double dval = 0;
    bool is_int = d->xxx_type == VX_INT_PARAMETER_TYPE;
    int found = is_int ? load_int_keystring(path, &ival, d->xxx_szid)
                       : load_double_keystring(path, &dval, d->xxx_szid);
    if (found == -2) return VXERR_CANNOT_OPEN_FILE;
    if (found != 1) continue;
    int rc = is_int ? VXsetEnvIntParameter(env, d->xxx_id, ival)
                    : VXsetEnvDouParameter(env, d->xxx_id, dval);
    result = rc;
    if (rc != 0) {
      if (is_int)
        VXlogenv(env, 1, "*** Warning: Env failed to set %s to %d\n", d->xxx_szid, ival);
      else
        VXlogenv(env, 1, "*** Warning: Env failed to set %s to %g\n", d->xxx_szid, dval);
      env_error_text(env, rc);
    }
    if (d->xxx_name == nullptr) continue;
    int rb = is_int ? VXgetEnvIntParameter(env, d->xxx_id, &ival)
                    : VXgetEnvDouParameter(env, d->xxx_id, &dval);
    result = rb;
    echoed++;
    if (d->xxx_id == VX_DPARAM_MIP_CUTOFFOBJ) continue;
    if (rb != 0)
      VXlogenv(env, 1, "\n%s: error=%u", d->xxx_name, static_cast<unsigned>(rb));
    else if (is_int)
      VXlogenv(env, 1, "\n%s: %d", d->xxx_name, ival);
    else
      VXlogenv(env, 1, "\n%s: %2.1e", d->xxx_name, dval);
  }
  if (echoed > 0) VXlogenv(env, 1, "\n\n");
  return result;
}

int VXreadModelParameter(pVXmodel model, const char *path) {
  if (model == nullptr || path == nullptr || model->env == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  VXI_parlist_prepare();
  int rc = VXloadModelParameter(model, path, model->env->num_pam_items, parlist);
  if (rc != 0) {
    int level = 0;
    if (model->splex_pam != nullptr && model->splex_pam->printlevel > level)
      level = model->splex_pam->printlevel;
    if (model->bnb_pam != nullptr && model->bnb_pam->mip_printlevel > level)
      level = model->bnb_pam->mip_printlevel;
    if (model->nlp_pam != nullptr && model->nlp_pam->nlp_printlevel > level)
      level = model->nlp_pam->nlp_printlevel;
    char text[VX_MAX_ERRMSG_LENGTH + 1] = {0};
    VXgetErrorMessage(model->env, rc, text);
    VXlogmod(model, level > 0 ? 1 : 0, "\nWarning: %s (error:%d)", text, rc);
  }
  return rc;
}

int VXreadEnvParameter(pVXenv env, const char *path) {
  if (env == nullptr || path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  VXI_parlist_prepare();
  return VXloadEnvParameter(env, path, env->num_pam_items, parlist);
}

// ---------------------------------------------------------------- lists

int VXI_WritePar(par_list_t *list, FILE *file) {
  if (list == nullptr || file == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  for (const par_list_t *d = list; d->xxx_szid != nullptr; d++)
    std::fprintf(file, "!%-42s = %g\n", d->xxx_szid, d->xxx_val);
  return 0;
}

int VXI_ReadPar(par_list_t *list, FILE *file) {
  if (list == nullptr || file == nullptr) return 0;
  std::rewind(file);
  char line[kLineMax];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    const char *p = skip_space(line);
    if (*p == '\0' || *p == '!') continue;
    // Key: up to a blank or "="; value: the next token after "=" and blanks.
    char key[kLineMax];
    std::size_t k = 0;
    while (*p != '\0' && *p != '=' && !std::isspace(static_cast<unsigned char>(*p))) key[k++] = *p++;
    key[k] = '\0';
    while (*p != '\0' && (*p == '=' || std::isspace(static_cast<unsigned char>(*p)))) p++;
    if (*p == '\0') continue;
    char *end = nullptr;
    double v = std::strtod(p, &end);
    if (end == p) continue;
    par_list_t *d = gss_getitem_by_szid(list, 0, nullptr, key, nullptr);
    if (d == nullptr) continue;
    if (d->xxx_type == VX_INT_PARAMETER_TYPE) {
      double iv = std::isnan(v) ? 0.0 : std::trunc(v);
      if (iv < -2147483648.0) iv = -2147483648.0;
      if (iv > 2147483647.0) iv = 2147483647.0;
      if ((iv >= d->xxx_min && iv <= d->xxx_max) || iv == d->xxx_dfl) {
        d->xxx_val = iv;
        if (d->xxx_local != nullptr) {
          if (d->xxx_ltype == VX_DOUBLE_PARAMETER_TYPE)
            *static_cast<double *>(d->xxx_local) = iv;
          else
            *static_cast<int *>(d->xxx_local) = static_cast<int>(iv);
        }
      } else {
        std::printf("\n***Warning: '%s = %d' out of range (%d,%d)", d->xxx_szid,
                    static_cast<int>(iv), static_cast<int>(d->xxx_min), static_cast<int>(d->xxx_max));
      }
    } else {
      if ((v >= d->xxx_min && v <= d->xxx_max) || v == d->xxx_dfl) {
        d->xxx_val = v;
        if (d->xxx_local != nullptr) {
          if (d->xxx_ltype == VX_INT_PARAMETER_TYPE)
            *static_cast<int *>(d->xxx_local) = static_cast<int>(v);
          else
            *static_cast<double *>(d->xxx_local) = v;
        }
      } else {
        std::printf("\n***Warning: '%s = %g' out of range (%g,%g)", d->xxx_szid, v, d->xxx_min,
                    d->xxx_max);
      }
    }
  }
  std::rewind(file);
  return 0;
}

int VXI_ReadParFile(par_list_t *list, const char *path) {
  if (path == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  FILE *f = std::fopen(path, "r");
  if (f == nullptr) return VXERR_CANNOT_OPEN_FILE;
  int rc = VXI_ReadPar(list, f);
  std::fclose(f);
  return rc;
}
