// Parameter access by identifier: predicates that tell which identifiers
// the built-in parameter blocks serve. The exported getters and setters are
// declared in varno/params.h.
#pragma once

// 1 for an identifier read and written as an int by the built-in blocks.
int int_par_ok(int id);
// 1 for an identifier read and written as a double by the built-in blocks.
int dou_par_ok(int id);
// 1 for an identifier that an installed outside solver also receives.
int is_external_solve_par(int id);
// No string parameter is served by identifier: always 0.
int string_par_ok(int id);
