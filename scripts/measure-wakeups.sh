#!/usr/bin/env bash
# Counts the wake-ups of an idle `tavrin --headless` with a serial port open
# (a socat pseudo-terminal linked as port 1), a TCP server listening and a
# file watched: every return from the event loop's wait is one poll-family
# system call, counted by strace over the given seconds. With --desktop the
# desktop program runs instead, on an Xvfb of its own with openbox and a tray
# host, its window hidden behind the tray icon.
# Usage: scripts/measure-wakeups.sh [--desktop] [binary] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
desktop=false
if [ "${1:-}" = --desktop ]; then
  desktop=true
  shift
fi
binary="${1:-build/src/tavrin}"
seconds="${2:-10}"
[ -x "$binary" ] || { echo "No binary at $binary; build first." >&2; exit 1; }
command -v strace >/dev/null || { echo "strace is needed." >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

root="$work/root"
mkdir -p "$root/Velmora.CFG" "$root/ports" "$root/IN"
socat pty,raw,echo=0,link="$root/ports/COM1" pty,raw,echo=0,link="$work/device" &
pids+=($!)
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
{
  for line in $(seq 1 45); do
    case $line in
      1) printf '.2' ;;
      2) printf '9600,None,8,1,.2,13' ;;
      12) printf '%s' "$port" ;;
      13) printf 'True' ;;
      14 | 15 | 16 | 17 | 34) printf ' 0 ' ;;
      18) printf 'C:\\IN\\DATA.TXT' ;;
      31 | 32 | 33 | 35 | 36) printf ' 1 ' ;;
      45) printf 'ZAP' ;;
    esac
    printf '\r\n'
  done
} >"$root/Velmora.CFG/GENERAL.CFG"
printf '1\r\n' >"$root/Velmora.CFG/TOUCHE_REM.CFG"
printf 'a line\r\n' >"$root/IN/DATA.TXT"
until [ -e "$root/ports/COM1" ]; do sleep 0.05; done

if $desktop; then
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=$display
  until xdpyinfo >/dev/null 2>&1; do sleep 0.05; done
  openbox >/dev/null 2>&1 &
  pids+=($!)
  trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
    --transparent false >/dev/null 2>&1 &
  pids+=($!)
  TAVRIN_ROOT="$root" XDG_RUNTIME_DIR="$work" "$binary" >"$work/out" 2>&1 &
  pid=$!
  pids+=("$pid")
  sleep 5  # start-up and the first read of the file are over
else
  mkfifo "$work/in"
  TAVRIN_ROOT="$root" "$binary" --headless <"$work/in" >"$work/out" 2>&1 &
  pid=$!
  pids+=("$pid")
  exec 3>"$work/in"
  echo ready >&3
  until grep -q 'RX ALL:ready' "$work/out" 2>/dev/null; do sleep 0.05; done
  sleep 2  # start-up and the first read of the file are over
  grep -q 'RX FILE:a line' "$work/out" || { echo "the file was not read" >&2; exit 1; }
fi

strace -f -c -o "$work/counts" -e trace=poll,ppoll,select,pselect6,epoll_wait,epoll_pwait \
  -p "$pid" 2>/dev/null &
tracer=$!
sleep "$seconds"
kill -INT "$tracer"
wait "$tracer" || true
calls=$(awk '$NF ~ /poll|select/ && $4 ~ /^[0-9]+$/ {sum += $4} END {print sum + 0}' "$work/counts")
echo "wake-ups in $seconds s: $calls ($(awk -v c="$calls" -v s="$seconds" 'BEGIN {printf "%.1f", c / s}') per second)"
cat "$work/counts"
