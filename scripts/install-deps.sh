#!/usr/bin/env bash
# Installs every Debian package that building and testing Tavrin needs.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  qt6-base-dev qt6-serialport-dev qt6-svg-dev
  libx11-dev libx11-xcb-dev libxcb1-dev libxcb-shape0-dev libxcb-xkb-dev libxtst-dev libxi-dev libxfixes-dev libxkbcommon-dev libhidapi-dev
  libwayland-dev libwayland-bin
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-xkb-utils xdotool xterm socat clang-format
  trayer x11-utils imagemagick qt6-gtk-platformtheme openbox icewm xclip python3-xlib
  python3-pyqt5 python3-gi python3-dbus gir1.2-gtk-3.0 yad sway xwayland foot x11-xserver-utils
  dbus at-spi2-core python3-pyatspi libatspi2.0-dev
  help2man man-db desktop-file-utils lintian dpkg-dev file python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
