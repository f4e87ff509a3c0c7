// Infeasibility-analysis parameter block: creation with the defaults, copy, free.
#include "clib/base/iis_pam.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr int kOutOfMemory = 2001;
constexpr int kNullPointer = 2010;
}  // namespace

int VXinitIISPam(IISPam **slot) {
  *slot = nullptr;
  IISPam *p = static_cast<IISPam *>(std::calloc(1, sizeof(IISPam)));
  if (p == nullptr) return kOutOfMemory;
  p->print_level = 1;
  p->use_sfilter = 1;
  p->iter_limit = -1.0;
  p->time_limit = -1;
  p->analyze_level = 1;
  p->ius_analyze_level = 2;
  *slot = p;
  return 0;
}

int VXcopyIISPam(const IISPam *src, IISPam **dst) {
  if (src == nullptr || dst == nullptr) return kNullPointer;
  if (*dst == nullptr) {
    *dst = static_cast<IISPam *>(std::malloc(sizeof(IISPam)));
    if (*dst == nullptr) return kOutOfMemory;
  }
  if (*dst != src) std::memcpy(*dst, src, sizeof(IISPam));
  return 0;
}

void VXfreeIISPam(IISPam **slot) {
  if (slot == nullptr) return;
  std::free(*slot);
  *slot = nullptr;
}
