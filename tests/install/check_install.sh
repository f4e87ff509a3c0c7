#!/usr/bin/env bash
# Installs the build into a fresh prefix, then builds a small C host program
# against it twice: once through pkg-config and once through find_package.
set -euo pipefail
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

cat > "$work/host.c" <<'C'
#include <stdio.h>
#include <varno.h>
int main(void) {
  int err = 0;
  char text[VX_MAX_ERRMSG_LENGTH];
  pVXenv env = VXcreateEnv(&err);
  if (env == NULL || err != 0) return 1;
  VXgetErrorMessage(env, VXERR_ILLEGAL_NULL_POINTER, text);
  printf("%s\n", text);
  return VXdeleteEnv(&env) == 0 ? 0 : 2;
}
C
libdir=$(ls -d "$prefix"/lib*/pkgconfig | head -n1)
export PKG_CONFIG_PATH="$libdir"
${CC:-cc} -std=c99 -Wall -Werror -o "$work/host_pc" "$work/host.c" $(pkg-config --cflags --libs varno)
LD_LIBRARY_PATH="$(dirname "$libdir")" "$work/host_pc"

mkdir -p "$work/cm"
cat > "$work/cm/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.20)
project(host C)
find_package(varno REQUIRED)
add_executable(host ../host.c)
target_link_libraries(host PRIVATE varno::varno)
CM
cmake -S "$work/cm" -B "$work/cm/build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cm/build" >/dev/null
"$work/cm/build/host"

# A host that links only the engine wrapper, with a run path to the prefix:
# the wrapper must find the engine and the engine the solver library.
if [ -f "$prefix/include/teska.h" ]; then
  cat > "$work/tka_host.c" <<'C'
#include <stdio.h>
#include <teska.h>
int main(void) {
  int err = 0;
  pVXenvTESKA env = VXcreateEnvTka2(&err);
  if (env == NULL || err != 0) return 1;
  return VXdeleteEnvTka(env) == 0 ? 0 : 2;
}
C
  lib=$(dirname "$libdir")
  ${CC:-cc} -std=c99 -Wall -Werror -I"$prefix/include" -o "$work/tka_host" "$work/tka_host.c" \
    -L"$lib" -lteskad64_22 -Wl,-rpath,"$lib"
  env -u LD_LIBRARY_PATH "$work/tka_host"
fi
