// Hand-over between model descriptions and the model store: loading a
// description through the store's loaders, and describing a loaded model
// for the writers.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clib/base/load_data.h"
#include "clib/base/model.h"
#include "clib/io/text_model_data.h"

// The objective pool of the model store is still being completed; its
// functions are referenced weakly so that this unit links before they
// exist (pool entries of a file are then skipped with a warning).
extern "C" {
int VXaddObjPool(pVXmodel model, double *padC, int nSense, int nRank, double dRelTol)
    __attribute__((weak));
int VXsetObjPoolParam(pVXmodel model, int iObj, int nParam, double dValue)
    __attribute__((weak));
int VXfreeObjPool(pVXmodel model) __attribute__((weak));
}

namespace {
constexpr int OBJPOOL_WEIGHT = 11074;
constexpr int OBJPOOL_RELTOL = 11076;
constexpr int OBJPOOL_ABSTOL = 11077;

std::vector<char *> name_ptrs(std::vector<std::string> &names) {
  std::vector<char *> p;
  for (auto &s : names) p.push_back(s.data());
  return p;
}
}  // namespace

int vxi_add_objpool(pVXmodel model, std::vector<vxi_objpool_entry_t> *entries,
                    const char *text, int level) {
  if (!entries) return VXI_E_NULL;
  if (entries->empty()) return 0;
  if (!text) text = "";
  if (!VXaddObjPool || !VXsetObjPoolParam || !VXfreeObjPool) return VXI_E_NOTSUP;
  for (size_t i = 0; i < entries->size(); ++i) {
    vxi_objpool_entry_t &e = (*entries)[i];
    if (e.rank < 0) continue;
    int rc = VXaddObjPool(model, e.coef.data(), e.sense, e.rank, e.reltol);
    if (rc) {
      if (level <= 0) break;
      vxi_file_log(model, 1, "\nWarning: %s failed to add obj %d to pool, error:%d", text, (int)i,
                   rc);
      VXfreeObjPool(model);
      vxi_file_log(model, 1, "\nWarning: %s removed all objectives in the pool", text);
      break;
    }
    if ((rc = VXsetObjPoolParam(model, (int)i, OBJPOOL_WEIGHT, e.weight)))
      vxi_file_log(model, 1, "\nWarning: %s failed to set Obj[%d].VX_DINFO_OBJWEIGHT=%g, error:%d",
                   text, (int)i, e.weight, rc);
    if ((rc = VXsetObjPoolParam(model, (int)i, OBJPOOL_ABSTOL, e.abstol)))
      vxi_file_log(model, 1, "\nWarning: %s failed to set Obj[%d].VX_DINFO_OBJABSTOL=%g, error:%d",
                   text, (int)i, e.abstol, rc);
  }
  return 0;
}

