// Stochastic parameter block SPPam (identifiers 6600-6649) and its
// accessors. One per environment, one copy per model.
#pragma once

#include "varno.h"

struct SPPam {
  int reserved_0;
  int topopt;
  int reopt;
  int method;
  int deqopt;
  int deteq_type;
  int print_level;
  int lp_print_level;
  int mip_print_level;
  int iter_lim;
  int bucket_size;
  int max_numscens;
  int internal_limit_a;
  int share_begstage;
  int nodelp_prelevel;
  int nsample_stage;
  int nsample_spar;
  int rg_seed;
  int calc_evpi;
  int debug_mask;
  int samp_cont_only;
  int varcontrol_method;
  int correlation_type;
  int wsbas;
  int ald_inner_iter_lim;
  int ald_outer_iter_lim;
  int core_order_by_stage;
  int namedata_level;
  int map_mpi2lp;
  int internal_flag_a;
  int autoaggr;
  int benchmark_scen;
  int add_mpi;
  int elim_fxvar;
  int sbd_numcandid;
  int sbd_objcutflag;
  int sbd_maxcuts;
  int ds_subform;
  int num_threads;
  int deteq_nblocks;
  int internal_count_b;
  int debug_flag;
  double relopttol;
  double absopttol;
  double time_lim;
  double feastol;
  double rel_psteptol;
  double rel_dsteptol;
  double infbnd;
  double bigm;
  double ald_dual_steplen;
  double ald_primal_steplen;
  double ald_primal_feastol;
  double ald_dual_feastol;
  double sbd_objcutval;
  char node_name_format[255];
  char scenario_name_format[255];
};

// Allocates the block with its defaults into *slot: 0 or 2001.
int VXinitSPPam(SPPam **slot);
// Copies src into *dst, allocating *dst when it is NULL: 0, 2010 or 2001.
int VXcopySPPam(const SPPam *src, SPPam **dst);
// Frees the block and sets *slot to NULL.
void VXfreeSPPam(SPPam **slot);

// Identifier predicates of the stochastic parameters.
int int_sp_par_ok(int id);
int dou_sp_par_ok(int id);
int string_sp_par_ok(int id);

// Block-level setter and getter: value points to an int, a double or a text
// (at most 254 characters) by the identifier. Setter: 0, 2010 NULL block or
// value, 2024 unknown identifier or refused value. Getter: 0, 2010 NULL
// value, 2009 NULL block or unknown identifier; a text needs 255 bytes.
int VXI_setStocParameter(SPPam *pam, int id, const void *value);
int VXI_getStocParameter(const SPPam *pam, int id, void *value);
