#!/usr/bin/env bash
# Screenshots of the main window under a private Xvfb: locked, unlocked and
# with each settings panel open, of the detached filter and debugger windows,
# the converter and the manual window, and of on-screen buttons in use and in
# edit mode with their control panel, and of each dialog over the main window under openbox,
# written to docs/screenshots/.
# `scripts/screenshots.sh buttons` (or `dialogs`) takes those pictures only.
# The clicks use the controls' fixed places (pixels = twips / 15), the same
# places a skin starts from.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tavrin >/dev/null

out=docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)
xvfb_pid=""
tavrin_pid=""
wm_pid=""
cleanup() {
  [ -n "$tavrin_pid" ] && kill "$tavrin_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../tests/e2e/private_desktop.sh
source "$repo/tests/e2e/private_desktop.sh"
start_xvfb "$work" || { echo "Xvfb did not start" >&2; exit 1; }

# A password was accepted here before (no hint), but nothing was saved yet:
# the window shows the first-use panel over the built-in settings.
export TAVRIN_ROOT="$work/root"
mkdir -p "$TAVRIN_ROOT/Velmora.CFG"
printf '01/01/2024 08:00:00\r\n' >"$TAVRIN_ROOT/Velmora.CFG/PASSWORD.TAG"
# A few filter rules and removal codes for the editor to show (the first removal line is the port).
printf '{SERIAL_RX}\r\n"12"\r\n{LEN,8}\r\n;\r\n' >"$TAVRIN_ROOT/Velmora.CFG/TOUCHE_INP.CFG"
printf 'RX_DATA{ENTER}\r\ntwelve\r\n{STRING_MID[RX_DATA,1,4]}\r\n{TAB}\r\n' \
  >"$TAVRIN_ROOT/Velmora.CFG/TOUCHE_OUT.CFG"
printf '1\r\n2\r\n3\r\n' >"$TAVRIN_ROOT/Velmora.CFG/TOUCHE_REM.CFG"
# Port 1 stands for a device that is not there: the machine's own port stays untouched.
mkdir -p "$TAVRIN_ROOT/ports"
ln -s "$work/no-device" "$TAVRIN_ROOT/ports/COM1"

# No tray host runs here, so the window is shown at start.
start_tavrin() {
  # From a directory of its own: SAVE_SKIN writes a pointer file into the working directory.
  (cd "$work" && exec "$@" "$repo/build/src/tavrin") >/dev/null 2>&1 &
  tavrin_pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Tavrin Serial' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "the window did not appear" >&2; exit 1; }
}
shot() {
  sleep 0.4  # let the window repaint after the click
  import -window "$window" "$out/$1.png"
  echo "$out/$1.png"
}
# Positions inside the window, wherever it was placed.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# A keypad of six on-screen buttons (fields separated by the character 251), always shown.
button_line() {
  printf '%s\373%s\373%s\373%s\373%s\3731200\373700\373\373%s\373DejaVu Sans\3731\3730\373DejaVu Sans\37311\3730\3730\373\3730\r\n' "$@"
}
buttons() {
  {
    button_line 000 7 7 11400 9000 -2147483633
    button_line 001 8 8 12750 9000 -2147483633
    button_line 002 9 9 14100 9000 -2147483633
    button_line 003 Tare 'T{ENTER}' 11400 9900 8454143
    button_line 004 Clear '{BACKSPACE}' 12750 9900 8421631
    button_line 005 Enter '{ENTER}' 14100 9900 8454016
  } >"$TAVRIN_ROOT/Velmora.CFG/DEFAULT_BUTTONS.CFG"
  start_tavrin env
  click 521 386                        # B_STEP_CLOSE
  root_shot() { sleep 0.6; import -window root -crop "$2" "$out/$1.png"; echo "$out/$1.png"; }
  root_shot buttons-use 420x180+740+580
  click 98 17                          # INP_PASS
  xdotool type --delay 10 "open.settings.panel.ok"
  root_shot buttons-edit 420x180+740+580
  xdotool mousemove 980 620 click 1    # the face of "9": its edit panel opens
  root_shot buttons-edit-panel 1024x768+0+0
  xdotool mousemove 980 620 click 1    # and closes again
  click 168 449                        # IMG_EDIT_BUTTON: the control panel
  sleep 0.6
  panel=$(xdotool search --onlyvisible --name '^All Buttons control$' | head -n1)
  import -window "$panel" "$out/buttons-panel.png"
  echo "$out/buttons-panel.png"
  rm -f "$TAVRIN_ROOT/Velmora.CFG/DEFAULT_BUTTONS.CFG"
}
# The id of the visible window whose name matches, once it is there (at most five seconds).
window_named() {
  local id=""
  for _ in $(seq 50); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "the window $1 did not appear" >&2; exit 1; }
  echo "$id"
}

