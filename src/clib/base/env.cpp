// Environment life cycle: creation, deletion, the process-wide list of live
// environments with its exit handler, the model and sampler lists, the
// fatal-error and warning reporters and the build information texts.
#include "clib/base/env.h"
#include "clib/base/relay.h"

#include <cpuid.h>
#include <pthread.h>
#include <unistd.h>

#include <lua.hpp>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clib/base/errors.h"
#include "clib/base/log.h"
#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/base/param_registry.h"
#include "clib/base/xsolver_lib.h"
#include "clib/common/kelpa_conn.h"
#include "clib/common/lua_engine.h"
#include "clib/common/muparser_conn.h"
#include "clib/common/ptr_vector.h"
#include "clib/common/xsolver_conn.h"
#include "clib/hipo/mumps_conn.h"
#include "clib/mosek/mosek_conn.h"
#include "clib/nlp/conopt_conn.h"
#include "clib/nlp/ipopt_conn.h"
#include "sampling/sampler.h"
#include "tuner/tuner.h"

namespace {

// Process-wide list of live environments, in order of creation. The mutex
// is statically initialised and never destroyed, so that it is usable at
// any time, also while the process exits.
pthread_mutex_t env_universe_mutex = PTHREAD_MUTEX_INITIALIZER;
ptr_vector_t *pEnvUniverse = nullptr;
int nActiveEnv = 0;
bool exit_handler_registered = false;

// Stands for the named critical section "load_kelpa" around the toolbox load.
pthread_mutex_t load_kelpa_mutex = PTHREAD_MUTEX_INITIALIZER;

const char kModulePath[] = "clib/base/env";

int lock_list(pVXenv env) {
  if (env->mutex != nullptr && env->mutex_ready) return pthread_mutex_lock(env->mutex);
  return 0;
}

void unlock_list(pVXenv env) {
  if (env->mutex != nullptr && env->mutex_ready) pthread_mutex_unlock(env->mutex);
}

int list_append(pVXenv env, vx_list_node_t **head, void *item) {
  auto *node = static_cast<vx_list_node_t *>(std::malloc(sizeof(vx_list_node_t)));
  if (node == nullptr) return VXERR_OUT_OF_MEMORY;
  node->item = item;
  node->next = nullptr;
  lock_list(env);
  vx_list_node_t **tail = head;
  while (*tail) tail = &(*tail)->next;
  *tail = node;
  unlock_list(env);
  return 0;
}

int list_remove(pVXenv env, vx_list_node_t **head, void *item) {
  lock_list(env);
  for (vx_list_node_t **link = head; *link; link = &(*link)->next) {
    if ((*link)->item == item) {
      vx_list_node_t *node = *link;
      *link = node->next;
      unlock_list(env);
      std::free(node);
      return 0;
    }
  }
  unlock_list(env);
  return VXERR_INTERNAL_ERROR;
}

// First item of a list (under the mutex), NULL when empty.
void *list_first(pVXenv env, vx_list_node_t **head) {
  lock_list(env);
  void *item = *head ? (*head)->item : nullptr;
  unlock_list(env);
  return item;
}

// Name of a source file after its last '\' or '/'.
const char *base_name(const char *path) {
  const char *p = path;
  for (const char *q = path; *q; ++q)
    if (*q == '/' || *q == '\\') p = q + 1;
  return p;
}

// Shared body of the warning and fatal-error reporters.
void report(pVXenv env, const char *what, int code, const char *format, va_list args) {
  char msg[512];
  std::vsnprintf(msg, sizeof msg, format ? format : "", args);
  VXlogenv(env, 1, "\n%s", msg);
  if (env == nullptr) return;
  if (env->hook_file)
    VXlogenv(env, 1, "\n%s detected in file %s at line %d\n", what, base_name(env->hook_file), env->hook_line);
  if (env->error_callback) env->error_callback(env, env->error_callback_data, code, msg);
}

void write_default_names(common_pam_t *c) {
  std::snprintf(c->libname[VX_LIBSLOT_EXPR], VX_LIBNAME_SIZE, "libvarnoexpr.so");
  std::snprintf(c->libname[VX_LIBSLOT_MYUSER], VX_LIBNAME_SIZE, "myuser.so");
  std::snprintf(c->libname[VX_LIBSLOT_TOOLBOX], VX_LIBNAME_SIZE, "libkelpa64.so");
  std::snprintf(c->libname[VX_LIBSLOT_LUA], VX_LIBNAME_SIZE, "liblua.so");
}

// Builds the message table from CVARNO/vxerr.txt (or vxerr.txt).
int build_message_table(pVXenv env) {
  const char *folder = std::getenv("CVARNO");
  const char *file = "vxerr.txt";
  std::size_t len = (folder ? std::strlen(folder) + 1 : 0) + std::strlen(file) + 1;
  char *path = static_cast<char *>(std::malloc(len));
  if (path == nullptr) return VXERR_OUT_OF_MEMORY;
  if (folder)
    std::snprintf(path, len, "%s/%s", folder, file);
  else
    std::snprintf(path, len, "%s", file);
  int rc = VXsetErrorMessages(env, path);
  std::free(path);
  return rc;
}

// Loads MOSEK under its default name; creation goes on without it.
void load_mosek_quietly(pVXenv env) {
  int level = 0;
  VXI_getenv_base_printlevel(env, &level);
  int saved = env->quiet_load;
  if (level <= 3) env->quiet_load = 1;
  VXsetXSolverLibrary(env, 9, nullptr);
  env->quiet_load = saved;
}

int join_universe(pVXenv env) {
  pthread_mutex_lock(&env_universe_mutex);
  int rc = 0;
  if (pEnvUniverse == nullptr) {
    if (!exit_handler_registered) {
      if (std::atexit(vxi_exit) == 0) exit_handler_registered = true;
    }
    auto *v = static_cast<ptr_vector_t *>(std::calloc(1, sizeof(ptr_vector_t)));
    if (v == nullptr || vector_init(v, nullptr) != 0) {
      std::free(v);
      rc = VXERR_OUT_OF_MEMORY;
    } else {
      pEnvUniverse = v;
    }
  }
  if (rc == 0) {
    rc = vector_add(pEnvUniverse, env);
    if (rc == 0) nActiveEnv++;
  }
  pthread_mutex_unlock(&env_universe_mutex);
  return rc;
}

}  // namespace

