// Context load: parameters from the parameter block, cut room, LP and
// integer data, bounds and the work areas of the search.
#include "bnb/c/context/bnb_load.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bnb/bnb_pam.h"
#include "bnb/c/context/bnb_context.h"
#include "bnb/c/context/bnb_loop.h"
#include "clib/base/model.h"

static int cap_int(long long v, long long room) {
  return (int)std::max(0LL, std::min(v, room));
}

void bnb_cut_capacity(long long m, long long n, long long nnz, double add_cut_per, int *max_cuts,
                      int *max_cut_nnz) {
  // 2·m·add_cut_per in double, then bounded before it becomes an integer.
  const double big = (double)LLONG_MAX / 4;
  long long c = (long long)std::min(2.0 * (double)m * add_cut_per, big);
  long long cuts = std::max(c, 5LL) + 5;
  if (50 * m < n)
    cuts = m < 200 ? 2 * cuts : cuts * 3 / 2;
  else if (m < 200)
    cuts *= 2;
  *max_cuts = cap_int(cuts, (long long)INT_MAX - m);
  long long cn = (long long)std::min((double)nnz * add_cut_per, big);
  *max_cut_nnz = cap_int(std::max(1000LL, m + cn + n), (long long)INT_MAX - nnz);
}

// Rule of the short integer columns: when most integer columns have fewer
// than three entries, cut room widens for models with few rows.
static void short_column_rule(bnb_context_t *ctx, const VXmodel *md) {
  const ipdata_t &ip = ctx->ipdata;
  const int n = ctx->lpdata.ncols, m = ctx->lpdata.nrows;
  const lmat_t *acol = ctx->lpdata.acol;
  if (ctx->is_sub_mip || ip.nint == 0 || !acol || acol->nvec < n) return;
  long long short_cols = 0;
  for (int k = 0; k < ip.nint; k++) {
    int j = ip.intlist[k];
    if (acol->adjlist[j + 1] - acol->adjlist[j] < 3) short_cols++;
  }
  (void)md;
  if (!(2 * short_cols > ip.nint && 9LL * n < 10 * short_cols)) return;
  if (2LL * m >= n) return;
  ctx->cut_capacity_mode = 1;
  if (ctx->max_cuts < std::min(5 * m, 500)) {
    ctx->max_cut_nnz = cap_int(2LL * ctx->max_cut_nnz, (long long)INT_MAX - ctx->lpdata.nnz);
    ctx->max_cuts = cap_int(2LL * ctx->max_cuts, (long long)INT_MAX - m);
    ctx->cut_capacity_mode = 2;
  }
}

static void copy_params(bnb_context_t *ctx, const bnb_pam_t *b) {
  ctx->int_tol = b->mip_inttol;
  ctx->rel_int_tol = b->mip_relinttol;
  ctx->rel_opt_tol = b->mip_relopttol;
  ctx->abs_opt_tol = b->mip_absopttol;
  ctx->zero_tol = b->zero_tol;
  ctx->bnb_dbl_param_half = b->bnb_dbl_param_half;
  ctx->node_pool_size = b->node_pool_size;
  ctx->add_cut_per = b->mip_addcutper;
  ctx->cut_level_top = b->mip_cutlevel_top;
  ctx->general_mode = b->mip_general_mode;
  ctx->branch_dir = b->mip_branchdir;
  ctx->branch_rule = b->mip_branchrule;
  ctx->local_branch_num = b->mip_localbranchnum;
  ctx->cutoff_obj_param = b->mip_cutoffobj;
  ctx->use_cutoff_obj = b->mip_usecutoffobj;
  ctx->pseudocost_rule = b->mip_pseudocost_rule;
  ctx->node_sel_rule = b->mip_nodeselrule == 0 ? 4 : b->mip_nodeselrule;
  // Weights of the two pseudo-cost products.
  const double w = b->mip_pseudocost_weigt;
  if (ctx->pseudocost_rule == 1) {
    ctx->pseudocost_weight_down = 0;
    ctx->pseudocost_weight_up = 6.25;
  } else if (ctx->pseudocost_rule == 2) {
    ctx->pseudocost_weight_down = 6.25;
    ctx->pseudocost_weight_up = 0;
  } else {
    ctx->pseudocost_weight_down = w > 1 ? 6.25 / w : 6.25;
    ctx->pseudocost_weight_up = w * ctx->pseudocost_weight_down;
  }
}