# Each dialog over the main window under a window manager (openbox), as a user sees it.
dialogs() {
  [ -n "$tavrin_pid" ] && { kill "$tavrin_pid"; wait "$tavrin_pid" 2>/dev/null || true; }
  rm -f "$TAVRIN_ROOT"/Velmora.CFG/Skin*  # the window as built, not as reskinned above
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  sleep 1
  start_tavrin env
  # The picture of the whole screen once the dialog is there, then the keys that close it.
  dialog_shot() {
    window_named "$1" >/dev/null
    sleep 0.6
    import -window root "$out/$2.png"
    echo "$out/$2.png"
    shift 2
    xdotool key --clearmodifiers "$@"
    sleep 0.4
  }
  click 209 16                         # B_HLP(2): the locked window's help
  dialog_shot '^Tavrin Help$' dialog-help Escape
  click 98 17                          # INP_PASS
  xdotool type --delay 10 "open.settings.panel.ok"
  click 521 386                        # B_STEP_CLOSE
  click 757 55                         # B_ABOUT_ME
  dialog_shot '^About$' dialog-about Return
  click 209 16                         # B_PASSWORD_EDIT: two questions
  dialog_shot '^Password$' dialog-password Escape
  sleep 0.4
  xdotool type --delay 10 "zap"
  xdotool key Return
  click 388 132                        # B_CFG_DATA_FILTERING
  click 231 419                        # B_ADD
  dialog_shot '^Add: Search$' dialog-filter-add Escape
  click 500 419                        # B_ADD_REMOVE_CAR
  dialog_shot '^ASCII to Remove$' dialog-ascii-remove Escape
  click 98 17                          # INP_PASS: locked
  xdotool type --delay 10 "SAVE_SKIN"
  dialog_shot '^SAVE SKIN CONFIGURATION$' dialog-save-skin Return
}
if [ "${1:-}" = "buttons" ]; then
  buttons
  exit 0
fi
if [ "${1:-}" = "dialogs" ]; then
  dialogs
  exit 0
fi

start_tavrin env
shot first-use
click 521 386                        # B_STEP_CLOSE
shot locked
click 98 17                          # INP_PASS
xdotool type --delay 10 "open.settings.panel.ok"
shot unlocked

ok="563 479"                         # B_OK_DIALOG(n): every panel has it at the same place
click 156 102; shot panel-serial    # B_CFG_SERIAL
click 209 474; sleep 1.5; shot panel-usb-scale     # SW_USB_SCALE: the scale frame, no scale here
click 209 474; click $ok
click 156 174; shot panel-file;      click $ok   # B_CFG_FILE
click 156 246; shot panel-tcpip;     click $ok   # B_CFG_TCPIP
click 156 390; shot panel-keyboard;  click $ok   # B_CFG_KB
# A window of its own (detached window, converter): its picture, then it is parked below the
# screen's edge, out of the way of the next clicks (there is no window manager to close it).
tool_window() {
  local id
  id=$(window_named "$1")
  sleep 0.4
  import -window "$id" "$out/$2.png"
  echo "$out/$2.png"
  xdotool windowmove "$id" 0 2000
}

click 388 132                        # B_CFG_DATA_FILTERING
click 240 272                        # the second search entry: its replacement is selected too
shot panel-filtering
click 585 217                        # B_MAX_CFG_FILTERING: the detached window F_DATA_FILTERING
tool_window '^Data Filtering Configuration$' window-filtering
click $ok
click 388 412                        # B_CFG_DEBUGGER
click 470 407                        # INP_TST_CMD
xdotool type --delay 10 "12"
xdotool key Return                   # sent at once: the quoted rule "12" makes it "twelve"
shot panel-debugger
click 288 447                        # B_CNV_HEX_DEC_BIN: the converter
sleep 0.3; xdotool key Return        # converts the example text
tool_window '^HEX or BIN  Converter Tool$' window-converter
click 585 217                        # B_MAX_DEBUGGER: the detached window F_DEBUG
tool_window '^Debugger \(Tavrin\)$' window-debugger
click $ok

# The manual window, opened by the Manual link along the bottom edge (PIC_MAN).
click 47 506
manual=""
for _ in $(seq 50); do
  manual=$(xdotool search --onlyvisible --name '^Tavrin Manual$' 2>/dev/null | head -n1 || true)
  [ -n "$manual" ] && break
  sleep 0.1
done
[ -n "$manual" ] || { echo "the manual window did not appear" >&2; exit 1; }
sleep 0.4
import -window "$manual" "$out/manual.png"
echo "$out/manual.png"
# The link "Command reference"; clicked again until the page has changed.
for _ in $(seq 5); do
  xdotool mousemove --window "$manual" 100 253 sleep 0.2 click 1
  sleep 0.6
  import -window "$manual" "$out/manual-commands.png"
  cmp -s "$out/manual.png" "$out/manual-commands.png" || break
done
echo "$out/manual-commands.png"
# Back to the contents, then the link "The main window": a page with the window's screenshots.
xdotool mousemove --window "$manual" 40 21 click 1
sleep 0.6
for _ in $(seq 5); do
  xdotool mousemove --window "$manual" 100 213 sleep 0.2 click 1
  sleep 0.6
  import -window "$manual" "$out/manual-main-window.png"
  cmp -s "$out/manual.png" "$out/manual-main-window.png" || break
