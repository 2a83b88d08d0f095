# Sourced by every script that runs wine: the environment its wine processes
# get, and where the booted template prefix lives.
#   source "$root/scripts/wine-env.sh"

fennora_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# 64-bit only: these machines cannot run 32-bit programs. Quiet stderr, and
# no prompts to install .NET or the HTML engine.
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The variables above, for callers that hand the environment on.
fennora_wine_variables=(WINEARCH WINEDEBUG WINEDLLOVERRIDES)

# One booted prefix per build tree; tests copy it instead of booting their own.
FENNORA_WINE_TEMPLATE=$(realpath -m "${FENNORA_WINE_TEMPLATE:-${FENNORA_BUILD_DIR:-$fennora_root/build}/wine-template}")
export FENNORA_WINE_TEMPLATE

# fennora_use_prefix DIR: later wine processes run in the prefix DIR. HOME
# moves inside it, since the prefix's Documents and Desktop point into HOME;
# a run on the user's own desktop sets only WINEPREFIX instead.
fennora_use_prefix() {
  export WINEPREFIX
  WINEPREFIX=$(realpath -m "$1")
  export HOME=$WINEPREFIX/home
  mkdir -p "$HOME"
}
