// Loading and releasing the MOSEK library, MOSEK's environment, the error
// map shared by every MOSEK call and the fatal-error handlers.
#include "clib/mosek/mosek_conn.h"

#include <dlfcn.h>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clib/base/env.h"
#include "clib/base/param_blocks.h"
#include "clib/base/xsolver_lib.h"
#include "clib/simplex/splex_pam.h"

namespace {

constexpr int kNameBuf = 255;
constexpr int kNoLpBarrier = 32;  // VX_MIP_MODE_NO_LP_BARRIER

const char *const kFnNames[] = {
#define VXI_MSK_NAME(member, name) name,
    VXI_MSK_FUNCTIONS(VXI_MSK_NAME)
#undef VXI_MSK_NAME
};

int print_level(VXenv *env) {
  int p = 0;
  VXI_getenv_base_printlevel(env, &p);
  return p;
}

// Level of the loader's informational lines.
int info_level(VXenv *env) { return (env->quiet_load <= 0 && print_level(env) > 0) ? 8 : 0; }

void lookup(VXenv *env, conn_msk_t *c, msk_fn_t id, bool report) {
  c->fn[id] = dlsym(c->lib, kFnNames[id]);
  if (c->fn[id] == nullptr && report && print_level(env) > 3)
    VXlogenv(env, 1, "\nProcess failed to load function '%s'", kFnNames[id]);
}

void clear_entries(conn_msk_t *c) {
  for (void *&p : c->fn) p = nullptr;
}

bool older_form_name(const char *name) {
  for (const char *mark : {"8_", "7_", "6_", "8.", "7.", "6."})
    if (std::strstr(name, mark) != nullptr) return true;
  return false;
}

int fail(VXenv *env, int code) {
  int mode = 0;
  if (VXgetEnvIntParameter(env, VX_IPARAM_MIP_GENERAL_MODE, &mode) == 0) {
    mode |= kNoLpBarrier;
    VXsetEnvIntParameter(env, VX_IPARAM_MIP_GENERAL_MODE, mode);
    VXlogenv(env, print_level(env) > 0 ? 8 : 0,
             "\nWarning: Mosek library %s not loaded, setting env.MIP_GENERAL_MODE to %d",
             env->common_pam->libname[VX_LIBSLOT_MOSEK], mode);
  }
  VXunloadLibraryMosek(env);
  return code;
}

}  // namespace

int MOSEKerrormap(int r) {
  switch (r) {
    case 1051: return VXERR_OUT_OF_MEMORY;
    case 1259: case 1290: case 1291: case 1292: case 1293: case 1294: case 1295: case 1296:
    case 1500: return 2018;
    case 1266: return 2044;
    case 1415: case 1417: case 3000: return VXERR_INTERNAL_ERROR;
    case 2032: return 2032;
    case 100000: return 2016;
    case 100001: return 2017;
    case 100006: case 100020: case 100025: return 2019;
    default: return 0;
  }
}

msk::env_t create_MOSEK(VXenv *env) {
  conn_msk_t *c = env->conn_mosek;
  if (c->major < 6) {
    if (env->relay == nullptr) VXinstalMosekSimplex(env);
    return nullptr;
  }
  msk::env_t e = nullptr;
  int sum = 0;
  if (c->major == 6)
    sum += msk_call<msk::makeenv6_t>(c, MSKFN_makeenv6, &e, static_cast<void *>(c),
                                     static_cast<void *>(nullptr), static_cast<void *>(nullptr),
                                     static_cast<const char *>(nullptr));
  else
    sum += msk_call<msk::makeenv_t>(c, MSKFN_makeenv, &e, static_cast<const char *>(nullptr));
  if (e != nullptr) {
    sum += msk_call<msk::putexitfunc_t>(c, MSKFN_putexitfunc, e, &MOSEK_exit_fatal,
                                        static_cast<void *>(env));
    for (int stream : {1, 2})
      sum += msk_call<msk::linkfunctoenvstream_t>(c, MSKFN_linkfunctoenvstream, e, stream,
                                                  static_cast<void *>(nullptr),
                                                  static_cast<msk::stream_fn>(nullptr));
  }
  if (env->relay == nullptr) VXinstalMosekSimplex(env);
  if (sum != 0) {
    if (e != nullptr) msk_call<msk::deleteenv_t>(c, MSKFN_deleteenv, &e);
    return nullptr;
  }
  return e;
}

