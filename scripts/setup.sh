#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Idempotent: packages already present are skipped. Never installs wine32:
# on machines without 32-bit kernel support it replaces the working wine64.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  googletest
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  mingw-w64-tools
  wine wine64 fonts-wine
  xvfb xdotool x11-utils imagemagick
  python3 time procps
  python3-vobject python3-icalendar python3-dateutil khal
  faketime libfaketime
  clang libclang-rt-14-dev llvm
  git
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  # No recommends: wine recommends wine32, which must stay out.
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if dpkg-query -W -f='${Status}' wine32 2>/dev/null | grep -q "install ok installed"; then
  echo "setup: wine32 is installed; it breaks 64-bit wine on this kernel. Remove it: apt-get purge wine32" >&2
  exit 1
fi
