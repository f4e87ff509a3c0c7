#!/usr/bin/env bash
# Side-by-side LP benchmark: our dual simplex (bench_lp_bench) against a peer
# dual simplex on the same models, presolve off, one thread.
# The peer is HiGHS (pip package highspy, installed into a virtual
# environment under the build folder; the project never depends on it).
# When that cannot be installed, the script says so and uses CLP (Debian
# coinor-clp, command clp) instead.
# Usage: bench/compare_peer.sh [-b build-dir] [--peer highs|clp] model-or-folder ...
# Prints per model our and the peer's iterations, time and peak resident
# size, the ratios ours/peer and their geometric means (over all models and
# over those where the peer needs at least 0.05 s).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
peer=""
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    -b) build="$2"; shift 2 ;;
    --peer) peer="$2"; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
[ ${#args[@]} -gt 0 ] || args=("$root/tests/data/lp")
bench="$build/bench/bench_lp_bench"
if [ ! -x "$bench" ]; then
  echo "missing $bench: build the bench_lp_bench target first" >&2
  exit 1
fi

venv="$build/peer-venv"
if [ "$peer" != "clp" ]; then
  if [ ! -x "$venv/bin/python" ] || ! "$venv/bin/python" -c 'import highspy' 2>/dev/null; then
    if python3 -m venv "$venv" >/dev/null 2>&1 &&
       timeout 300 "$venv/bin/pip" install --quiet highspy >/dev/null 2>&1; then
      :
    else
      echo "note: could not install highspy into $venv (no package index reachable?);" \
           "comparing against CLP instead"
      peer="clp"
    fi
  fi
  [ "$peer" = "clp" ] || peer="highs"
fi
if [ "$peer" = "clp" ] && ! command -v clp >/dev/null 2>&1; then
  echo "no peer available: highspy cannot be installed and clp is not on PATH" >&2
  exit 1
fi

files=()
for a in "${args[@]}"; do
  if [ -d "$a" ]; then
    while IFS= read -r f; do files+=("$f"); done < <(ls "$a"/*.mps "$a"/*.mps.gz 2>/dev/null | sort)
  else
    files+=("$a")
  fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Ours: one CSV line per model.
"$bench" --csv "${files[@]}" > "$tmp/ours.csv"

# Peer: name,iters,time,peak_kb per model.
for f in "${files[@]}"; do
  name=$(basename "$f"); name=${name%%.*}
  if [ "$peer" = "highs" ]; then
    /usr/bin/time -f "%M" -o "$tmp/mem" "$venv/bin/python" - "$f" > "$tmp/out" 2>/dev/null <<'EOF'
import sys, time, highspy
h = highspy.Highs()
h.setOptionValue("output_flag", False)
h.setOptionValue("presolve", "off")
h.setOptionValue("threads", 1)
h.setOptionValue("solver", "simplex")
h.setOptionValue("simplex_strategy", 1)
h.readModel(sys.argv[1])
t0 = time.perf_counter()
h.run()
t = time.perf_counter() - t0
print(h.getInfo().simplex_iteration_count, t)
EOF
    read -r it t < "$tmp/out" || { it=0; t=0; }
  else
    /usr/bin/time -f "%M" -o "$tmp/mem" clp "$f" -presolve off -threads 1 -dualsimplex > "$tmp/out" 2>&1
    line=$(grep "iterations time" "$tmp/out" | tail -1)
    it=$(echo "$line" | sed -n 's/.* - \([0-9]*\) iterations time \([0-9.]*\).*/\1/p')
    t=$(echo "$line" | sed -n 's/.* - \([0-9]*\) iterations time \([0-9.]*\).*/\2/p')
    if [ -z "$it" ]; then
      # Infeasible or other endings: "... - N iterations" without a time.
      it=$(grep -o "[0-9]* iterations" "$tmp/out" | tail -1 | cut -d' ' -f1)
      t=$(grep -o "time [0-9.]*" "$tmp/out" | tail -1 | cut -d' ' -f2)
    fi
  fi
  echo "$name,${it:-0},${t:-0},$(tail -1 "$tmp/mem")" >> "$tmp/peer.csv"
done

python3 - "$tmp/ours.csv" "$tmp/peer.csv" "$peer" <<'EOF'
import math, sys
ours = {}
for l in open(sys.argv[1]):
    p = l.strip().split(",")
    if len(p) == 9:
        ours[p[0]] = p
peer = {}
for l in open(sys.argv[2]):
    p = l.strip().split(",")
    if len(p) == 4:
        peer[p[0]] = p
name = sys.argv[3]
print(f"peer: {name} (dual simplex, presolve off, 1 thread)")
print(f"{'model':10} {'rows':>6} {'cols':>6} {'nnz':>7} | {'iters':>7} {'p.iters':>7} {'ratio':>5} | "
      f"{'time':>7} {'p.time':>7} {'ratio':>5} | {'MB':>6} {'p.MB':>6} {'ratio':>5} | check")
rt, ri, rm, rt5 = [], [], [], []
for k, o in ours.items():
    if k not in peer:
        continue
    q = peer[k]
    it, t, mem = int(o[4]), float(o[5]), float(o[6]) / 1024
    pit, pt, pmem = int(q[1] or 0), float(q[2] or 0), float(q[3] or 0) / 1024
    f = lambda a, b: a / b if b > 0 else float("nan")
    ti, tt, tm = f(it, pit), f(t, pt), f(mem, pmem)
    print(f"{k:10} {o[1]:>6} {o[2]:>6} {o[3]:>7} | {it:7d} {pit:7d} {ti:5.2f} | "
          f"{t:7.3f} {pt:7.3f} {tt:5.2f} | {mem:6.1f} {pmem:6.1f} {tm:5.2f} | {o[8]}")
    for lst, v in ((ri, ti), (rt, tt), (rm, tm)):
        if v == v and v > 0:
            lst.append(v)
    if pt >= 0.05 and tt == tt and tt > 0:
        rt5.append(tt)
g = lambda l: math.exp(sum(map(math.log, l)) / len(l)) if l else float("nan")
print(f"geometric means ours/peer: iterations {g(ri):.3f}, time {g(rt):.3f} "
      f"(peer >= 0.05 s: {g(rt5):.3f} over {len(rt5)}), peak memory {g(rm):.3f}")
print(f"largest ratios: iterations {max(ri, default=float('nan')):.2f}, "
      f"time {max(rt, default=float('nan')):.2f}")
EOF