int VXloadLibraryMosek(VXenv *env) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (env->common_pam == nullptr) return VXERR_XSOLVER_NO_FILENAME;
  const char *name = env->common_pam->libname[VX_LIBSLOT_MOSEK];
  conn_msk_t *c = env->conn_mosek;
  if (c != nullptr && c->lib != nullptr) {
    if (name[0] == '\0') {
      int rc = VXunloadLibraryMosek(env);
      return rc == 0 ? 0 : fail(env, rc);
    }
    if (c->filename != nullptr && std::strcmp(name, c->filename) == 0) {
      VXlogenv(env, info_level(env), "\nMosek version %d.%d.%d is already loaded...", c->major,
               c->minor, c->revision);
      return 0;
    }
    VXunloadLibraryMosek(env);
  } else if (c != nullptr && c->msk_env != nullptr) {
    c->msk_env = nullptr;
  }
  if (name[0] == '\0') return VXERR_XSOLVER_NO_FILENAME;
  if (c == nullptr) {
    c = static_cast<conn_msk_t *>(std::calloc(1, sizeof(conn_msk_t)));
    if (c == nullptr) return fail(env, VXERR_OUT_OF_MEMORY);
    c->owner = env;
    env->conn_mosek = c;
  }
  c->lib = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (c->lib == nullptr) return fail(env, VXERR_XSOLVER_LOAD);

  const msk_fn_t late[] = {MSKFN_makeenv6, MSKFN_putcallbackfunc2, MSKFN_getversion4,
                           MSKFN_checkversion5};
  for (int id = 0; id < MSKFN_COUNT; ++id) {
    if (id == MSKFN_solvewithbasis9 || std::find(std::begin(late), std::end(late), id) != std::end(late))
      continue;
    lookup(env, c, static_cast<msk_fn_t>(id), true);
  }
  for (msk_fn_t id : late) lookup(env, c, id, false);

  if (c->filename == nullptr) {
    c->filename = static_cast<char *>(std::calloc(kNameBuf, 1));
    if (c->filename == nullptr) return fail(env, VXERR_OUT_OF_MEMORY);
  }
  std::snprintf(c->filename, kNameBuf, "%s", name);

  int r = 0;
  if (older_form_name(name))
    r = msk_call<msk::getversion4_t>(c, MSKFN_getversion4, &c->major, &c->minor, &c->revision,
                                     static_cast<int *>(nullptr));
  else
    r = msk_call<msk::getversion_t>(c, MSKFN_getversion, &c->major, &c->minor, &c->revision);
  if (int rc = MOSEKerrormap(r); rc != 0) return fail(env, rc);
  VXlogenv(env, info_level(env), "\nLoaded Mosek version %d.%d.%d", c->major, c->minor,
           c->revision);
  if (c->major < 10) lookup(env, c, MSKFN_solvewithbasis9, true);
  if (c->major < 5 || c->major > 11) {
    clear_entries(c);
    return fail(env, VXERR_XSOLVER_ENV_NOT_CREATED);
  }
  msk::env_t e = create_MOSEK(env);
  if (e == nullptr) {
    clear_entries(c);
    return fail(env, VXERR_XSOLVER_ENV_NOT_CREATED);
  }
  if (c->msk_env != nullptr) msk_call<msk::deleteenv_t>(c, MSKFN_deleteenv, &c->msk_env);
  c->msk_env = e;
  if (c->major <= 8)
    msk_call<msk::checkversion5_t>(c, MSKFN_checkversion5, e, c->major, c->minor - 1, 0, 0);
  else
    msk_call<msk::checkversion_t>(c, MSKFN_checkversion, e, c->major, c->minor - 1, 0);
  return 0;
}

int VXunloadLibraryMosek(VXenv *env) {
  if (env == nullptr || env->conn_mosek == nullptr || env->conn_mosek->lib == nullptr) return 0;
  conn_msk_t *c = env->conn_mosek;
  if (c->msk_env != nullptr && c->fn[MSKFN_deleteenv] != nullptr) {
    msk_call<msk::deleteenv_t>(c, MSKFN_deleteenv, &c->msk_env);
    c->msk_env = nullptr;
  }
  const int closed = dlclose(c->lib);
  c->lib = nullptr;
  clear_entries(c);
  if (c->filename != nullptr) c->filename[0] = '\0';
  if (closed != 0) {
    VXlogenv(env, 1, "\nERROR: FreeLibrary/dlclose failed\n");
    return VXERR_INTERNAL_ERROR;
  }
  return 0;
}

int VXI_mosek_free(VXenv *env) {
  if (env == nullptr) return 0;
  conn_msk_t *c = env->conn_mosek;
  if (c == nullptr) return 0;
  // Deleting MOSEK's environment needs the library, so it is closed here.
  VXunloadLibraryMosek(env);
  if (c->msk_env != nullptr) msk_call<msk::deleteenv_t>(c, MSKFN_deleteenv, &c->msk_env);
  c->msk_env = nullptr;
  std::free(c->filename);
  std::free(c);
  env->conn_mosek = nullptr;
  return 0;
}

