// Ranged rows into slack columns: every row with a range becomes an
// equality with one bounded slack column, so that row types can state the
// two-sided activity.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "clib/base/load_data.h"
#include "clib/base/sol_records.h"
#include "clib/base/stats.h"
#include "varno.h"

int VXincorporateRanges(pVXmodel m, int *panRanged) {
  int rc = vxi_model_guard(m);
  if (rc != 0) return rc;
  if (m->status != VXI_MODEL_LOADED) return VXERR_MODEL_NOT_LOADED;
  const int mc = m->n_cons;
  std::vector<int> rows;
  std::vector<double> coef, up;
  for (int i = 0; i < mc; i++) {
    double r = m->ranges != nullptr ? m->ranges[i] : 0.0;
    char t = m->con_type[i];
    bool ranged = r != 0.0 || (panRanged != nullptr && panRanged[i] != 0 && t != 'E');
    // A free row bounds nothing: its range is ignored rather than turning
    // the row into a constraint.
    if (!ranged || t == 'N') continue;
    double a = std::fabs(r);
    rows.push_back(i);
    if (t == 'G') coef.push_back(-1.0), up.push_back(a);
    else if (t == 'L') coef.push_back(1.0), up.push_back(a);
    else if (r > 0) coef.push_back(-1.0), up.push_back(r);
    else coef.push_back(1.0), up.push_back(-r);
  }
  const int k = static_cast<int>(rows.size());
  if (m->stats != nullptr) m->stats->n_rn = k;
  if (k == 0) return 0;
  std::vector<std::string> names(k);
  std::vector<const char *> name_ptrs(k);
  for (int s = 0; s < k; s++) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "slk%05d", s);
    names[s] = buf;
    name_ptrs[s] = names[s].c_str();
  }
  std::vector<double> lo(k, 0.0);
  rc = vxi_append_columns(m, k, rows.data(), coef.data(), nullptr, lo.data(), up.data(),
                          name_ptrs.data());
  if (rc != 0) return rc;
  for (int i : rows) m->con_type[i] = 'E';
  rc = vxi_post_load_refresh(m);
  if (rc != 0) return rc;
  return VXI_LoadBaseStats(m);
}
