// Small numeric helpers shared by the distribution units.
#pragma once

#include <climits>
#include <cmath>

namespace vxdist {

// Truncation toward zero to an int that saturates (NaN gives INT_MIN), so a
// huge or undefined double never reaches an undefined conversion.
inline int to_int(double v) {
  if (std::isnan(v)) return INT_MIN;
  if (v >= 2147483647.0) return INT_MAX;
  if (v <= -2147483648.0) return INT_MIN;
  return static_cast<int>(v);
}

// floor() as a saturated int.
inline int floor_int(double v) { return to_int(std::floor(v)); }
inline int ceil_int(double v) { return to_int(std::ceil(v)); }

}  // namespace vxdist
