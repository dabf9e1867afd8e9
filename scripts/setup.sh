#!/usr/bin/env bash
# Installs what this machine lacks (Debian packages, npm packages), then
# configures and builds Quiltane into build/. Safe to run again: it only
# installs what is missing and rebuilds what changed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUILTANE_BUILD_DIR:-$root/build}"

# fonts-urw-base35 brings symbol and dingbat faces whose outline files claim
# Latin text, which the editor's font list must leave out.
packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev time
  qt6-base-dev qt6-qpa-plugins libgl-dev qt6-l10n-tools
  libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev libssl-dev
  chromium firefox-esr webkit2gtk-driver fonts-dejavu-core
  fonts-urw-base35
  xvfb xauth xdotool
  dpkg-dev zsh
)
# Node.js and npm may come from elsewhere than Debian; only ask Debian for
# them when they are not on the PATH at all.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)"
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}" >&2
  sudo=()
  [[ "$(id -u)" == 0 ]] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cd "$root"
# Reinstall the pinned npm packages when they are absent or the lock changed.
if [[ ! -f node_modules/.package-lock.json || package-lock.json -nt node_modules/.package-lock.json ]]; then
  echo "setup: installing npm packages" >&2
  npm ci --no-audit --no-fund
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}"
cmake --build "$build"
