// Map of general-integer variables to their binary expansion.
#pragma once

// Frees the map and its arrays and sets the pointer to NULL.
void vxi_g2bmap_free(void **map);
