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
  for (size_t k = 0; k < sc_vars.size(); ++k)
    if (sc_vars[k] == j) return (int)k;
  return -1;
}
