# Shared by play.sh and test.sh: installs what the build needs, then builds a preset.

PACKAGES=(g++ cmake ninja-build ccache mold lld pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-nanum
  libx11-dev libxext-dev libpugixml-dev libgmp-dev libcurl4-openssl-dev libssl-dev nlohmann-json3-dev
  libcpp-httplib-dev libsqlitecpp-dev libsqlite3-dev libpq-dev libfmt-dev libcli11-dev libicu-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev xvfb clang-format-14 openssl postgresql)

ICONS_PACKAGE=@iconify-json/game-icons@1.2.4
ICONS_SHA256=f5758efb34d91c4f50b941f355f16ee73938625e5996fabc25171288404460a4

install_packages() {
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    [ -z "${TESSBROOK_SKIP_INSTALL:-}" ] || return 0
    echo "This is not Debian or Ubuntu. Install your system's versions of these packages," >&2
    echo "then run again with TESSBROOK_SKIP_INSTALL=1:" >&2
    printf '  %s\n' "$@" >&2
    exit 1
  fi
  local installed package missing=() as_root=()
  installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "$@" 2>/dev/null || true)
  for package; do
    grep -qxF "$package installed" <<<"$installed" || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

fetch_icons() {
  [ ! -f .deps/icons.json ] || return 0
  command -v npm >/dev/null || install_packages npm
  echo "Fetching $ICONS_PACKAGE"
  mkdir -p .deps
  local archive
  archive=.deps/$(cd .deps && npm pack --silent "$ICONS_PACKAGE")
  sha256sum --check --quiet <<<"$ICONS_SHA256  $archive"
  tar -xzOf "$archive" package/icons.json >.deps/icons.part
  mv .deps/icons.part .deps/icons.json
  rm "$archive"
}

build_folder() {
  if [ "$1" = release ]; then echo build; else echo "build-$1"; fi
}

# build PRESET [TARGET...]
build() {
  local preset=$1 folder
  shift
  folder=$(build_folder "$preset")
  fetch_icons
  # The tests join the build once their libraries are installed.
  if [ ! -f "$folder/build.ninja" ] || { [ $# -eq 0 ] && grep -q 'GTest_DIR-NOTFOUND' "$folder/CMakeCache.txt"; }; then
    cmake --preset "$preset"
  fi
  cmake --build --preset "$preset" ${1:+--target "$@"}
}
