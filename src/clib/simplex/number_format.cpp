// Number formatting into the model's text slots.
#include "clib/simplex/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "clib/base/model.h"

namespace {

char *slot_of(VXmodel *model, int slot) {
  if (model == nullptr || slot < 0 || slot >= VXI_FMT_SLOTS) return nullptr;
  return model->fmt_slots[slot];
}

}  // namespace

const char *VXS_FormatDou(VXmodel *model, int slot, int width, int decimals, double value) {
  char *out = slot_of(model, slot);
  if (out == nullptr) return "";
  // A slot holds 31 characters and the terminator.
  int w = std::clamp(width, 0, VXI_FMT_SLOT_SIZE - 1);
  int d = std::clamp(decimals, 0, VXI_FMT_SLOT_SIZE - 1);
  int g = w - d - 2;
  char fmt[32];
  if (value == 0.0 || std::isnan(value)) {
    char wide[80];
    std::snprintf(wide, sizeof wide, "%*.*f", w, d, 0.0);
    std::snprintf(out, VXI_FMT_SLOT_SIZE, "%.31s", wide);
    return out;
  }
  double l = std::floor(std::log10(std::fabs(value)));
  bool fixed = l >= 0 ? l < g : d >= -l;
  if (fixed)
    std::snprintf(fmt, sizeof fmt, "%%%d.%df", w, d);
  else
    std::snprintf(fmt, sizeof fmt, "%%%d.%de", w, std::max(w - 8, 0));
  std::snprintf(out, VXI_FMT_SLOT_SIZE, fmt, value);
  return out;
}

const char *VXS_BadScaleMessage(VXmodel *model, int slot, double ratio, double tolerance) {
  char *out = slot_of(model, slot);
  if (out == nullptr) return "";
  out[0] = '\0';
  // ratio > 1/tolerance, compared without the rounding of 1/tolerance
  if (ratio * tolerance > 1.0) std::snprintf(out, VXI_FMT_SLOT_SIZE, "%s", "(badly scaled)");
  return out;
}
