#!/usr/bin/env bash
# Checks that every include in src/ points to the file's own layer or to one below it, and that
# the logic layers include nothing but the standard library. Prints each offending line and
# exits with 1 when there is one. The build enforces the same order through the include roots
# of cmake/layers.cmake; this check names the offence without building.
set -euo pipefail
cd "$(dirname "$0")/../src"

logic="base core settings desktop channels/* buttons config_files app presenters"
below_channels="settings desktop core base platform"

# The layers a file of the given layer may include, its own first.
allowed_layers() {
  case "$1" in
    platform) echo "platform" ;;
    base) echo "base" ;;
    core) echo "core base platform" ;;
    settings) echo "settings core base platform" ;;
    desktop) echo "desktop settings core base platform" ;;
    channels/*) echo "$1 $below_channels" ;;
    buttons) echo "buttons channels/* $below_channels" ;;
    config_files) echo "config_files buttons channels/* $below_channels" ;;
    app) echo "app config_files buttons channels/* $below_channels" ;;
    presenters) echo "presenters app config_files buttons channels/* $below_channels" ;;
    platform/*) echo "$1 platform/posix platform base" ;;
    ui) echo "ui presenters app config_files buttons channels/* $below_channels platform/qt" ;;
    wiring) echo "wiring ui presenters app config_files buttons channels/* $below_channels platform/*" ;;
    main) echo "wiring presenters app config_files" ;;
    *) echo "" ;;
  esac
}

# The layer of a path below src/: "channels/serial", "platform/qt", "platform" for the
# interfaces at the top of platform/, else the top folder.
layer_of() {
  local path="$1"
  case "$path" in
    main.cpp) echo "main" ;;
    channels/*/* | platform/*/*) echo "${path%/*}" | cut -d/ -f1-2 ;;
    *) echo "${path%%/*}" ;;
  esac
}

matches_any() {
  local layer="$1" pattern
  shift
  for pattern in "$@"; do
    # shellcheck disable=SC2053  # the allowed layers are patterns
    [[ "$layer" == $pattern ]] && return 0
  done
  return 1
}

failures=0
while IFS= read -r file; do
  layer=$(layer_of "$file")
  read -ra allowed <<<"$(allowed_layers "$layer")"
  read -ra logic_layers <<<"$logic platform"
  std_only=false
  matches_any "$layer" "${logic_layers[@]}" && std_only=true
  while IFS=: read -r number text; do
    if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      included="${BASH_REMATCH[1]}"
      [[ "$included" == */* ]] || continue
      [ -e "$included" ] || continue  # not a header of src/ (a file next to the includer)
      target=$(layer_of "$included")
      if ! matches_any "$target" "${allowed[@]}"; then
        echo "src/$file:$number: $layer may not include $included (layer $target)"
        failures=$((failures + 1))
      fi
    elif [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
      included="${BASH_REMATCH[1]}"
      if $std_only && [[ "$included" == */* || "$included" == *.* || "$included" == Q* ]]; then
        echo "src/$file:$number: $layer uses the standard library only, not <$included>"
        failures=$((failures + 1))
      fi
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's#^\./##' | sort)

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) against the layer order"
  exit 1
fi
echo "Layer order: every include points down."
