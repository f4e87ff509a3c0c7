// Function timing profile of the simplex: one timing region of the model's
// profiler appended to "profile_func.log" with the LP size and counts, or
// taken as the CPU time of the model's solution record.
#pragma once

struct glp_t;

// Appends "title, m, n, nfct, iter, region name, seconds, seconds/nfct" to
// profile_func.log in the current directory; nothing when the record has no
// model or profiler, k is out of range or the file cannot be opened.
void dbg_log_func_cpu(glp_t *glp, int k);
// Sets the solution record's time to the seconds of region k (whole seconds
// and truncated milliseconds); nothing without a solution record.
void dbg_set_as_cputime(glp_t *glp, int k);
