// Model statistics record and the print-level helpers: counts by kind of
// the loaded data, magnitude ranges with a bad-scale verdict, and the
// summary lines written to the model log (stats.cpp).
#pragma once

#include "clib/base/model.h"

struct model_stats_t {
  int n_lb, n_ub, n_bx, n_fx, n_fr, n_sb;
  int n_le, n_eq, n_ne, n_rn, n_ge;
  int n_nonz;
  int max_row_nnz, max_col_nnz;
  double geo_row_nnz, geo_col_nnz;
  int n_bin, n_int, n_cont;
  int n_bin_cons, n_int_cons, n_cont_cons;
  int n_sets, n_card_vars, n_sos1_vars, n_sos2_vars, n_sos3_vars;
  int n_sc_vars;
  int n_qc_nonz, n_qc_vars, n_qc_cons;
  int n_cone_nonz;
  int n_posd;
  int n_alldiff;
  int n_nlp_cons, n_nlp_vars, n_nlp_nonz, n_nlpobj_nonz, n_nlp_ops;
  double a_max, a_min, b_max, b_min, c_max, c_min, u_max, u_min, l_max, l_min;
  double pre_a_max, pre_a_min, pre_b_max, pre_b_min, pre_c_max, pre_c_min;
  double pre_u_max, pre_u_min, pre_l_max, pre_l_min;
  int badscale_pre;
  int badscale_mask;
  int complete;
  int n_col1, n_col2, n_row1, n_row2eq;
  int *row_order;
  int *col_order;
  int *row_order_aux;
  int *col_order_aux;
  int order_ncons, order_nvars;  // dimensions the order arrays were made for
};

// Frees the statistics record with its order arrays; NULL-safe.
void vxi_stats_free(model_stats_t **stats);

int VXI_sav_printlevel(pVXmodel model, int level);
int VXI_restore_printlevel(pVXmodel model);
int VXI_max_printlevel(pVXmodel model);
int VXI_get_base_printlevel(pVXmodel model, int *level);

int VXI_LoadAllStats(pVXmodel model);
int VXI_LoadBaseStats(pVXmodel model);
int VXI_LoadIntStats(pVXmodel model);
int VXI_LoadSETStats(pVXmodel model);
int VXI_LoadSEMIStats(pVXmodel model);
int VXI_LoadQCPStats(pVXmodel model);
int VXI_LoadNLPStats(pVXmodel model);
int VXI_LoadPOSDStats(pVXmodel model);
int VXI_LoadALLDIFFStats(pVXmodel model);
int VXI_LoadStocStats(pVXmodel model);
int VXI_LoadTimeStats(pVXmodel model);
int VXI_DisplayBaseSize(pVXmodel model, int flag);
int VXI_DisplayDataRange(pVXmodel model, int flag);
int VXI_LoadNnzData(pVXmodel model, double *total, double *rows, double *cols);
int VXI_GetRankData(pVXmodel model, const int *row_vals, const int *col_vals,
                    double *total, double *rows, double *cols, int top,
                    int *top_rows, int *top_cols, const char *context,
                    int verbose);
int compare_by_index(const void *a, const void *b);
