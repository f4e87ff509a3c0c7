// Path names, number formats and small utilities of the simplex.
#include "clib/simplex/spx_utils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clib/simplex/glp.h"
#include "varno/errors.h"
#include "varno/params.h"
#include "varno/paths.h"

namespace {

const int kOut = VX_MAX_PATH_OUTPUT;  // bytes of every path output

// Copies at most kOut - 1 characters of [b, b+len) into out.
void put(char *out, const char *b, size_t len) {
  if (out == nullptr) return;
  if (len > static_cast<size_t>(kOut - 1)) len = kOut - 1;
  std::memcpy(out, b, len);
  out[len] = '\0';
}

const char *last_sep(const char *s) {
  const char *a = std::strrchr(s, '\\');
  const char *b = std::strrchr(s, '/');
  if (a == nullptr) return b;
  if (b == nullptr) return a;
  return a > b ? a : b;
}

}  // namespace

void lowercase(char *text) {
  if (text == nullptr) return;
  for (char *p = text; *p; p++)
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
}

int VXbreakPathName(const char *path, char *foldername, char *filename, char *folder) {
  if (path == nullptr || filename == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  char copy[kOut];
  put(copy, path, std::strlen(path));
  const char *sep = last_sep(copy);
  if (sep == nullptr) {
    put(filename, copy, std::strlen(copy));
    put(foldername, ".", 1);
    put(folder, ".", 1);
    return 0;
  }
  put(filename, sep + 1, std::strlen(sep + 1));
  char dir[kOut];
  put(dir, copy, static_cast<size_t>(sep - copy));
  put(folder, dir, std::strlen(dir));
  if (foldername != nullptr) {
    const char *s = std::strrchr(dir, '\\');
    if (s == nullptr) s = std::strrchr(dir, '/');
    if (s == nullptr)
      put(foldername, ".", 1);
    else
      put(foldername, s + 1, std::strlen(s + 1));
    lowercase(foldername);
  }
  return 0;
}

void VXbreakFullPathName(const char *path, char *folder, char *filename) {
  if (path == nullptr || folder == nullptr || filename == nullptr) return;
  char copy[kOut];
  put(copy, path, std::strlen(path));
  const char *sep = last_sep(copy);
  if (sep == nullptr) {
    put(filename, copy, std::strlen(copy));
    put(folder, ".", 1);
    return;
  }
  put(filename, sep + 1, std::strlen(sep + 1));
  put(folder, copy, static_cast<size_t>(sep - copy));
  lowercase(folder);
}

void VXparseMacroName(const char *path, char *out) {
  if (out == nullptr) return;
  if (path == nullptr) {
    out[0] = '\0';
    return;
  }
  put(out, path, std::strlen(path));
  const char *dollar = std::strchr(path, '$');
  if (dollar == nullptr) return;
  const char *a = std::strchr(path, '\\');
  const char *b = std::strchr(path, '/');
  const char *sep = a == nullptr ? b : (b == nullptr ? a : (a < b ? a : b));
  if (sep == nullptr || sep <= dollar) return;
  char name[kOut];
  put(name, dollar + 1, static_cast<size_t>(sep - dollar - 1));
  const char *value = std::getenv(name);
  if (value == nullptr) return;
  char buf[2 * kOut];
  std::snprintf(buf, sizeof buf, "%s%s", value, sep);
  put(out, buf, std::strlen(buf));
}

void VXV_FormatDou(char *out, int width, int decimals, double value) {
  if (out == nullptr) return;
  int w = width < 0 ? 0 : (width > 31 ? 31 : width);
  int d = decimals < 0 ? 0 : (decimals > 31 ? 31 : decimals);
  int g = w - d - 2;
  char tmp[400];
  if (value == 0.0 || std::isnan(value)) {
    std::snprintf(tmp, sizeof tmp, "%*.*f", w, d, 0.0);
  } else {
    double e = std::trunc(std::log10(std::fabs(value)));
    bool exp_form = g < e + 1 || (e + 1 < 0 && -e - 1 < d);
    if (exp_form)
      std::snprintf(tmp, sizeof tmp, "%*.*e", w, g > 0 ? g : 0, value);
    else
      std::snprintf(tmp, sizeof tmp, "%*.*f", w, d, value);
  }
  // The caller's slot holds 31 characters and the terminator.
  std::strncpy(out, tmp, 31);
  out[31] = '\0';
}

int VXupdate_bitmask_on(pVXmodel model, int param, int bits) {
  int v = 0;
  int rc = VXgetModelIntParameter(model, param, &v);
  if (rc != 0) return rc;
  return VXsetModelIntParameter(model, param, v | bits);
}

int VXupdate_bitmask_off(pVXmodel model, int param, int bits) {
  int v = 0;
  int rc = VXgetModelIntParameter(model, param, &v);
  if (rc != 0) return rc;
  return VXsetModelIntParameter(model, param, v & ~bits);
}

int vxi_spx_is_prepert(const glp_t *glp) {
  if (glp->iter != 0 || glp->nfct > 1) return 0;
  if (glp->pord == 1) return (glp->i_LP_UMODE & GLP_LPU_DPREPERT) ? 1 : 0;
  if (glp->pord == 0) return (glp->i_LP_UMODE & GLP_LPU_PPREPERT) ? 1 : 0;
  return 0;
}

int vxi_numint(const glp_t *) { return 0; }

int vxi_spx_set_hiuflag(glp_t *glp, int value) {
  if (glp != nullptr) glp->hiuflag = value;
  return 0;
}

void *vxi_custom_alloc(void) { return std::malloc(48); }

void vxi_custom_free(void *node) { std::free(node); }

int vxi_fncomp_ptr(const void *a, const void *b) { return a == b ? 0 : 1; }
