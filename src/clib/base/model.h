// The model record VXmodel: a model's data, names, parameter-block copies,
// callbacks, solution records and solver work data. Created by
// VXcreateModel, freed by VXdeleteModel (model.cpp).
#pragma once

#include "clib/base/env.h"

struct sol_t;
struct mipsol_t;
struct gopsol_t;
struct glp_t;
struct poststack_t;

struct VXmodel {
  pVXenv env;

  int last_error;
  int status;  // 13 no data, 14 loaded
  sol_t *sol;
  mipsol_t *mipsol;
  gopsol_t *gopsol;

  // Copies of the environment's parameter blocks (all but the common block)
  solver_pam_t *solver_pam;
  splex_pam_t *splex_pam;
  bnb_pam_t *bnb_pam;
  nlp_pam_t *nlp_pam;
  GOPPam *gop_pam;
  IISPam *iis_pam;
  SPPam *sp_pam;
  par_list_t *AllPamItems;
  int n_pam_items;

  // Solver work data
  pVXmodel prep_model;
  poststack_t *prep_stack;
  glp_t *glp;
  void *msk_task;
  void *xsolver_task;

  int obj_sense;  // 1 minimize, -1 maximize (VX_IPARAM_OBJSENSE)
};
