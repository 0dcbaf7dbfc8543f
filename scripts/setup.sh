#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, test and run, and skips what is there.
# Needs root (or sudo) only when something is missing; without either it says so in one line.
#   bash scripts/setup.sh
set -euo pipefail
PKGS=(
  # the build: compilers, make, cmake, pkg-config
  build-essential cmake pkg-config
  # libraries
  nlohmann-json3-dev libtweeny-dev libstb-dev
  libsdl2-dev libsdl2-mixer-dev libgl-dev
  libopenscenegraph-dev libimgui-dev
  # the product labels printed into the art kit's textures
  libfreetype-dev
  libbullet-dev librecast-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the save loader's fuzz test (libFuzzer)
  clang libclang-rt-14-dev
  # the UI's font
  fonts-dejavu-core
  # the window smoke step: a virtual display with software GL, and python3 to read the screenshot
  xvfb xauth libgl1-mesa-dri libglx-mesa0 python3
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: ${#missing[@]} packages are missing (${missing[*]}); run 'bash scripts/setup.sh' as root to install them (there is no sudo here)" >&2
    exit 1
  fi
  SUDO=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