static void send_no_integer_message(bnb_context_t *ctx, VXmodel *md) {
  if (ctx->print_level <= 0 || ctx->is_sub_mip || !md->logfunc) return;
  const char *text = "\n\nThe problem is an LP.\n\n";
  if (ctx->lpdata.is_nonlinear)
    text = md->n_qc_rows > 0 ? "\n\nThe problem is an QP/QC/CONE (with out any integers).\n\n"
                             : "\n\nThe problem is an NLP (with out any integers).\n\n";
  char local[96];
  char *buf = ctx->msg_buf ? ctx->msg_buf : local;
  std::snprintf(buf, sizeof(local), "%s", text);
  md->logfunc(md, buf, md->logfunc_data);
}

// Work areas of a model with integer columns; 2001 when memory runs out.
static int build_work_areas(bnb_context_t *ctx) {
  const long long n = ctx->lpdata.ncols, m = ctx->lpdata.nrows, nint = ctx->ipdata.nint;
  const long long R = std::max<long long>(ctx->lpdata.maxrows, m);
  const long long dlen = 2 * nint + 3 * std::max(n, R) + n + std::max(m, n);
  const long long ilen = 3 * n + 2 * nint + 4 * R + std::max(n, R) + std::max(m, nint) + 8;
  if (dlen > INT_MAX || ilen > INT_MAX) return 2001;
  ctx->dwork = static_cast<double *>(std::calloc((size_t)dlen + 1, sizeof(double)));
  ctx->iwork = static_cast<int *>(std::calloc((size_t)ilen, sizeof(int)));
  ctx->int_work = static_cast<int *>(std::calloc((size_t)(4 * nint), sizeof(int)));
  if (!ctx->dwork || !ctx->iwork || !ctx->int_work) return 2001;
  ctx->dwork_len = (int)dlen;
  ctx->iwork_len = (int)ilen;
  return 0;
}

// Working bounds and right-hand sides from the model, integer bounds of
// the integer data moved into the model where they are tighter.
static int build_bounds(bnb_context_t *ctx, VXmodel *md) {
  const int n = ctx->lpdata.ncols, m = ctx->lpdata.nrows;
  ctx->cur_lb = static_cast<double *>(std::calloc(2 * (size_t)n + 3 * (size_t)m + 1, sizeof(double)));
  if (!ctx->cur_lb) return 2001;
  ctx->cur_ub = ctx->cur_lb + n;
  ctx->row_rhs = ctx->cur_ub + n;
  std::memcpy(ctx->cur_lb, md->lower, sizeof(double) * (size_t)n);
  std::memcpy(ctx->cur_ub, md->upper, sizeof(double) * (size_t)n);
  if (m) std::memcpy(ctx->row_rhs, md->rhs, sizeof(double) * (size_t)m);
  const ipdata_t &ip = ctx->ipdata;
  for (int k = 0; k < ip.nint; k++) {
    int j = ip.intlist[k];
    if (ip.int_lb[k] >= -2147483646 && std::fabs(ip.int_lb[k] - ctx->cur_lb[j]) > ctx->zero_tol) {
      ctx->cur_lb[j] = ip.int_lb[k];
      VXmodifyLowerBounds(md, 1, &j, &ctx->cur_lb[j]);
    }
    if (ip.int_ub[k] <= 2147483645 && std::fabs(ip.int_ub[k] - ctx->cur_ub[j]) > ctx->zero_tol) {
      ctx->cur_ub[j] = ip.int_ub[k];
      VXmodifyUpperBounds(md, 1, &j, &ctx->cur_ub[j]);
    }
  }
  return 0;
}

