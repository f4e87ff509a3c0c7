// Gray codes of the logarithmic SOS2 formulation and their self test.
#pragma once

// Gray code of i: i XOR (i >> 1).
int vxi_gcode_bin2gray(unsigned i);
// Self test on a command line (argv[0] the largest index, argv[1] an
// optional verbosity): prints the width and the table of binary and Gray
// codes on standard output; 2025 when the largest index is missing.
int vxi_gcode_test(int argc, char **argv);
