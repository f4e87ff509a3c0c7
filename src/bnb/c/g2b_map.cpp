// General-integer-to-binary map life cycle.
#include "bnb/c/g2b_map.h"

#include <cstdlib>

void vxi_g2bmap_free(void **map) {
  if (map == nullptr || *map == nullptr) return;
  std::free(*map);
  *map = nullptr;
}