// ---------------------------------------------------------------------------
// Model and sampler lists

int vxi_env_add_model(pVXenv env, pVXmodel model) {
  if (env == nullptr || model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return list_append(env, &env->model_list, model);
}

int vxi_env_remove_model(pVXenv env, pVXmodel model) {
  if (env == nullptr || model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return list_remove(env, &env->model_list, model);
}

int vxi_env_add_sampler(pVXenv env, void *sampler) {
  if (env == nullptr || sampler == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return list_append(env, &env->sampler_list, sampler);
}

int vxi_env_remove_sampler(pVXenv env, void *sampler) {
  if (env == nullptr || sampler == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return list_remove(env, &env->sampler_list, sampler);
}

int vxi_env_model_count(pVXenv env) {
  if (env == nullptr) return 0;
  lock_list(env);
  int n = 0;
  for (vx_list_node_t *p = env->model_list; p; p = p->next) n++;
  unlock_list(env);
  return n;
}

// ---------------------------------------------------------------------------
// Reporters

int vxi_warn(pVXenv env, const char *format, ...) {
  va_list args;
  va_start(args, format);
  report(env, "Warning: unexpected value", 0, format, args);
  va_end(args);
  return 0;
}

// A fatal internal error is reported, never ends the host's process: the
// caller returns the code to its own caller.
int vxi_exit_onerror(pVXenv env, const char *format, ...) {
  va_list args;
  va_start(args, format);
  report(env, "Error", VXERR_INTERNAL_ERROR, format, args);
  va_end(args);
  return VXERR_INTERNAL_ERROR;
}

vxi_report_fn vxi_env_exitfun(pVXenv env, const char *file, int line) {
  if (env) {
    env->hook_file = file;
    env->hook_line = line;
  }
  return vxi_exit_onerror;
}

vxi_report_fn vxi_env_warnfun(pVXenv env, const char *file, int line) {
  if (env) {
    env->hook_file = file;
    env->hook_line = line;
  }
  return vxi_warn;
}

int vxi_xassert(pVXenv env, const char *expression, const char *file, int line) {
  return vxi_env_exitfun(env, file, line)(env, "\nAssertion failed: %s", expression ? expression : "");
}

int vxi_wassert(pVXenv env, const char *expression, const char *file, int line) {
  return vxi_env_warnfun(env, file, line)(env, "\nAssertion failed: %s", expression ? expression : "");
}

void vxi_set_error_callback(pVXenv env, VX_ERROR_CALLBACK callback, void *user_data) {
  if (env == nullptr) return;
  env->error_callback = callback;
  env->error_callback_data = callback ? user_data : nullptr;
}

// ---------------------------------------------------------------------------
// Process-wide list

int vxi_getenv_activeCount() {
  pthread_mutex_lock(&env_universe_mutex);
  int n = pEnvUniverse ? nActiveEnv : 0;
  pthread_mutex_unlock(&env_universe_mutex);
  return n;
}

int vxi_updatenv_activeCount(int delta) {
  pthread_mutex_lock(&env_universe_mutex);
  nActiveEnv += delta;
  int n = nActiveEnv;
  pthread_mutex_unlock(&env_universe_mutex);
  return n;
}

int vxi_delenv_universe(pVXenv env) {
  pthread_mutex_lock(&env_universe_mutex);
  bool found = false;
  int n = vector_len(pEnvUniverse);
  for (int i = 0; i < n; ++i) {
    if (vector_get(pEnvUniverse, i) == env) {
      vector_delete(pEnvUniverse, i);
      nActiveEnv--;
      found = true;
      break;
    }
  }
  pthread_mutex_unlock(&env_universe_mutex);
  if (!found) {
    void *data = nullptr;
    VX_DBGLOG_FUNCTION dbg = vxi_get_dbg_logfunc(&data);
    if (dbg) {
      char line[128];
      std::snprintf(line, sizeof line, "\nWarning: environment %p is not in the list of live environments\n",
                    static_cast<void *>(env));
      dbg(env, line, data);
    }
  }
  return found ? 0 : VXERR_INTERNAL_ERROR;
}

int vxi_env_is_listed(pVXenv env) {
  pthread_mutex_lock(&env_universe_mutex);
  int found = 0;
  int n = vector_len(pEnvUniverse);
  for (int i = 0; i < n && !found; ++i) found = vector_get(pEnvUniverse, i) == env;
  pthread_mutex_unlock(&env_universe_mutex);
  return found;
}

// Exit handler: deletes the environments still listed, in creation order,
// and releases the process-wide outside bindings. It never waits for long:
// when another thread holds the list's mutex, the clean-up is skipped (the
// process is ending and its memory goes back to the system anyway).
void vxi_exit() {
  std::fflush(stdout);
  bool locked = false;
  for (int attempt = 0; attempt < 100 && !locked; ++attempt) {
    if (pthread_mutex_trylock(&env_universe_mutex) == 0)
      locked = true;
    else
      usleep(1000);
  }
  if (!locked) return;
  pVXenv *copy = nullptr;
  int n = vector_len(pEnvUniverse);
  if (n > 0) {
    copy = static_cast<pVXenv *>(std::malloc(sizeof(pVXenv) * static_cast<std::size_t>(n)));
    if (copy == nullptr) n = 0;
    for (int i = 0; i < n; ++i) copy[i] = static_cast<pVXenv>(vector_get(pEnvUniverse, i));
  }
  pthread_mutex_unlock(&env_universe_mutex);

  for (int i = 0; i < n; ++i) {
    pVXenv e = copy[i];
    // Skip an environment that another thread deleted meanwhile.
    if (vxi_env_is_listed(e)) VXdeleteEnv(&e);
  }
  std::free(copy);

  pthread_mutex_lock(&env_universe_mutex);
  vector_free(&pEnvUniverse);
  nActiveEnv = 0;
  exit_handler_registered = false;
  pthread_mutex_unlock(&env_universe_mutex);

  VXunloadLibraryKelpa(nullptr);
  VXunloadLibraryVarnoAPI(nullptr, 0);
  vxi_free_clp_env();
  std::fflush(stdout);
}

// ---------------------------------------------------------------------------
// Build information

int has_avx2() {
  unsigned int a = 0, b = 0, c = 0, d = 0;
  unsigned int max_leaf = __get_cpuid_max(0, nullptr);
  if (max_leaf == 0 || max_leaf < 7) return 0;
  __cpuid_count(7, 0, a, b, c, d);
  return (b >> 5) & 1u;
}

int built_with_avx2() { return 0; }

int vxi_get_ccom_info_string_ts(char *buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  return std::snprintf(buffer, static_cast<std::size_t>(size), "%s %s on %s (%s)", "GCC", "7.5.0", "Linux",
                       "x86_64");
}

int vxi_print_ccom_info_verbose_buf(char *buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  char shorttext[256];
  vxi_get_ccom_info_string_ts(shorttext, sizeof shorttext);
  char comp[32], ver[32], os[32], arch[32];
  if (std::sscanf(shorttext, "%31s %31s on %31s (%31[^)])", comp, ver, os, arch) != 4)
    return std::snprintf(buffer, static_cast<std::size_t>(size), "%s\n", shorttext);
  return std::snprintf(buffer, static_cast<std::size_t>(size),
                       "Compiler          : %s\n"
                       "Version           : %s\n"
                       "OS                : %s\n"
                       "Arch              : %s\n"
                       "Supports AVX2     : %s\n"
                       "Built with AVX2   : %s\n",
                       comp, ver, os, arch, has_avx2() ? "Yes" : "No", built_with_avx2() ? "Yes" : "No");
}

void vxi_print_ccom_info_verbose() {
  char buf[2048];
  vxi_print_ccom_info_verbose_buf(buf, sizeof buf);
  std::printf("\n%s", buf);
  std::fflush(stdout);
}

char *VXgetCComInfo(pVXenv env, char *buffer, int verbose) {
  if (env == nullptr || buffer == nullptr) return buffer;
  if (env->build_info[0] == '\0') {
    buffer[0] = '\0';
    return buffer;
  }
  const char *src = verbose ? env->build_info_verbose : env->build_info;
  std::memcpy(buffer, src, std::strlen(src) + 1);
  return buffer;
}

// ---------------------------------------------------------------------------
// Creation and deletion

pVXenv VXcreateEnvProdCodeMask(int *error, int mask) {
  int rc = 0;
  auto *env = static_cast<VXenv *>(std::calloc(1, sizeof(VXenv)));
  if (env == nullptr) {
    if (error) *error = VXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  env->clopt_optarg = nullptr;
  env->clopt_reset = 0;
  env->clopt_optind = 1;
  env->clopt_opterr = 1;
  env->clopt_optopt = 0;
  env->model_list = nullptr;
  env->infinity = 1e30;

  do {
    env->mutex = static_cast<pthread_mutex_t *>(std::malloc(sizeof(pthread_mutex_t)));
    if (env->mutex == nullptr) {
      rc = VXERR_OUT_OF_MEMORY;
      break;
    }
    if (pthread_mutex_init(env->mutex, nullptr) == 0) env->mutex_ready = 1;

    if ((rc = build_message_table(env)) != 0) break;
    if ((rc = VXI_createEnvPamBlocks(env)) != 0) break;

    char code = 0;
    GetProdArch(&code);
    if (code == 'D') write_default_names(env->common_pam);

    load_mosek_quietly(env);
    VXloadIPMPam(env, env->splex_pam);

    // The static catalogue is sorted once per process before any thread
    // counts or copies it.
    VXI_parlist_prepare();
    if ((rc = VXI_setupEnvParList(env)) != 0) break;

    vxi_get_ccom_info_string_ts(env->build_info, sizeof env->build_info);
    vxi_print_ccom_info_verbose_buf(env->build_info_verbose, sizeof env->build_info_verbose);

    env->lua_state = vxi_lua_new_state();
    if (env->lua_state == nullptr) {
      rc = VXERR_OUT_OF_MEMORY;
      break;
    }
    const char *home = std::getenv("VARNOAPI_HOME");
    if (home) vxi_lua_dbginit(env->lua_state, home);

    if ((mask & 0x80000) == 0) {
      pthread_mutex_lock(&load_kelpa_mutex);
      VXloadLibraryKelpa(env);
      pthread_mutex_unlock(&load_kelpa_mutex);
    }

    VXclearTuner(env);
    vxclopt_new_dict(env->lua_state);

    rc = join_universe(env);
  } while (false);

  if (rc != 0) {
    VXdeleteEnv(&env);
    if (error) *error = rc;
    return nullptr;
  }
  if (error) *error = 0;
  return env;
}

pVXenv VXcreateEnv(int *error) { return VXcreateEnvProdCodeMask(error, 0); }

pVXenv VXcreateEnvProdCode(int *error, const char *, float *) { return VXcreateEnvProdCodeMask(error, 0); }

int VXdeleteEnv(pVXenv *handle) {
  if (handle == nullptr || *handle == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  pVXenv env = *handle;

  if (env->model_list) {
    // Walked without the mutex: releasing a model's work data may delete
    // internal models, which takes the mutex itself.
    for (vx_list_node_t *p = env->model_list; p; p = p->next) VXfreeSolverMemory(static_cast<pVXmodel>(p->item));
    while (pVXmodel m = static_cast<pVXmodel>(list_first(env, &env->model_list))) {
      pVXmodel victim = m;
      int rc = VXdeleteModel(&victim);
      if (rc != 0) return rc;
      // A model deletion that left its node behind must not loop forever.
      if (list_first(env, &env->model_list) == m) list_remove(env, &env->model_list, m);
    }
  }

  while (void *s = list_first(env, &env->sampler_list)) {
    pVXsampler victim = static_cast<pVXsampler>(s);
    int rc = VXsampDelete(&victim);
    if (rc != 0) return rc;
    if (list_first(env, &env->sampler_list) == s) list_remove(env, &env->sampler_list, s);
  }

  vxi_relay_env_release(env);

  VXI_mosek_free(env);

  if (env->lua_state) {
    lua_close(env->lua_state);
    env->lua_state = nullptr;
  }

  VXclearTuner(env);

  if (env->mutex) {
    if (env->mutex_ready) pthread_mutex_destroy(env->mutex);
    std::free(env->mutex);
    env->mutex = nullptr;
    env->mutex_ready = 0;
  }

  VXunloadLibraryGurobi(env);
  VXunloadLibraryMosek(env);
  VXunloadLibraryIpopt(env);
  VXunloadLibraryConopt(env);
  VXunloadLibraryMuParser(env);
  VXunloadLibraryMUMPS(env);
  VXunloadLibraryOSI(env);
  VXunloadHIGHS(env);
  VXunloadMYUSER(env);
  VXunloadCOPT(env);
  VXunloadCLP(env);
  VXunloadNLOPT(env);
  if (env->kelpa_env) VXunloadLibraryKelpa(env);
  if (env->conn_xvarno) VXunloadLibraryVarnoAPI(env, 0);

  std::free(env->host_handles);
  env->host_handles = nullptr;
  std::free(env->errmsg_pool);
  env->errmsg_pool = nullptr;
  std::free(env->errmsg_offsets);
  env->errmsg_offsets = nullptr;

  // Parameter blocks, the descriptor list and its name index.
  VXI_freeEnvParams(env);
  std::free(env->pam_szid_index);
  env->pam_szid_index = nullptr;

  vxi_delenv_universe(env);

  std::free(env);
  *handle = nullptr;
  return 0;
}

int VXcopyEnv(pVXenv source, pVXenv target) {
  if (source == nullptr || target == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  target->infinity = source->infinity;
  return 0;
}

int VXsetEnvExitFunc(pVXenv env, VX_EXIT_FUNCTION func, void *user_data) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  env->exit_func = func;
  env->exit_data = user_data;
  vxi_relay_pass_exit_func(env);
  return 0;
}

pVXmodel VXgetEnvLogModel(pVXenv env) {
  if (env == nullptr) return nullptr;
  for (vx_list_node_t *p = env->model_list; p; p = p->next) {
    pVXmodel m = static_cast<pVXmodel>(p->item);
    if (m && m->logfunc) return m;
  }
  return nullptr;
}
