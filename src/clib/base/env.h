// The environment record VXenv: root object of the solver library. It owns
// the error-message table, the parameter blocks and descriptor list, the
// model and sampler lists, the script interpreter and outside-library
// connections. Created by VXcreateEnv, freed by VXdeleteEnv (env.cpp).
#pragma once

#include <pthread.h>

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
struct vx_tuner_t;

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

  vx_tuner_t *tuner;  // parameter tuner state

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
  void *conn_gurobi;
  conn_msk_t *conn_mosek;
  void *conn_conopt;
  void *conn_muparser;
  void *conn_osi;
  void *conn_xvarno;
  void *kelpa_library;
  void *conn_highs;
  lua_State *lua_state;
  void *kelpa_env;
  void *conn_myuser;
  void *conn_copt;
  void *conn_clp;
  void *conn_nlopt;
};
