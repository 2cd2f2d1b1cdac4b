#!/usr/bin/env bash
# Checks that every relative link of the developer documents (README.md and docs/design/) leads
# to a file of the repository. Prints each broken link and exits with 1 when there is one. The
# manual's own links are checked by the manual window's tests.
set -euo pipefail
cd "$(dirname "$0")/.."

broken=0
for document in README.md docs/design/*.md; do
  folder=$(dirname "$document")
  # Markdown links and pictures: ](target) and ](target#anchor); web addresses are skipped.
  while IFS= read -r target; do
    path=${target%%#*}
    [ -z "$path" ] && continue
    case "$path" in http://* | https://* | mailto:*) continue ;; esac
    if [ ! -e "$folder/$path" ]; then
      echo "$document: the link $target leads nowhere"
      broken=1
    fi
  done < <(grep -o '](\([^)]*\))' "$document" | sed 's/^](\(.*\))$/\1/')
done
exit "$broken"
