#!/usr/bin/env bash
# Runs every fuzz target (tests/fuzz) for SECONDS each (default 60) on its
# corpus. The seed corpora and dictionaries are made here from what the
# sanitized build's own `quiltane` writes; each run adds the inputs it finds
# to the corpus, and a crash stops the script and keeps its input.
#
# The targets come from the sanitized build (clang, QUILTANE_SANITIZE), in
# QUILTANE_SANITIZE_BUILD_DIR (default build-sanitize/); scripts/test.sh makes it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="${QUILTANE_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
quiltane="$build/quiltane"
work="$build/fuzz-work"

if ! compgen -G "$build/fuzz/fuzz_*" >/dev/null; then
  echo "fuzz: no fuzz targets in $build/fuzz (they need clang's libFuzzer)" >&2
  exit 1
fi

seeds="$work/seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$work"/{record,project,json,site,page_tree,profile}

# Projects: a new object, two objects, and one with images and texts beyond 8 bits.
"$quiltane" new "$seeds/new.qtn"
cp "$seeds/new.qtn" "$seeds/two.qtn"
"$quiltane" add "$seeds/two.qtn" >/dev/null
printf '%s' '{"m_FontFamily": "Γαραμόντ", "m_Slides": [{"m_Layout": 7, "m_Title": "😀", "m_Images": ["a.jpg|caption", "", "http://x/y.png"]}, {"m_Layout": 16}]}' \
  >"$seeds/in.json"
"$quiltane" import "$seeds/in.json" "$seeds/images.qtn"
for project in new two images; do
  cp "$seeds/$project.qtn" "$work/project/$project"
  "$quiltane" record "$seeds/$project.qtn" >"$work/record/$project"
  "$quiltane" export "$seeds/$project.qtn" -o "$work/json/$project"
done
cp "$seeds/in.json" "$work/json/partial"

# Site texts of the host's tag language.
printf '%s\n' '<site name="S">' '<folder name="Docs" url="./d/">' '<page url="./d/a.html" name="Ärger"/>' \
  '<!-- a comment -->' '<page name="Home" url="./index.html"></page>' '</folder>' '</site>' >"$work/site/site"
printf '%s' '<folder name="a"><folder name="b"><page name="c" url="c.html"/></folder></folder>' >"$work/site/nested"
cp "$work/site/site" "$work/site/nested" "$work/page_tree/"

# Profiles as the editor writes them: the history, LastExpanded, the dialogs' places.
printf '%s\n' '[Settings]' 'LastExpanded=Docs' 'SelectPagePlacement=10,20,400,300' 'SheetPlacement=-1500,0,640,480' '' \
  '[URL_History]' 'URL_History0=http://a.example/|' 'URL_History1="http://b.example/a,b|data"' \
  'URL_History2=http://b\xfccher.example/|' >"$work/profile/profile"

# Dictionaries: the record's tags, the project's magic, the JSON keys the
# driver writes, the site text's tags and keys.
printf '%s\n' '"\xFF\xFE\xFF"' '"\xFF\xFF"' '"\xFF\xFF\xFF\xFF"' '"d\x00\x00\x00"' >"$work/record.dict"
printf '%s\n' '"QTNPROJ\x1A"' '"\x01\x00\x00\x00"' >"$work/project.dict"
grep -oh '"m_[A-Za-z]*"' "$work"/json/* | sort -u | sed 's/"/\\"/g; s/.*/"&"/' >"$work/json.dict"
printf '%s\n' '"<folder"' '"<page"' '"<site"' '"</folder>"' '"</page>"' '"/>"' '"name=\""' '"url=\""' \
  '"<!--"' '"-->"' '"&amp;"' >"$work/site.dict"
cp "$work/site.dict" "$work/page_tree.dict"
printf '%s\n' '"[Settings]"' '"[URL_History]"' '"LastExpanded="' '"URL_History"' '"SelectPagePlacement="' \
  '"SheetPlacement="' '"SlideEditorPlacement="' '"@Variant("' '"@ByteArray("' '"\\x"' '","' '"|"' >"$work/profile.dict"

for target in "$build"/fuzz/fuzz_*; do
  name="${target##*/fuzz_}"
  echo "fuzz: $name for ${seconds}s" >&2
  mkdir -p "$work/$name-crashes"
  "$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict="$work/$name.dict" -artifact_prefix="$work/$name-crashes/" "$work/$name" 2>"$work/$name.log" ||
    { tail -40 "$work/$name.log" >&2; echo "fuzz: $name failed; its input is in $work/$name-crashes/" >&2; exit 1; }
  grep -h 'stat::number_of_executed_units' "$work/$name.log" | sed "s/^/fuzz: $name: /" >&2 || true
done
