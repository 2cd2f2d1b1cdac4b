#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it into a throw-away root and checks that
# everything the desktop entry, the service units and the man page refer to is where they say,
# that the desktop entry is valid, that the dependencies were derived from the binary, and that
# lintian reports no error.   package_test.sh BUILD_DIRECTORY
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

(cd "$build" && cpack -B "$work/out" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log" >&2
  exit 1
}
deb=$(ls "$work"/out/tavrin_*.deb)
root="$work/root"
dpkg-deb -x "$deb" "$root"

# What a path named inside the package must be.
expect_file() { [ -f "$root$1" ] || fail "$2 names $1, which the package does not hold"; }

# The desktop entry: valid, its program on the path, its icon in the theme at every size.
entry=/usr/share/applications/tavrin.desktop
expect_file "$entry" "the package"
desktop-file-validate "$root$entry" || fail "desktop-file-validate rejects $entry"
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root$entry")
expect_file "/usr/bin/$program" "Exec= of $entry"
[ -x "$root/usr/bin/$program" ] || fail "/usr/bin/$program is not executable"
icon=$(sed -n 's/^Icon=//p' "$root$entry")
expect_file "/usr/share/icons/hicolor/scalable/apps/$icon.svg" "Icon= of $entry"
for size in 16 22 24 32 48 64 128 256; do
  expect_file "/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png" "Icon= of $entry"
done

# The service units run the installed program, the named one as an instance.
for unit in tavrin.service tavrin@.service; do
  path=/usr/lib/systemd/user/$unit
  expect_file "$path" "the man page"
  exec_line=$(sed -n 's/^ExecStart=//p' "$root$path")
  expect_file "/usr/bin/${exec_line%% *}" "ExecStart= of $unit"
  [[ "$exec_line" == *"--headless"* ]] || fail "$unit does not run --headless: $exec_line"
  grep -qx 'KillSignal=SIGTERM' "$root$path" || fail "$unit does not stop with SIGTERM"
done
grep -q '"/#%i#"' "$root/usr/lib/systemd/user/tavrin@.service" ||
  fail "tavrin@.service does not pass its instance name"

# The man page: a section-1 page with its usual sections, every form of the command line in its
# synopsis, the options of --help, and no warning from man.
man_page="$root/usr/share/man/man1/tavrin.1.gz"
expect_file /usr/share/man/man1/tavrin.1.gz "the package"
man_text=$(zcat "$man_page")
for text in '.SH NAME' 'tavrin \- ' '.SH SYNOPSIS' '.SH DESCRIPTION' '.SH "EXIT STATUS"' \
  '.SH ENVIRONMENT' '.SH FILES' '.SH EXAMPLES' '.SH "SEE ALSO"' 'headless' 'CMD_SEP' 'DISPLAY'; do
  grep -qF -- "$text" <<<"$man_text" || fail "the man page lacks '$text'"
done
synopsis=$(MANWIDTH=200 man -l "$man_page" 2>/dev/null | sed -n '/^SYNOPSIS/,/^DESCRIPTION/p')
for form in '--filter' '--list-ports' '--help'; do
  grep -qF -- "tavrin $form" <<<"$synopsis" || fail "the synopsis lacks 'tavrin $form'"
done
warnings=$(MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns about the man page: $warnings"
[ -n "$(ls "$root/usr/share/doc/tavrin/manual/"*.md 2>/dev/null)" ] ||
  fail "the man page names the manual in /usr/share/doc/tavrin/manual/, which is empty"

# Every picture an installed manual page shows.
manual=/usr/share/doc/tavrin/manual
while IFS=: read -r page picture; do
  expect_file "$(realpath -m "$manual/$picture")" "$(basename "$page")"
done < <(cd "$root$manual" && grep -o '](\.\./screenshots/[^)]*)' ./*.md | sed 's/](\(.*\))$/\1/; s/^\.\///')

expect_file /usr/share/doc/tavrin/copyright "the package"
rules=/usr/lib/udev/rules.d/70-tavrin-scales.rules
expect_file "$rules" "the manual"
# Every maker the program's scale search knows has its line in the rule.
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
makers=$(sed -n '/kScaleMakers\[\] = {/,/};/p' "$source_dir/src/channels/usb/scale_search.cpp" |
  grep -o '"[^"]*"' | tr -d '"')
[ -n "$makers" ] || fail "no scale makers found in the scale search"
while read -r maker; do
  grep -A1 -x -F "# $maker" "$root$rules" | grep -q 'TAG+="uaccess"' ||
    fail "the udev rule has no line for the scale maker $maker"
done <<<"$makers"

# Dependencies found in the binary, not typed by hand.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6serialport6 libx11-6 libxtst6 libhidapi-hidraw0 \
  libwayland-client0 libxkbcommon0 libqt6dbus6; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

version=$(dpkg-deb -f "$deb" Version)
[ "$("$root/usr/bin/tavrin" --version)" = "Tavrin $version" ] ||
  fail "the packaged program does not run or does not print the package's version $version"
[ -z "$(dpkg-deb -f "$deb" Homepage)" ] || fail "the package names a home page, and there is none"

lintian --fail-on error --suppress-tags binary-has-unneeded-section "$deb" >"$work/lintian.log" 2>&1 ||
  {
    cat "$work/lintian.log" >&2
    fail "lintian reports an error"
  }

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb") checked"
