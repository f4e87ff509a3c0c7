// Basis services shared by the dual and primal passes: the consistency test
// of the basis header, factorization with repair of singular positions, and
// the basic values of a dense pass.
#pragma once

#include <functional>
#include <vector>

#include "clib/simplex/glp.h"

// True when every basis position 0..m-1 holds exactly one basic variable of
// the nt = n + m variables and the header agrees with the statuses.
bool vxi_pass_basis_ok(const glp_t *g, int m, int nt);

// Factorizes the basis. A singular position gets the logical of its row;
// `replaced(old, pos)` lets the pass give the leaving variable a nonbasic
// status; when no position can be repaired, `slack_basis()` resets the basis.
// Returns 0 with a fresh factorization, else VXERR_NUMERIC_INSTABILITY.
int vxi_pass_factor(glp_t *g, int n, int m, const std::function<void(int old, int pos)> &replaced,
                    const std::function<void()> &slack_basis);

// Basic values from the right-hand side b and the nonbasic values (status
// at lower bound or fixed (-4): lb, at upper bound: ub, otherwise 0): writes
// x for every variable. `work` is scratch of length m. Returns the LU status.
int vxi_pass_basic_values(glp_t *g, int m, int nt, const std::vector<double> &b,
                          const std::vector<double> &lb, const std::vector<double> &ub,
                          std::vector<double> &x, std::vector<double> &work);

// Nonbasic status that fits a variable's bounds: -1 or -2 for a boxed one
// (as at_lower says), the status of its only finite bound, -3 when free.
int vxi_pass_bound_status(bool has_lo, bool has_up, bool at_lower);

// Slack basis header: the logical n+i is basic in position i. The
// structural statuses are the caller's.
void vxi_pass_slack_header(glp_t *g, int n, int m);
