// Model description helpers shared by the file readers and writers.
#include "clib/io/text_model_data.h"

#include <cstdarg>
#include <cstdio>

char vxi_model_desc_t::vtype(int j) const {
  if (sc_index(j) >= 0) return 'S';
  if (col_type.empty()) return 'C';
  char c = col_type[j];
  if (c == 'C' || c == 'S') return c;
  return (lower[j] == 0.0 && upper[j] == 1.0) ? 'B' : 'I';
}

int vxi_model_desc_t::sc_index(int j) const {
  if (sc_vars.empty() || j < 0) return -1;
  if (sc_cache_.size() != obj.size() || sc_cache_count_ != sc_vars.size()) {
    sc_cache_.assign(obj.size(), -1);
    for (size_t k = 0; k < sc_vars.size(); ++k)
      if (sc_vars[k] >= 0 && sc_vars[k] < (int)obj.size()) sc_cache_[sc_vars[k]] = (int)k;
    sc_cache_count_ = sc_vars.size();
  }
  return j < (int)sc_cache_.size() ? sc_cache_[j] : -1;
}
