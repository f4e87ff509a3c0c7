// Outside-library selection by type number and file name.
#include "clib/base/xsolver_lib.h"

#include <cstdio>
#include <cstring>

#include "clib/base/env.h"
#include "clib/base/param_blocks.h"
#include "clib/common/kelpa_conn.h"
#include "clib/common/muparser_conn.h"
#include "clib/common/xsolver_conn.h"
#include "clib/hipo/mumps_conn.h"
#include "clib/mosek/mosek_conn.h"
#include "clib/nlp/conopt_conn.h"
#include "clib/nlp/ipopt_conn.h"

namespace {

constexpr int kNameBuf = 256;

// Default file name of a type into buffer (empty when the type has none).
void default_name(char code, int type, char *buffer) {
  buffer[0] = '\0';
  if (code != 'D') return;
  switch (type) {
    case 1: case 9: VXgetMosekDefaultDllName(buffer, 11, 0); break;
    case 2: case 4: VXgetGurobiDefaultDllName(buffer, -1); break;
    case 5: case 6: VXgetCplexDefaultDllName(buffer, 2211); break;
    case 8: VXgetClpDefaultDllName(buffer, -1); break;
    case 10: VXgetConopt4DefaultDllName(buffer); break;
    case 13: case 19: VXgetXprDefaultDllName(buffer); break;
    case 14: case 16: VXgetHighsDefaultDllName(buffer); break;
    case 15: VXgetIpoptDefaultDllName(buffer); break;
    case 17: case 18: VXgetCoptDefaultDllName(buffer, -1); break;
    case 20: VXgetNLOPTDefaultDllName(buffer); break;
    case 94: VXgetMYUSERDefaultDllName(buffer); break;
    case 95: VXgetKelpaDefaultDllName(buffer); break;
    case 96: VXgetMumpsDefaultDllName(buffer); break;
    case 97: VXgetMuParserDefaultDllName(buffer); break;
    case 99: VXgetXVarnoDefaultDllName(buffer, 15, 0); break;
    default: break;
  }
}

// File-name slot of a type, -1 when the type has none.
int slot_of(int type) {
  switch (type) {
    case 1: case 9: return VX_LIBSLOT_MOSEK;
    case 2: case 4: return VX_LIBSLOT_GUROBI;
    case 5: case 6: case 7: case 12: case 13: case 19: return VX_LIBSLOT_OSI;
    case 8: return VX_LIBSLOT_CLP;
    case 10: return VX_LIBSLOT_CONOPT4;
    case 14: case 16: return VX_LIBSLOT_HIGHS;
    case 15: return VX_LIBSLOT_IPOPT;
    case 17: case 18: return VX_LIBSLOT_COPT;
    case 20: return VX_LIBSLOT_NLOPT;
    case 94: return VX_LIBSLOT_MYUSER;
    case 95: return VX_LIBSLOT_TOOLBOX;
    case 96: return VX_LIBSLOT_MUMPS;
    case 97: return VX_LIBSLOT_EXPR;
    case 98: return VX_LIBSLOT_LUA;
    case 99: return VX_LIBSLOT_XVARNO;
    default: return -1;
  }
}

// Copies text into a slot; names that do not fit are cut to the slot.
void store_name(char *slot, const char *text) {
  std::strncpy(slot, text, VX_LIBNAME_SIZE - 1);
  slot[VX_LIBNAME_SIZE - 1] = '\0';
}

int given(const char *name) { return name != nullptr && name[0] != '\0' && name[0] != ' '; }

}  // namespace

int GetProdArch(char *code) {
  if (code) *code = 'D';
  return 0;
}

int vxi_xvarno_version_of(const char *name) {
  if (name == nullptr) return 15;
  if (std::strstr(name, "14")) return 14;
  if (std::strstr(name, "13")) return 13;
  if (std::strstr(name, "12")) return 12;
  if (std::strstr(name, "11")) return 11;
  if (std::strstr(name, "10")) return 10;
  if (std::strchr(name, '9')) return 9;
  return 15;
}

