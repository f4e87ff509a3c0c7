// Library identity: version and build texts and the platform.
#include <cstdio>
#include <cstring>

#include "clib/base/getters.h"
#include "varno.h"

void VXgetLibArch(char *text, char *code) {
  if (code != nullptr) *code = 'D';
  if (text != nullptr) std::sprintf(text, "%s%s", "Linux 64", "x86");
}

void VXgetVersionInfo(char *version, char *build) {
  if (version != nullptr)
    std::sprintf(version, "%d.%d.%d.%03d", VX_VERSION_MAJOR, VX_VERSION_MINOR, VX_VERSION_BUILD,
                 VX_VERSION_REVISION);
  if (build != nullptr) {
    char arch[64];
    char code = 0;
    VXgetLibArch(arch, &code);
    char barrier[64], nonlinear[64];
    // No barrier library is connected process-wide; the linked nonlinear
    // solver reports version 3.
    std::snprintf(barrier, sizeof barrier, "Barrier Solver Version %d.%d.%03d", 0, 0, 0);
    std::snprintf(nonlinear, sizeof nonlinear, "Nonlinear Solver Version %g%s", 3.0, "");
    std::sprintf(build, "%s %s\n%s, %s\nPlatform %s (%c)%s%s", __DATE__, __TIME__, barrier,
                 nonlinear, arch, code, "", "");
  }
}

int vxi_get_compiler_info(char *buffer, const char *prefix) {
  if (buffer == nullptr) return 0;
  return std::sprintf(buffer, "%sGNU GCC %d.%d.%d\n", prefix != nullptr ? prefix : "", 7, 5, 0);
}
