// Solver and common parameter blocks of the environment: the solver block
// (time limit, method, tuner and outside-solver log levels) exists in the
// environment and in every model; the common block (sampling parameters,
// default seed, outside-library file names) only in the environment.
#pragma once

#include "varno.h"

struct splex_pam_t;

struct solver_pam_t {
  double timlmt; // VX_DPARAM_SOLVER_TIMLMT, VX_IPARAM_SOLVER_TIMLMT
  int tuner_print_level; // VX_IPARAM_TUNER_PRINT_LEVEL
  int method; // VX_IPARAM_SOLVER_METHOD
  int dualsol; // VX_IPARAM_SOLVER_DUALSOL
  int xsolver_log_level; // VX_IPARAM_XSOLVER_LOG_LEVEL
};

// Slots of the outside-library file names in the common block.
enum {
  VX_LIBSLOT_GUROBI = 0,
  VX_LIBSLOT_MOSEK,
  VX_LIBSLOT_CONOPT4,
  VX_LIBSLOT_TOOLBOX,
  VX_LIBSLOT_EXPR,
  VX_LIBSLOT_MUMPS,
  VX_LIBSLOT_XVARNO,
  VX_LIBSLOT_OSI,
  VX_LIBSLOT_LUA,
  VX_LIBSLOT_HIGHS,
  VX_LIBSLOT_IPOPT,
  VX_LIBSLOT_MYUSER,
  VX_LIBSLOT_RESERVED,
  VX_LIBSLOT_COPT,
  VX_LIBSLOT_CLP,
  VX_LIBSLOT_NLOPT,
  VX_LIBSLOT_COUNT
};
#define VX_LIBNAME_SIZE 255

struct common_pam_t {
  int samp_ncm_method; // VX_IPARAM_SAMP_NCM_METHOD
  int samp_ncm_dstorage; // VX_IPARAM_SAMP_NCM_DSTORAGE
  double samp_ncm_cutobj; // VX_DPARAM_SAMP_NCM_CUTOBJ
  double samp_cdsinc; // VX_DPARAM_SAMP_CDSINC
  int samp_scale; // VX_IPARAM_SAMP_SCALE
  int samp_ncm_iterlim; // VX_IPARAM_SAMP_NCM_ITERLIM
  double samp_ncm_opttol; // VX_DPARAM_SAMP_NCM_OPTTOL
  double samp_cdsmax; // VX_DPARAM_SAMP_CDSMAX
  int samp_num_threads; // VX_IPARAM_SAMP_NUM_THREADS
  int samp_rg_buffer_size; // VX_IPARAM_SAMP_RG_BUFFER_SIZE
  int default_seed; // VX_IPARAM_DEFAULT_SEED
  char libname[VX_LIBSLOT_COUNT][VX_LIBNAME_SIZE];  // outside-library file names
};

// Allocates a zeroed block with its defaults into *slot: 0 or 2001.
int VXloadSolverPam(solver_pam_t **slot);
int VXinitCommonPam(common_pam_t **slot);
// Writes the barrier defaults into the simplex block (MOSEK's own defaults
// when a MOSEK environment is connected, once that binding exists). Returns 0.
int VXloadIPMPam(pVXenv env, splex_pam_t *block);

// Copies src into *dst, allocating *dst when it is NULL: 0, 2010 or 2001.
int VXcopySolverPam(const solver_pam_t *src, solver_pam_t **dst);
// Frees the block and sets *slot to NULL.
void VXfreeSolverPam(solver_pam_t **slot);
void VXfreeCommonPam(common_pam_t **slot);

// Raises *level to the largest of itself and the environment's LP, MIP and
// NLP print levels.
void VXI_getenv_base_printlevel(pVXenv env, int *level);