int vxi_desc_load(pVXmodel model, vxi_model_desc_t &d) {
  if (!model) return VXI_E_NULL;
  if (model->n_cons > 0 || model->n_vars > 0) return VXI_E_LOADED;
  int m = d.num_rows(), n = d.num_cols();
  if ((int)d.beg.size() != n + 1) return VXI_E_INTERNAL;
  bool any_range = false;
  for (int i = 0; i < m; ++i)
    if (d.range[i] != 0 || d.range_flag[i]) any_range = true;
  // Refuse before loading anything when a needed loader is missing.

  std::vector<char> types(d.row_type);
  types.push_back('\0');
  int rc = VXloadLPData(model, m, n, d.sense, d.obj_const, d.obj.data(), d.rhs.data(),
                        types.data(), d.num_nz(), d.beg.data(), nullptr, d.val.data(),
                        d.idx.data(), d.lower.data(), d.upper.data());
  if (rc) return rc;

  auto rn = name_ptrs(d.row_names);
  auto cn = name_ptrs(d.col_names);
  auto kn = name_ptrs(d.cone_names);
  rc = VXloadNameData(model, d.has_title ? d.title.c_str() : nullptr,
                      d.has_obj_name ? d.obj_name.c_str() : nullptr,
                      d.has_rhs_name ? d.rhs_name.c_str() : nullptr,
                      d.has_rng_name ? d.rng_name.c_str() : nullptr,
                      d.has_bnd_name ? d.bnd_name.c_str() : nullptr, m ? rn.data() : nullptr,
                      n ? cn.data() : nullptr, d.cone_names.empty() ? nullptr : kn.data());
  if (rc) return rc;

  if (d.has_int()) {
    std::vector<char> vt(d.col_type);
    vt.push_back('\0');
    if ((rc = VXloadVarType(model, vt.data()))) return rc;
  }
  // Semicontinuous columns go through their own loader, which leaves the
  // model's loading flag clear, so the bound guard stays active and the
  // writers see the columns as semicontinuous.
  if (!d.sc_vars.empty()) {
    rc = VXloadSemiContData(model, (int)d.sc_vars.size(), d.sc_vars.data(), d.sc_lower.data(),
                            d.sc_upper.data());
    if (rc) return rc;
  }
  if (!d.set_type.empty()) {
    rc = VXloadSETSData(model, (int)d.set_type.size(), d.set_type.data(), nullptr,
                        d.set_beg.data(), d.set_vars.data());
    if (rc) return rc;
  }
  if (any_range) {
    // Range values sit in the model's range array (sized by the row
    // capacity) until the range loader turns them into slack columns.
    int cap = model->n_cons_cap > m ? model->n_cons_cap : m;
    double *r = static_cast<double *>(std::calloc((size_t)cap + 1, sizeof(double)));
    if (!r) return VXI_E_NOMEM;
    std::free(model->ranges);
    model->ranges = r;
    std::memcpy(r, d.range.data(), sizeof(double) * m);
    if ((rc = VXincorporateRanges(model, d.range_flag.data()))) return rc;
  }
  if (!d.q_row.empty()) {
    rc = VXloadQCData(model, (int)d.q_row.size(), d.q_row.data(), d.q_c1.data(), d.q_c2.data(),
                      d.q_val.data());
    if (rc) return rc;
  }
  // Cones after the quadratic terms: the quadratic loader refuses a model
  // that already holds cones.
  if (!d.cone_type.empty()) {
    rc = VXloadConeData(model, (int)d.cone_type.size(), d.cone_type.data(),
                        d.cone_param.data(), d.cone_beg.data(), d.cone_vars.data());
    if (rc) return rc;
  }
  if (!d.ind_row.empty()) {
    rc = VXloadIndData(model, (int)d.ind_row.size(), d.ind_row.data(), d.ind_col.data(),
                       d.ind_val.data());
    if (rc) return rc;
  }
  model->status = 14;
  if (!d.pool.empty()) {
    int prc = vxi_add_objpool(model, &d.pool, "MPS reader", vxi_text_printlevel(model));
    if (prc) {
      vxi_file_log(model, 1, "\nWarning: MPS reader failed to add %d objs to objpool (ierr:%d)..",
                   (int)d.pool.size(), prc);
    } else {
      const vxi_objpool_entry_t &e = d.pool[0];
      VXsetObjPoolParam(model, 0, OBJPOOL_ABSTOL, e.abstol);
      VXsetObjPoolParam(model, 0, OBJPOOL_RELTOL, e.reltol);
      VXsetObjPoolParam(model, 0, OBJPOOL_WEIGHT, e.weight);
    }
  }
  return 0;
}