int VXI_mosek_defpar(VXenv *env, splex_pam_t *b) {
  if (env == nullptr || b == nullptr || env->conn_mosek == nullptr ||
      env->conn_mosek->msk_env == nullptr)
    return 0;
  conn_msk_t *c = env->conn_mosek;
  msk::task_t task = nullptr;
  msk_call<msk::maketask_t>(c, MSKFN_maketask, c->msk_env, 1, 1, &task);
  if (task == nullptr) return 0;
  const struct {
    const char *name;
    double *field;
  } rows[] = {
      {"MSK_DPAR_INTPNT_TOL_INFEAS", &b->ipmtolinfeas},
      {"MSK_DPAR_INTPNT_CO_TOL_INFEAS", &b->ipmcotolinfeas},
      {"MSK_DPAR_INTPNT_TOL_PATH", &b->ipmtolpath},
      {"MSK_DPAR_INTPNT_TOL_PFEAS", &b->ipmtolpfeas},
      {"MSK_DPAR_INTPNT_CO_TOL_PFEAS", &b->ipmcotolpfeas},
      {"MSK_DPAR_INTPNT_TOL_REL_STEP", &b->ipmtolrelstep},
      {"MSK_DPAR_INTPNT_TOL_PSAFE", &b->ipmtolpsafe},
      {"MSK_DPAR_INTPNT_TOL_DFEAS", &b->ipmtoldfeas},
      {"MSK_DPAR_INTPNT_CO_TOL_DFEAS", &b->ipmcotoldfeas},
      {"MSK_DPAR_INTPNT_TOL_DSAFE", &b->ipmtoldsafe},
      {"MSK_DPAR_INTPNT_TOL_MU_RED", &b->ipmtolmured},
      {"MSK_DPAR_INTPNT_CO_TOL_MU_RED", &b->ipmcotolmured},
      {"MSK_DPAR_BASIS_REL_TOL_S", &b->ipmbasreltols},
      {"MSK_DPAR_BASIS_TOL_S", &b->ipmbastols},
      {"MSK_DPAR_BASIS_TOL_X", &b->ipmbastolx},
      {"MSK_DPAR_SIM_LU_TOL_REL_PIV", &b->ipmbilutol},
  };
  for (const auto &row : rows)
    msk_call<msk::getnadouparam_t>(c, MSKFN_getnadouparam, task, row.name, row.field);
  msk_call<msk::getnaintparam_t>(c, MSKFN_getnaintparam, task, "MSK_IPAR_INTPNT_OFF_COL_TRH",
                                 &b->ipmoffcol);
  msk_call<msk::deletetask_t>(c, MSKFN_deletetask, &task);
  return 1;
}

void VXgetMosekDefaultDllName(char *buffer, int major, int minor) {
  if (buffer == nullptr) return;
  char code = 0;
  GetProdArch(&code);
  switch (code) {
    case 'W': std::snprintf(buffer, 256, "mosek%s%d_%d.dll", "", major, minor); break;
    case 'B': case 'C': case 'K':
      std::snprintf(buffer, 256, "mosek%s%d_%d.dll", "64_", major, minor);
      break;
    case 'D': case 'G': std::snprintf(buffer, 256, "libmosek%s.so.%d.%d", "64", major, minor); break;
    case 'H': case 'J':
      std::snprintf(buffer, 256, "libmosek%s.%d.%d.dylib", "64", major, minor);
      break;
    default: buffer[0] = '\0';
  }
}

conn_msk_t *vxi_get_global_conn_msk() { return nullptr; }

// MOSEK calls these on a fatal internal error and does not expect them to
// return. The process ends with a failure status so that the host never
// mistakes the crash for a normal end.
void MOSEK_exit_fatal(void *handle, const char *file, int line, const char *msg) {
  auto *env = static_cast<VXenv *>(handle);
  if (env != nullptr && env->exit_func != nullptr) {
    env->exit_func(nullptr, VXERR_INTERNAL_ERROR, env->exit_data);
    std::exit(EXIT_FAILURE);
  }
  std::fprintf(stderr, "\nFatal error in BARRIER method ");
  std::fprintf(stderr, "\nContact your system provider ");
  std::fprintf(stderr, "\nDetails:");
  std::fprintf(stderr, "\nfile: %s", file ? file : "");
  std::fprintf(stderr, "\nline: %d", line);
  std::fprintf(stderr, "\nmsg : %s", msg ? msg : "");
  std::fprintf(stderr, "\n\n");
  std::exit(EXIT_FAILURE);
}

void MOSEK_exit_user(void *handle, const char *file, int line, const char *msg) {
  auto *c = static_cast<conn_msk_t *>(handle);
  if (c != nullptr && c->exit_func != nullptr) {
    c->exit_func(nullptr, VXERR_INTERNAL_ERROR, c->exit_data);
    std::exit(EXIT_FAILURE);
  }
  std::fprintf(stderr, "\nFatal error in simplex method ");
  std::fprintf(stderr, "\nContact your system provider ");
  std::fprintf(stderr, "\nProvide the following info:");
  if (file != nullptr) std::fprintf(stderr, "\n  file: %s ", file);
  std::fprintf(stderr, "\n  line: %d ", line);
  if (msg != nullptr) std::fprintf(stderr, "\nmsg : %s", msg);
  std::exit(EXIT_FAILURE);
}
