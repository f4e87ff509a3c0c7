// Relay table of an outside LP solver: the operations a binding installs in
// the environment with VXinstalExternalSolver, its removal and the
// progress table of an outside solve.
#pragma once

#include "varno.h"

struct xsolver_relay_t {
  VX_RELAY_ENVDELETE env_delete;      // 1
  VX_RELAY_CREATE create;             // 2
  VX_RELAY_DELETE del;                // 3
  VX_RELAY_LOADLP load_lp;            // 4
  VX_RELAY_MODBOUND mod_lower;        // 5
  VX_RELAY_MODBOUND mod_upper;        // 6
  VX_RELAY_MODBOUND mod_rhs;          // 7
  VX_RELAY_MODAJ mod_aj;              // 8
  VX_RELAY_DELAJ del_aj;              // 9
  VX_RELAY_MODBOUND mod_obj;          // 10
  VX_RELAY_MODOBJCONST mod_objconst;  // 11
  VX_RELAY_MODCONTYPE mod_contype;    // 12
  VX_RELAY_ADDCONS add_cons;          // 13
  VX_RELAY_ADDVARS add_vars;          // 14
  VX_RELAY_DELITEMS del_cons;         // 15
  VX_RELAY_DELITEMS del_vars;         // 16
  VX_RELAY_LOADBASIS load_basis;      // 17
  VX_RELAY_SETIPAR set_ipar;          // 18
  VX_RELAY_SETDPAR set_dpar;          // 19
  VX_RELAY_OPTIMIZE optimize;         // 20
  VX_RELAY_TRAN btran;                // 21
  VX_RELAY_DENSETRAN dense_btran;     // 22
  VX_RELAY_TRAN ftran;                // 23
  VX_RELAY_DENSETRAN dense_ftran;     // 24
  VX_RELAY_GENERIC set_alloc_sizes;   // 25
  VX_RELAY_GENERIC add_empty_spaces;  // 26
  VX_RELAY_EXITFUNC set_exit_func;    // 27
  VX_RELAY_SETCB set_callback;        // 28
  VX_RELAY_SETLOG set_log_func;       // 29
  VX_RELAY_GETSOL get_solution;       // 30
  VX_RELAY_GETINFO get_info;          // 31
  VX_RELAY_SOLVEMIP solve_mip;        // 32
  VX_RELAY_LOADVARTYPE load_vartype;  // 33
  VX_RELAY_GENERIC load_mip_start;    // 34
  VX_RELAY_GENERIC set_mip_callback;  // 35
  int vendor;                         // 36
  void *connection;                   // 37
};

// The relay table of the model's environment when the model's
// VX_IPARAM_SPLEX_USE_EXTERNAL names its vendor, else NULL.
xsolver_relay_t *vxi_relay_of(pVXmodel model);

// Deletes the model's outside task (field 3); nothing when there is none.
void vxi_relay_drop_task(pVXmodel model);

// Environment deletion: calls field 1 with the connection and frees the
// table (the models are already gone).
void vxi_relay_env_release(pVXenv env);

// Passes the environment's exit function to an installed table (field 27).
void vxi_relay_pass_exit_func(pVXenv env);

// Progress table of an outside solve: the CUR items (filled by
// VXgetQuickbackAllInfo), one result code per item 11700, 11701, 11702,
// 11704..11713, then the fields of the progress log kept by a binding.
struct vxi_progress_t {
  double sub_obj, sub_pinf, cur_obj;
  int iter;
  double best_bound;
  int status, lp_count, branch_count, active_count, nlp_count, mip_count, cut_count;
  double iter_d, time;
  int rc[13];
  int last_iter, last_sec;
  int line_count;  // negative before the first line
  int lp_print, mip_print, mip_mode;
  double print_interval;
  int header_period;  // negative: no log
};

// Fills the table with one progress query per item; failed items get
// -code (counts, time), sense*1e30 (objectives), -sense*1e30 (bound) or
// 1e30 (infeasibility). Returns 0 (2010 for NULL arguments).
int VXgetQuickbackAllInfo(pVXmodel model, int location, vxi_progress_t *table);

// One progress line (and the header when due) of an outside solve through
// the model's log function; tag NULL names the worker ("X%02d").
void relay_print_banner_as_varno(pVXmodel model, vxi_progress_t *table, const char *tag,
                                 int worker);
