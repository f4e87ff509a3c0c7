// The environment record VXenv: root object of the solver library. It owns
// the error-message table, the parameter blocks and descriptor list, the
// model and sampler lists, the script interpreter and outside-library
// connections. Created by VXcreateEnv, freed by VXdeleteEnv (env.cpp).
//
// The model and sampler lists are changed only through the helpers below,
// which take the environment mutex: VXcreateModel appends its model with
// vxi_env_add_model, VXdeleteModel unlinks it with vxi_env_remove_model
// (likewise vxi_env_add_sampler / vxi_env_remove_sampler for samplers).
#pragma once

#include <pthread.h>

#include "clib/common/xdll_conn.h"
#include "tuner/tuner.h"
#include "varno.h"

struct lua_State;
struct par_list_t;
struct solver_pam_t;
struct splex_pam_t;
struct bnb_pam_t;
struct nlp_pam_t;
struct GOPPam;
struct IISPam;
struct common_pam_t;
struct SPPam;
struct xsolver_relay_t;
struct conn_msk_t;
struct conn_clp_t;
struct conn_highs_t;
struct conn_myuser_t;

// One node of the environment's model or sampler list.
struct vx_list_node_t {
  void *item;
  vx_list_node_t *next;
};

struct VXenv {
  // Error-message table
  char *errmsg_pool;
  int *errmsg_offsets;  // 2752 slots
  int errmsg_used;
  int errmsg_capacity;

  char text_scratch[4096];  // scratch buffer of the byte streams
  char stream_error[1024];  // text of the last byte-stream error
  char build_info[2048];
  char build_info_verbose[2048];

  // Parameter blocks, one per solver family
  solver_pam_t *solver_pam;
  splex_pam_t *splex_pam;
  bnb_pam_t *bnb_pam;
  nlp_pam_t *nlp_pam;
  GOPPam *gop_pam;
  IISPam *iis_pam;
  common_pam_t *common_pam;
  SPPam *sp_pam;
  par_list_t *AllPamItems;
  int num_pam_items;

  vx_list_node_t *model_list;
  vx_list_node_t *sampler_list;
  int mutex_ready;
  pthread_mutex_t *mutex;

  vx_tuner_t tuner;  // parameter tuner state

  double infinity;
  VX_ENVLOG_FUNCTION log_func;
  void *log_data;
  VX_EXIT_FUNCTION exit_func;
  void *exit_data;
  xsolver_relay_t *relay;
  void **host_handles;
  const char *hook_file;
  int hook_line;
  VX_ERROR_CALLBACK error_callback;
  void *error_callback_data;

  // Command-line option parser state
  char *clopt_optarg;
  int clopt_reset;
  int clopt_optind;
  int clopt_opterr;
  int clopt_optopt;

  int quiet_load;
  int pam_count;
  int pam_count_check;
  int pam_name_width;
  int *pam_szid_index;

  // Outside-library connections
  vx_xdll_conn_t *conn_gurobi;
  conn_msk_t *conn_mosek;
  vx_xdll_conn_t *conn_conopt;
  vx_xdll_conn_t *conn_muparser;
  void *conn_osi;     // the process-wide OSI wrapper binding, when loaded
  void *conn_xvarno;  // the process-wide external-copy binding, when loaded
  void *kelpa_library;
  conn_highs_t *conn_highs;
  lua_State *lua_state;
  void *kelpa_env;
  conn_myuser_t *conn_myuser;
  vx_xdll_conn_t *conn_copt;
  conn_clp_t *conn_clp;
  vx_xdll_conn_t *conn_nlopt;
};

// Model and sampler lists, under the environment mutex. Append returns 0,
// 2010 for NULL arguments or 2001; remove returns 0, 2010, or 2015 when the
// item is not listed.
int vxi_env_add_model(pVXenv env, pVXmodel model);
int vxi_env_remove_model(pVXenv env, pVXmodel model);
int vxi_env_add_sampler(pVXenv env, void *sampler);
int vxi_env_remove_sampler(pVXenv env, void *sampler);
// Number of listed models (taken under the mutex).
int vxi_env_model_count(pVXenv env);

// Fatal-error and warning reporters: log the message (and the recorded
// source position), then call the error callback. vxi_exit_onerror
// additionally calls the exit function; it never ends the process and
// returns VXERR_INTERNAL_ERROR for the caller to pass back.
typedef int (*vxi_report_fn)(pVXenv env, const char *format, ...);
int vxi_exit_onerror(pVXenv env, const char *format, ...);
int vxi_warn(pVXenv env, const char *format, ...);
// Record file and line for the next report; return the reporter.
vxi_report_fn vxi_env_exitfun(pVXenv env, const char *file, int line);
vxi_report_fn vxi_env_warnfun(pVXenv env, const char *file, int line);
// Report "\nAssertion failed: %s" as a fatal error (returns 2015) or a
// warning (returns 0). Neither ends the process.
int vxi_xassert(pVXenv env, const char *expression, const char *file, int line);
int vxi_wassert(pVXenv env, const char *expression, const char *file, int line);
void vxi_set_error_callback(pVXenv env, VX_ERROR_CALLBACK callback, void *user_data);

// Process-wide list of live environments.
int vxi_getenv_activeCount();
int vxi_updatenv_activeCount(int delta);
int vxi_delenv_universe(pVXenv env);
// 1 when env is a live environment listed in the process-wide list.
int vxi_env_is_listed(pVXenv env);
// The process exit handler (deletes environments still listed).
void vxi_exit();

// Build information texts.
int vxi_get_ccom_info_string_ts(char *buffer, int size);
int vxi_print_ccom_info_verbose_buf(char *buffer, int size);
void vxi_print_ccom_info_verbose();
int has_avx2();
int built_with_avx2();
