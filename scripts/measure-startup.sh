#!/usr/bin/env bash
# Measures `tavrin --headless`: the time from start until the first line sent
# on standard input comes back as a trace line (start-up to ready), and the
# peak resident memory (VmHWM). Usage: scripts/measure-startup.sh [binary] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
binary="${1:-build/src/tavrin}"
runs="${2:-5}"
[ -x "$binary" ] || { echo "No binary at $binary; build first." >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
times=()
peaks=()
for run in $(seq "$runs"); do
  root="$work/root$run"
  mkdir -p "$root"
  mkfifo "$work/in$run"
  start=$(date +%s%N)
  TAVRIN_ROOT="$root" "$binary" --headless <"$work/in$run" >"$work/out$run" 2>/dev/null &
  pid=$!
  exec 3>"$work/in$run"
  echo ready >&3
  until grep -q 'RX ALL:ready' "$work/out$run" 2>/dev/null; do sleep 0.005; done
  ready=$(date +%s%N)
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill -TERM "$pid"
  wait "$pid" || true
  exec 3>&-
  times+=($(((ready - start) / 1000000)))
  peaks+=("$peak")
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
echo "start-up to ready: median $(median "${times[@]}") ms over $runs runs (${times[*]})"
echo "peak memory (VmHWM): median $(median "${peaks[@]}") kB (${peaks[*]})"
