#!/usr/bin/env bash
# completion_test.sh COMPLETION: the bash completion the build wrote offers
# what each partly typed command line can go on with.
set -euo pipefail
source "$1"
failed=0
# words typed (the last one being completed) | the completions offered
while IFS='|' read -r typed expected; do
  read -r -a COMP_WORDS <<<"$typed"
  [[ "$typed" == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _quiltane
  got="${COMPREPLY[*]}"
  if [[ "$got" != "$expected" ]]; then
    echo "completion_test: \"$typed\": expected \"$expected\", got \"$got\"" >&2
    failed=1
  fi
done <<'CASES'
quiltane pub|publish
quiltane re|record remove-slide remove-images ready resources
quiltane --v|--version
quiltane --quiet ch|check
quiltane publish p.qtn out --cl|--clean
quiltane export --|--object --plugin --quiet --help
quiltane export -|--object -o --plugin --quiet -h --help
quiltane add-slide p.qtn --la|--layout
quiltane edit --s|--site
quiltane publish |
quiltane help ad|add add-slide add-images
CASES
exit "$failed"
