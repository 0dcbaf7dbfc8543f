#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run. Skips what is present.
set -euo pipefail
PKGS=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev
  libopenscenegraph-dev
  libbullet-dev
  librecast-dev
  libimgui-dev libstb-dev
  nlohmann-json3-dev
  libtweeny-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-dejavu-core
  xvfb xauth
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
