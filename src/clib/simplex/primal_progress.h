// Progress monitor of the primal simplex: compares the phase objective and
// the infeasibility sum with the previous check, keeps the best basis,
// reacts to stalling (perturbation of the basic values, tolerance and LU
// adjustments, partial pricing, bigM growth) and finally asks for a method
// switch or ends the pass.
#pragma once

struct glp_t;

// One progress check after an iteration with current basic values and
// reduced costs. Returns 0 continue; 1 end the pass as infeasible; 2 switch
// to the dual simplex; 3 stop because of cycling; 5 no progress of an
// installed dynamic objective.
int pprogress(glp_t *glp);

// Events of a check: no improvement, and a worse objective. Return 0, 1 or
// 2 as pprogress; *perturbed is set to 1 when they perturbed.
int pevent_noimp(glp_t *glp, int *perturbed);
int pevent_nworse(glp_t *glp, int *perturbed);

// Moves the basic variables that sit at a bound (letter 'L' or 'U' in
// glp->rhsf per basic position) slightly inside their range and records
// the row-space image in glp->rhspert. pperturb picks pperturb1 under
// GLP_LPU_PLEX, else pperturb0. Return 0, or 1 when the record lacks the
// arrays the perturbation needs (nothing changed).
int pperturb(glp_t *glp);
int pperturb0(glp_t *glp);
int pperturb1(glp_t *glp);

// Ends a perturbation: perturb = 0 and a WFACT_ENDPERT request, so that the
// next factorization recomputes the unperturbed basic values.
void pperturb_remove(glp_t *glp, int line);