int VXgetPlatformSpecificDllName(int type, char *buffer) {
  if (buffer == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  char code = 0;
  GetProdArch(&code);
  char name[kNameBuf];
  default_name(code, type, name);
  if (std::strlen(name) < 3) return VXERR_INFO_NOT_AVAILABLE;
  std::memcpy(buffer, name, std::strlen(name) + 1);
  return 0;
}

int VXsetXSolverLibrary(pVXenv env, int type, const char *filename) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (env->common_pam == nullptr) return VXERR_INTERNAL_ERROR;
  int level = 0;
  VXI_getenv_base_printlevel(env, &level);
  int loglev = level > 0 ? 1 : 0;
  std::fflush(stdout);

  const bool has_name = given(filename);
  char code = 0;
  GetProdArch(&code);
  char dflt[kNameBuf];
  default_name(code, type, dflt);

  int slot = slot_of(type);
  if (slot < 0 || type == 3) return VXERR_XSOLVER_NOT_SUPPORTED;
  char *text = env->common_pam->libname[slot];

  if (type == 98) {
    if (has_name)
      store_name(text, filename);
    else
      text[0] = '\0';
    return 0;
  }
  if (dflt[0] == '\0' && (type == 7 || type == 12)) std::snprintf(dflt, sizeof dflt, "cbc");
  store_name(text, has_name ? filename : dflt);

  int rc = 0;
  switch (type) {
    case 1: case 9: rc = VXloadLibraryMosek(env); break;
    case 2: case 4: rc = VXloadLibraryGurobi(env, type); break;
    case 5: case 6: case 7: case 12: case 13: case 19: rc = VXloadLibraryOSI(env, type); break;
    case 8: rc = VXloadLibraryCLP(env, 8); break;
    case 10: rc = VXloadLibraryConopt(env); break;
    case 14: case 16: rc = VXloadLibraryHIGHS(env, type); break;
    case 15: rc = VXloadLibraryIpopt(env); break;
    case 17: case 18: rc = VXloadLibraryCOPT(env, type); break;
    case 20:
      // NLopt is loaded by its driver on first use, from the slot.
      VXlogenv(env, loglev, "\nError %d: Failed to set external library #%d 'xdll=%s'\n",
               VXERR_XSOLVER_NOT_SUPPORTED, type, text);
      return VXERR_XSOLVER_NOT_SUPPORTED;
    case 94: rc = VXloadLibraryMYUSER(env); break;
    case 95: rc = VXloadLibraryKelpa(env); break;
    case 96: rc = VXloadLibraryMUMPS(env); break;
    case 97: rc = VXloadLibraryMuParser(env); break;
    case 99: rc = VXloadLibraryVarnoAPI(env, vxi_xvarno_version_of(text)); break;
    default: return VXERR_XSOLVER_NOT_SUPPORTED;
  }
  if (rc == 0) {
    VXlogenv(env, loglev, "\nSet external library #%d 'xdll=%s'\n", type, text);
    return 0;
  }
  if ((type == 1 || type == 9) && rc == VXERR_XSOLVER_NO_FILENAME) return rc;
  VXlogenv(env, loglev, "\nError %d: Failed to set external library #%d 'xdll=%s'\n", rc, type, text);
  return rc;
}

int VXgetXSolverLibrary(pVXenv env, int type, char *buffer) {
  if (env == nullptr || buffer == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const char *name = nullptr;
  switch (type) {
    case 2: case 4: name = VXgetGurobiDllName(env); break;
    case 10: name = VXgetConoptDllName(env); break;
    case 14: case 16: name = VXgetHighsDllName(env); break;
    default: return VXERR_NOT_SUPPORTED;
  }
  if (name == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  std::memcpy(buffer, name, std::strlen(name) + 1);
  return 0;
}

int VXgetXSolverVersion(pVXenv env, int type, int *major, int *minor, int *technical) {
  if (type == 2 || type == 3 || type == 4) return VXgetGurobiVersion(env, major, minor, technical);
  return 0;
}

void *VXgetKelpaEnv(pVXenv env) { return env ? env->kelpa_env : nullptr; }

int vxi_load_luadyn(pVXenv env) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (env->common_pam == nullptr || env->common_pam->libname[VX_LIBSLOT_LUA][0] == '\0')
    return VXERR_XSOLVER_NO_FILENAME;
  return VXERR_XSOLVER_LOAD;
}
