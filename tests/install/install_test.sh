#!/usr/bin/env bash
# install_test.sh BUILD install|package
# Installs the build into a scratch folder (cmake --install), or builds the
# Debian package and unpacks it there (dpkg -x), and runs the installed
# driver from there as a user would: no option tells it where the plug-in is.
set -euo pipefail
build="$1"
mode="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

if [[ "$mode" == install ]]; then
  cmake --install "$build" --prefix "$scratch/root/usr" >/dev/null
else
  cpack -G DEB -B "$scratch/package" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
  deb=("$scratch"/package/quiltane_*.deb)
  [[ -f "${deb[0]}" ]] || fail "no package in $scratch/package"
  depends="$(dpkg-deb -f "${deb[0]}" Depends)"
  # The dependencies come from the shared libraries the programs link.
  for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
  done
  dpkg -x "${deb[0]}" "$scratch/root"
fi

usr="$scratch/root/usr"
for file in bin/quiltane lib/quiltane/quiltane.ucvx lib/quiltane/quiltane.pdf \
            lib/quiltane/libcorvaneplatform.so share/quiltane/js/quiltane.js \
            share/quiltane/js/anime.min.js share/quiltane/js/imagesloaded.pkgd.min.js \
            share/doc/quiltane/README.md share/doc/quiltane/driver.md share/man/man1/quiltane.1 \
            share/bash-completion/completions/quiltane share/zsh/vendor-completions/_quiltane \
            share/applications/quiltane.desktop; do
  [[ -s "$usr/$file" ]] || fail "$mode: $file missing or empty"
done
grep -q '^Exec=quiltane edit %f$' "$usr/share/applications/quiltane.desktop" || fail "desktop entry runs no edit"
grep -q '^\.TH QUILTANE 1 ' "$usr/share/man/man1/quiltane.1" || fail "manual page has no title"

# The driver loads the installed plug-in and platform library, none of the
# build folder's: the build folder is out of reach of the loader here.
info="$(env -u LD_LIBRARY_PATH "$usr/bin/quiltane" info)"
[[ "$info" == "caption: Quiltane"* ]] || fail "info printed: $info"
libraries="$(ldd "$usr/bin/quiltane")"
[[ "$libraries" == *"$usr/bin/../lib/quiltane/libcorvaneplatform.so"* ]] ||
  fail "the driver does not load the installed platform library: $libraries"
page="$(cd "$scratch" && env -u LD_LIBRARY_PATH "$usr/bin/quiltane" demo demo)"
[[ "$page" == */demo/index.html && -s "$scratch/demo/index.html" && -s "$scratch/demo/js/quiltane.js" ]] ||
  fail "demo printed $page"
version="$("$usr/bin/quiltane" --version)"
[[ "$version" =~ ^quiltane\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed $version"
echo "install_test: $mode: ok"