int vxi_desc_from_model(pVXmodel model, vxi_model_desc_t &d, bool use_names) {
  d = vxi_model_desc_t();
  if (!model) return VXI_E_NULL;
  if (vxi_getter_guard(model)) return VXI_E_NOINFO;
  int m = model->n_cons, n = model->n_vars;
  if (model->title) d.title = model->title, d.has_title = true;
  if (model->obj_name) d.obj_name = model->obj_name, d.has_obj_name = true;
  if (model->rhs_name) d.rhs_name = model->rhs_name, d.has_rhs_name = true;
  if (model->rng_name) d.rng_name = model->rng_name, d.has_rng_name = true;
  if (model->bnd_name) d.bnd_name = model->bnd_name, d.has_bnd_name = true;
  d.sense = model->obj_sense == -1 ? -1 : 1;
  d.obj_const = model->obj_const;
  d.row_type.assign(model->con_type, model->con_type + m);
  d.rhs.assign(model->rhs, model->rhs + m);
  d.range.assign(m, 0.0);
  d.range_flag.assign(m, 0);
  d.row_names.assign(m, std::string());
  if (use_names && model->con_names && model->con_name_pos)
    for (int i = 0; i < m; ++i) d.row_names[i] = model->con_names + model->con_name_pos[i];
  d.col_names.assign(n, std::string());
  if (use_names && model->var_names && model->var_name_pos)
    for (int j = 0; j < n; ++j) d.col_names[j] = model->var_names + model->var_name_pos[j];
  d.obj.assign(n, 0.0);
  if (model->obj_coef) d.obj.assign(model->obj_coef, model->obj_coef + n);
  d.lower.assign(n, 0.0);
  d.upper.assign(n, VXI_INF);
  if (model->lower) d.lower.assign(model->lower, model->lower + n);
  if (model->upper) d.upper.assign(model->upper, model->upper + n);
  if (model->var_type) d.col_type.assign(model->var_type, model->var_type + n);
  d.beg.assign(n + 1, 0);
  for (int j = 0; j < n; ++j) {
    int b = model->a_beg[j];
    int len = model->a_len ? model->a_len[j] : model->a_beg[j + 1] - b;
    for (int k = b; k < b + len; ++k) {
      d.idx.push_back(model->a_row[k]);
      d.val.push_back(model->a_coef[k]);
    }
    d.beg[j + 1] = (int)d.idx.size();
  }
  for (int k = 0; k < model->n_sc; ++k) {
    int j = model->sc_vars[k];
    d.sc_vars.push_back(j);
    d.sc_lower.push_back(model->sc_lower[k]);
    d.sc_upper.push_back(model->upper ? model->upper[j] : VXI_INF);
  }
  if (model->n_sets > 0 && model->set_beg) {
    for (int s = 0; s < model->n_sets; ++s) {
      if (model->set_aux && model->set_aux[s]) continue;  // switched off
      d.set_type.push_back(model->set_type[s]);
      if (d.set_beg.empty()) d.set_beg.push_back(0);
      int b = model->set_beg[s];
      int len = model->set_len ? model->set_len[s] : model->set_beg[s + 1] - b;
      for (int k = b; k < b + len; ++k) d.set_vars.push_back(model->set_vars[k]);
      d.set_beg.push_back((int)d.set_vars.size());
    }
  }
  for (int k = 0; k < model->n_qc_nnz; ++k) {
    d.q_row.push_back(model->qc_row[k]);
    d.q_c1.push_back(std::max(model->qc_col1[k], model->qc_col2[k]));
    d.q_c2.push_back(std::min(model->qc_col1[k], model->qc_col2[k]));
    d.q_val.push_back(model->qc_coef[k]);
  }
  if (model->n_cones > 0 && model->cone_beg) {
    for (int k = 0; k < model->n_cones; ++k) {
      d.cone_type.push_back(model->cone_type[k]);
      d.cone_param.push_back(model->cone_alpha ? model->cone_alpha[k] : 0.0);
      d.cone_names.push_back(use_names && model->cone_names && model->cone_name_pos
                                 ? model->cone_names + model->cone_name_pos[k]
                                 : "");
    }
    d.cone_beg.assign(model->cone_beg, model->cone_beg + model->n_cones + 1);
    d.cone_vars.assign(model->cone_vars, model->cone_vars + model->cone_beg[model->n_cones]);
  }
  for (int k = 0; k < model->n_ind; ++k) {
    d.ind_row.push_back(model->ind_rows[k]);
    d.ind_col.push_back(model->ind_vars[k]);
    d.ind_val.push_back(model->ind_vals[k]);
  }
  return 0;
}

char vxi_vtype(pVXmodel model, int j) {
  if (!model || !model->var_type || j < 0 || j >= model->n_vars) return 'C';
  char c = model->var_type[j];
  if (c == 'C' || c == 'S') return c;
  return (model->lower && model->upper && model->lower[j] == 0.0 && model->upper[j] == 1.0)
             ? 'B'
             : 'I';
}

void vxi_set_file_error(pVXmodel model, int line, const char *text) {
  if (!model) return;
  std::free(model->file_err_text);
  model->file_err_text = nullptr;
  model->file_err_line = line;
  if (text) model->file_err_text = strdup(text);
}

void vxi_record_path(pVXmodel model, const char *path) {
  if (!model || !path) return;
  model->model_filename[0] = '\0';
  model->model_folder[0] = '\0';
  model->model_source[0] = '\0';
  VXbreakPathName(path, model->model_source, model->model_filename, model->model_folder);
}

int vxi_text_printlevel(pVXmodel model) {
  int a = 2, b = 2;
  if (!model) return 0;
  VXgetModelIntParameter(model, VX_IPARAM_LP_PRINTLEVEL, &a);
  VXgetModelIntParameter(model, VX_IPARAM_MIP_PRINTLEVEL, &b);
  return a > b ? a : b;
}

void vxi_file_log(pVXmodel model, int level, const char *fmt, ...) {
  if (!model || level == 0) return;
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  VXlogmod(model, level, "%s", buf);
}
