#!/usr/bin/env bash
# Installs the Debian packages the build and its checks need, when any is missing.
# Works as root, and through sudo otherwise.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache mold pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libssl-dev zlib1g-dev libmsgpack-cxx-dev
  libcurl4-openssl-dev libcpp-httplib-dev libbox2d-dev libicu-dev libpcre2-dev
  libpng-dev libjpeg-dev openssl
  clang libclang-rt-14-dev lld llvm-14 clang-format
  universal-ctags
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "error: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
