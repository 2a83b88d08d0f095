#!/usr/bin/env bash
# Usage: package.sh [--verify]
# Builds Fennora.exe and fennora-cli.exe for 32-bit Windows (the primary
# build) and 64-bit Windows, and writes dist/Fennora-<version>-win32.zip and
# dist/Fennora-<version>-win64.zip, each with the sample Fennora.ini and the
# user's README.txt. Prints each zip's SHA-256 (also in dist/SHA256SUMS).
#
# The same commit gives the same bytes: the programs carry no link time and
# no symbols, and every time in the zips is the commit's (SOURCE_DATE_EPOCH,
# unless it is set already).
# --verify builds everything once more from scratch in another folder and
# fails unless the zips come out byte-identical.
#
# The build trees are build/package/win32 and win64 (FENNORA_BUILD_DIR moves
# build/); FENNORA_DIST_DIR moves dist/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

verify=0
case "${1:-}" in
  "") ;;
  --verify) verify=1 ;;
  *) echo "usage: bash scripts/package.sh [--verify]" >&2; exit 2 ;;
esac

bash "$root/scripts/setup.sh"

build=${FENNORA_BUILD_DIR:-$root/build}
dist=${FENNORA_DIST_DIR:-$root/dist}
jobs=$(nproc)

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if ! SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null); then
    echo "package: not a git checkout; set SOURCE_DATE_EPOCH to the sources' time" >&2
    exit 1
  fi
fi
export SOURCE_DATE_EPOCH
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no 2>/dev/null)" ]; then
  echo "package: note: the work tree has uncommitted changes, which the zips hold" >&2
fi

# package_all TREES OUT: builds both architectures in TREES/win32 and
# TREES/win64 and writes their zips into OUT.
package_all() {
  local trees=$1 out=$2 bits tree version
  mkdir -p "$out"
  for bits in 32 64; do
    tree=$trees/win$bits
    echo "== win$bits release build in $tree"
    cmake -S "$root" -B "$tree" -G Ninja -Wno-dev \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw$bits.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DFENNORA_TESTS=OFF >/dev/null
    cmake --build "$tree" -j"$jobs" --target Fennora fennora-cli
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$tree/CMakeCache.txt")
    rm -rf "$tree/release"
    cmake --install "$tree" --prefix "$tree/release" >/dev/null
    python3 "$root/scripts/release_zip.py" "$out/Fennora-$version-win$bits.zip" "$tree/release"
  done
  zips=("$out/Fennora-$version-win32.zip" "$out/Fennora-$version-win64.zip")
}

package_all "$build/package" "$dist"
(cd "$dist" && sha256sum "${zips[@]##*/}" >SHA256SUMS)
echo "== packages"
for zip in "${zips[@]}"; do
  printf '%s  %s  %d bytes\n' "$(sha256sum "$zip" | cut -d' ' -f1)" "$zip" "$(stat -c %s "$zip")"
done

if ((verify)); then
  again=$build/package-verify
  rm -rf "$again"
  first=("${zips[@]}")
  package_all "$again" "$again/dist"
  echo "== second build from scratch"
  for i in "${!first[@]}"; do
    if ! cmp "${first[$i]}" "${zips[$i]}"; then
      echo "package: ${zips[$i]##*/} differs between two builds of the same sources" >&2
      exit 1
    fi
    printf '%s  identical\n' "${zips[$i]##*/}"
  done
fi