done
echo "$out/manual-main-window.png"
xdotool windowmove "$manual" 0 2000

# The operator word MOUSE opens the mouse position window over the locked window.
click 98 17                          # INP_PASS: emptied, locked
xdotool type --delay 10 "mouse"
mouse_window=""
for _ in $(seq 50); do
  mouse_window=$(xdotool search --onlyvisible --name '^Mouse Position$' 2>/dev/null | head -n1 || true)
  [ -n "$mouse_window" ] && break
  sleep 0.1
done
[ -n "$mouse_window" ] || { echo "the mouse window did not appear" >&2; exit 1; }
xdotool mousemove 100 200
sleep 0.4
import -window "$mouse_window" "$out/mouse-position.png"
echo "$out/mouse-position.png"

# The same window with a dark palette (the GTK theme's, through Qt's GTK platform theme).
kill "$tavrin_pid"; wait "$tavrin_pid" 2>/dev/null || true
rm -f "$TAVRIN_ROOT/Velmora.CFG/GENERAL.CFG"
start_tavrin env QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
click 521 386                        # B_STEP_CLOSE
click 98 17
xdotool type --delay 10 "open.settings.panel.ok"
shot unlocked-dark

kill "$tavrin_pid"; wait "$tavrin_pid" 2>/dev/null || true
rm -f "$TAVRIN_ROOT/Velmora.CFG/GENERAL.CFG"
buttons

# A skin as a distributor makes one: SAVE_SKIN writes the files, a hand edit changes the title,
# a caption, a link, a colour, a place and a picture, LOAD_SKIN applies them. Two configuration
# sets lie beside the configuration, so the set list shows on the password strip.
kill "$tavrin_pid"; wait "$tavrin_pid" 2>/dev/null || true
cfg="$TAVRIN_ROOT/Velmora.CFG"
printf 'Line 1 (scanner)\r\n' >"$cfg/CFGB_LINE1_CFGLISTBOX.TXT"
printf '.2\r\n' >"$cfg/CFGB_LINE1_GENERAL.CFG"
printf 'Line 2 (scale)\r\n' >"$cfg/CFGB_LINE2_CFGLISTBOX.TXT"
printf '.2\r\n' >"$cfg/CFGB_LINE2_GENERAL.CFG"
start_tavrin env
click 521 386                        # B_STEP_CLOSE
click 98 17
xdotool type --delay 10 "SAVE_SKIN"
sleep 0.6
import -window root -crop 580x400+190+40 +repage "$out/skin-saved.png"; echo "$out/skin-saved.png"
xdotool key Return                   # the confirmation's OK
sed -i 's/Tavrin Serial\/File\/TCP Port and Keyboard \[VERSION\]/Acme ScanLink [VERSION]/' \
  "$cfg/SkinMain_Frame_CFG.TXT"
# B_SAVE was hidden with the locked form when the skin was saved; unlocking shows it again.
sed -i 's/,Save Configuration,\(True\|False\),\r$/,Store settings,\1,\r/' "$cfg/SkinMain_Button_CFG.TXT"
sed -i 's/^\(Skin_URLLink_URL_SUPPORT,.*\),Support,/\1,Acme support,/' "$cfg/SkinMain_URLLink_CFG.TXT"
awk -F, 'BEGIN { OFS = "," } $1 == "Skin_URLLink_URL_SUPPORT" { $4 = 1800 } { print }' \
  "$cfg/SkinMain_URLLink_CFG.TXT" >"$work/link" && mv "$work/link" "$cfg/SkinMain_URLLink_CFG.TXT"
# FR_FILE on light yellow (&H80FFFF); the activity gear 40 pixels higher.
awk -F, 'BEGIN { OFS = "," } $1 == "Skin_Label_FR_FILE" { $3 = 8454143 } { print }' \
  "$cfg/SkinMain_Label_CFG.TXT" >"$work/label" && mv "$work/label" "$cfg/SkinMain_Label_CFG.TXT"
awk -F, 'BEGIN { OFS = "," } $1 == "Skin_Picture_PIC_GEAR_ani" { $3 = $3 - 600 } { print }' \
  "$cfg/SkinMain_Picture_CFG.TXT" >"$work/picture" &&
  mv "$work/picture" "$cfg/SkinMain_Picture_CFG.TXT"
convert -size 26x26 xc:'#C62828' -fill white -draw 'circle 13,13 13,5' \
  BMP3:"$cfg/Skin_Picture_B_ABOUT_ME.BMP"
click 98 17
xdotool type --delay 10 "LOAD_SKIN"
xdotool type --delay 10 "open.settings.panel.ok"
shot reskinned
click 495 17                         # LST_MULTI_CFG drops down
sleep 0.6
import -window root -crop 800x110+190+40 +repage "$out/configuration-sets.png"
echo "$out/configuration-sets.png"
xdotool key Escape

dialogs
