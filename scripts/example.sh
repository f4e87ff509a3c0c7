#!/usr/bin/env bash
# Builds the library and runs the example host program on a shipped model.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target hello_env solve_lp
./build/examples/hello_env
./build/examples/solve_lp tests/data/lp/afiro.mps
