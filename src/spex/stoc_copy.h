// Copies of a model's parameter blocks and callback registrations, used by
// the model copies and the stochastic model builders.
#pragma once

struct VXmodel;

// Copies the simplex, nonlinear, infeasibility, global, branch-and-bound and
// stochastic parameter blocks of src into dst, then the descriptor list.
// Returns 0, 2010 or 2001.
int XSP_memCopyPam(VXmodel *dst, VXmodel *src);
// Gives dst the log function, progress callback and user-function evaluator
// of src (through their setters) and src's log relay. Returns 0 or 2010.
int XSP_memCopyCback(VXmodel *dst, VXmodel *src);
