// Reset of the pricing weights and restore of the perturbation arrays and
// weights saved with the last saved basis.
#pragma once

struct glp_t;

int vxi_reset_norms(glp_t *glp, int restore);
void vxi_restore_pertold(glp_t *glp);
