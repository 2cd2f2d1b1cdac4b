# Sourced by the scripts that drive Tavrin on a private X server: the end-to-end tests that go
# through the accessibility bus, and scripts/screenshots.sh.

# start_xvfb WORK: a private Xvfb of 1024x768 on a free display (it writes the number to a
# descriptor); sets DISPLAY and xvfb_pid. Returns 1 when the server does not come up.
start_xvfb() {
  exec 9>"$1/display"
  Xvfb -displayfd 9 -noreset -nolisten tcp -screen 0 1024x768x24 >/dev/null 2>&1 &
  xvfb_pid=$!
  exec 9>&-
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
  [ -s "$1/display" ] || return 1
  export DISPLAY=":$(head -n1 "$1/display")"
}

# enter_private_desktop "$@": the first time through, starts a private Xvfb and a temporary
# drive root (port 1 linked to nothing, so the machine's own serial port is never opened), runs
# the calling script again with its arguments and --in-session inside a private session bus, and
# exits with its status; inside that session (the last argument is --in-session) it returns.
# Without an X server the script fails under CI and is skipped (77) elsewhere.
enter_private_desktop() {
  [ "${!#:-}" = "--in-session" ] && return 0
  work=$(mktemp -d)
  xvfb_pid=""
  trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
  if ! start_xvfb "$work"; then
    echo "Xvfb did not start" >&2
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
  export TAVRIN_ROOT="$work/root" WORK="$work"
  mkdir -p "$TAVRIN_ROOT/ports"
  ln -s "$work/no-device" "$TAVRIN_ROOT/ports/COM1"
  local status=0
  dbus-run-session -- "$0" "$@" --in-session || status=$?
  exit "$status"
}

# start_accessibility_bus: inside the session, the accessibility bus; sets launcher.
start_accessibility_bus() {
  setsid /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  launcher=$!
}

# stop_accessibility_bus: the launcher's bus daemon would outlive it: ends the group it leads.
stop_accessibility_bus() { kill -- "-$launcher" 2>/dev/null || true; }