static int load_steps(bnb_context_t *ctx, VXmodel *lp_model, VXmodel *orig_model,
                      bnb_pam_t *lp_bnb_block, const bnb_pam_t *bnb_block) {
  int rc = lpdata_allocate(lp_model, 1, orig_model == nullptr, &ctx->lpdata, 0, 0, ctx->zero_tol, 0,
                           0, 0);
  if (rc) return rc;
  const int n = ctx->lpdata.ncols, m = ctx->lpdata.nrows, nnz = ctx->lpdata.nnz;
  bnb_cut_capacity(m, n, nnz, ctx->add_cut_per, &ctx->max_cuts, &ctx->max_cut_nnz);
  if (ctx->lpdata.is_nonlinear) {
    ctx->is_nonlinear = 1;
    ctx->rel_int_tol *= 10;
  }
  int differs = 0;
  rc = ipdata_allocate(lp_model, &ctx->lpdata, 1, 0, ctx->max_cuts, &ctx->ipdata, ctx->zero_tol,
                       ctx->int_tol, 0, &differs);
  if (rc) return rc;
  short_column_rule(ctx, lp_model);
  ctx->ipdata.colflags = ctx->lpdata.col_flags;
  const int nint = ctx->ipdata.nint;
  if (nint == 0) {
    send_no_integer_message(ctx, lp_model);
  } else {
    if ((rc = build_work_areas(ctx))) return rc;
    if ((rc = build_bounds(ctx, lp_model))) return rc;
    ctx->x_work = static_cast<double *>(std::calloc((size_t)n + 1, sizeof(double)));
    if (!ctx->x_work) return 2001;
  }
  ctx->incumbent_obj = ctx->lpdata.obj_sense == -1 ? -1e30 : 1e30;
  ctx->cutoff_obj = 1e30;
  ctx->global_bound = -1e30;
  ctx->max_global_bound = ctx->bound_limit = 1e30;
  ctx->max_lp_rows = -1;
  ctx->nint_work = nint;
  // Root cuts pay off poorly on wide models with long rows and few integers.
  const long long nbin = ctx->ipdata.nbin;
  if (n > 20000 && m >= 5001 && m <= 9999 && nnz <= 149999 && nnz / m > 20 && nint > 0 &&
      n / nint > 40)
    ctx->cut_level_top = 0;
  else if (nbin == 0 && nint <= 39 && m >= 11 && m <= 19 && n <= 59 && nnz <= 149 &&
           (ctx->general_mode & 2))
    ctx->cut_level_top = 256;
  if (ctx->cut_level_top != bnb_block->mip_cutlevel_top && lp_bnb_block)
    lp_bnb_block->mip_cutlevel_top = ctx->cut_level_top;
  ctx->load_done = 1;
  return 0;
}

int bnb_load(bnb_context_t *ctx, VXmodel *lp_model, VXmodel *orig_model, bnb_pam_t *lp_bnb_block,
             const bnb_pam_t *bnb_block, int print_level, int is_sub_mip, char *msg_buf) {
  // A context loaded before and not unloaded gives its memory back first.
  if (ctx->data_owned == 1) bnb_unload(ctx);
  std::memset(ctx, 0, sizeof(*ctx));
  if (!bnb_block) bnb_block = lp_bnb_block ? lp_bnb_block : lp_model->bnb_pam;
  if (!lp_bnb_block) lp_bnb_block = lp_model->bnb_pam;
  ctx->print_level = print_level;
  ctx->is_sub_mip = is_sub_mip;
  ctx->msg_buf = msg_buf;
  ctx->data_owned = 1;
  copy_params(ctx, bnb_block);
  ctx->root_node = ctx->cur_node = ctx->prev_node = -1;
  ctx->local_nodes[0] = -1;
  ctx->indep_current = -1;
  ctx->lp_model = lp_model;
  ctx->orig_model = orig_model;
  int rc = load_steps(ctx, lp_model, orig_model, lp_bnb_block, bnb_block);
  if (print_level & 32)
    VXlogmod(lp_model, 1, rc ? "\nError: bnb_load returned err %d..." : "\nCompleted bnb_load ...",
             rc);
  return rc;
}
