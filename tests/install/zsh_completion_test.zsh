#!/usr/bin/env zsh
# zsh_completion_test.zsh COMPLETION: the zsh completion the build wrote
# offers what each partly typed command line can go on with. zsh's own
# helpers are stood in for: _describe prints the names it is given that
# start with what is typed, _files prints "<files>".
completion=$1
failed=0

_describe() {
  local -a items=("${(@P)4}") names
  local item
  for item in $items; do
    item=${item%%:*}
    [[ $item == ${PREFIX}* ]] && names+=($item)
  done
  print -r -- "${names[*]}"
}
_files() { print -r -- "<files>" }
run_completion() { source $completion }

while IFS='|' read -r typed expected; do
  words=(${(z)typed})
  [[ $typed == *' ' ]] && words+=('')
  CURRENT=${#words}
  PREFIX=${words[CURRENT]}
  got=$(run_completion)
  if [[ $got != $expected ]]; then
    print -r -- "zsh_completion_test: \"$typed\": expected \"$expected\", got \"$got\"" >&2
    failed=1
  fi
done <<'CASES'
quiltane pub|publish
quiltane re|record remove-slide remove-images ready resources
quiltane --v|--version
quiltane --quiet ch|check
quiltane publish p.qtn out --cl|--clean
quiltane export -|--object -o --plugin --quiet -h --help
quiltane add-slide p.qtn --la|--layout
quiltane publish |<files>
quiltane help ad|add add-slide add-images
CASES
exit $failed
