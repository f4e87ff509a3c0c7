// Rejected (bit 0x1) and excluded (bit 0x4) marks of the simplex variables,
// with their running totals nreject and nexclude.
#pragma once

struct glp_t;

int vxi_reject_col(glp_t *glp, int j, const char *file, int line);
int vxi_exclude_col(glp_t *glp, int j, const char *file, int line);
int vxi_unreject_col(glp_t *glp, int j, const char *file, int line);
int vxi_unexclude_col(glp_t *glp, int j, const char *file, int line);
// Clear every mark of a kind; return how many were cleared.
int vxi_unreject_allcol(glp_t *glp);
int vxi_unexclude_allcol(glp_t *glp);
