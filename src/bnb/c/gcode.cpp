// Gray codes and the self test that prints their table.
#include "bnb/c/gcode.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "varno/errors.h"

int vxi_gcode_bin2gray(unsigned i) { return static_cast<int>(i ^ (i >> 1)); }

namespace {

std::string bits(unsigned v, int w) {
  std::string s(static_cast<size_t>(w), '0');
  for (int k = 0; k < w; k++)
    if ((v >> k) & 1u) s[static_cast<size_t>(w - 1 - k)] = '1';
  return s;
}

}  // namespace

int vxi_gcode_test(int argc, char **argv) {
  if (argc < 2 || argv == nullptr || argv[1] == nullptr) {
    std::printf("usage: bin2gray <max-index> [verb]\n");
    std::fflush(stdout);
    return VXERR_ERROR_IN_INPUT;  // the host's process goes on
  }
  long n = std::strtol(argv[1], nullptr, 10);
  int verb = argc > 2 && argv[2] != nullptr ? std::atoi(argv[2]) : 0;
  if (n < 0 || n > (1L << 24)) return VXERR_ERROR_IN_INPUT;
  int w = 0;
  while ((1L << w) < n + 1) w++;
  std::printf("width=%d\n", w);
  std::printf("%5s %10s %10s %10s\n", "Dec", "Bin", "Gray", "Gray'");
  std::printf("--------------------------------------\n");
  if (verb != 0) {
    for (long i = 0; i <= n; i++) {
      std::string g = bits(static_cast<unsigned>(vxi_gcode_bin2gray(static_cast<unsigned>(i))), w);
      std::string c = g;
      for (char &ch : c) ch = ch == '0' ? '1' : '0';
      std::printf("%5ld %10s %10s %10s\n", i, bits(static_cast<unsigned>(i), w).c_str(), g.c_str(),
                  c.c_str());
    }
  }
  std::fflush(stdout);
  return 0;
}
