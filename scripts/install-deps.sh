#!/usr/bin/env bash
# Installs the Debian packages the build needs, and nothing when they are all present.
#   scripts/install-deps.sh [build|test|screenshot]...
# "build" is always included; "test" adds GoogleTest, clang with lld for the sanitizer builds and the
# fuzzers, clang-format, Python for the layer check, the wide font of the layout tests, and what the
# test that kills the game's display needs (Xvfb and xdotool; Weston and Qt's Wayland client);
# "screenshot" adds Xvfb, xdotool and ImageMagick for tools/screenshot.sh.
set -euo pipefail

packages=(cmake g++ make qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev fonts-dejavu-core)
for what in "$@"; do
    case $what in
        build) ;;
        test) packages+=(libgtest-dev clang libclang-rt-14-dev lld clang-format python3 fonts-urw-base35
                    xvfb xdotool weston qt6-wayland) ;;
        screenshot) packages+=(xvfb xauth imagemagick x11-apps xdotool) ;;
        *) echo "install-deps: unknown group '$what'" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run this script as root (or install them with apt-get) first." >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
