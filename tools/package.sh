#!/usr/bin/env bash
# Builds the Debian package dist/probeta_VERSION_ARCH.deb from a clean Release build of a copy
# of the source tree, in Debian's games layout (/usr/games/probeta, /usr/share/games/probeta).
# Then checks it: lintian, desktop-file-validate and appstreamcli when they are installed
# (any error fails), and always unpacks the package into a scratch root and starts the game
# from there, headless, with the copy of the source tree and its build removed.
# Needs dpkg-dev (dpkg-shlibdeps, dpkg-buildflags, dpkg-parsechangelog).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$root/build-package"
dist="$root/dist"
jobs="$(nproc)"
[ "$jobs" -gt 8 ] && jobs=8
umask 022

step() { printf '== %s\n' "$*"; }

# A copy, so that the game under test cannot reach the data of the tree it was built from.
step "copying the source tree"
rm -rf "$work"
mkdir -p "$work/src" "$dist"
tar -C "$root" --exclude=./.git --exclude='./build*' --exclude=./dist -cf - . | tar -C "$work/src" -xf -

step "building (Release, games layout)"
# Debian's hardening and optimisation flags; warnings stay warnings in a package build.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR="$work"
cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DPROBETA_BENCH=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DPROBETA_INSTALL_BINDIR=games \
    -DPROBETA_INSTALL_DATADIR=share/games/probeta "${launcher[@]}" >"$work/configure.log"
cmake --build "$work/build" --target probeta -j"$jobs" >"$work/build.log"

changelog="$work/build/packaging/changelog.Debian"
version="$(dpkg-parsechangelog -l "$changelog" -S Version)"
arch="$(dpkg --print-architecture)"
deb="$dist/probeta_${version}_${arch}.deb"
# The package root where dpkg-shlibdeps looks for it (it finds the root by its DEBIAN folder).
pkg="$work/debian/probeta"

step "installing into the package root"
DESTDIR="$pkg" cmake --install "$work/build" >"$work/install.log"
# As Debian's own package helpers strip: symbols, the compiler's comment and notes.
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$pkg/usr/games/probeta"
doc="$pkg/usr/share/doc/probeta"
mkdir -p "$doc"
gzip -9n "$pkg/usr/share/man/man6/probeta.6"
gzip -9n -c "$changelog" >"$doc/changelog.Debian.gz"
# The copyright file, ending with the full text of the title font's licence.
{
    cat "$root/packaging/copyright"
    printf '\nLicense: OFL-1.1\n'
    sed -e 's/[[:space:]]*$//' -e 's/^$/./' -e 's/^/ /' "$root/data/fonts/Comfortaa-OFL.txt"
} >"$doc/copyright"
install -D -m 644 "$root/packaging/lintian-overrides" "$pkg/usr/share/lintian/overrides/probeta"
# The fonts' licences are in the copyright file; copies among the data would be extra ones.
rm -f "$pkg/usr/share/games/probeta/fonts/"*.txt "$pkg/usr/share/games/probeta/fonts/README.md"
find "$pkg" -type d -exec chmod 755 {} +
find "$pkg" -type f -exec chmod 644 {} +
chmod 755 "$pkg/usr/games/probeta"

step "control file"
# dpkg-shlibdeps reads the package list of a source tree's debian/control.
printf 'Source: probeta\n\nPackage: probeta\nArchitecture: any\n' >"$work/debian/control"
mkdir -p "$pkg/DEBIAN"
linked="$(cd "$work" && dpkg-shlibdeps -O debian/probeta/usr/games/probeta | sed -n 's/^shlibs:Depends=//p')"
# The image library and libcurl are opened by name at run time, so dpkg-shlibdeps cannot see
# them: without the first, no picture is drawn; without the second, the game runs offline.
cat >"$pkg/DEBIAN/control" <<CONTROL
Package: probeta
Version: $version
Architecture: $arch
Maintainer: The Probeta developers <dev@probeta.example>
Installed-Size: $(du -sk --exclude=DEBIAN "$pkg" | cut -f1)
Depends: $linked, libsdl2-image-2.0-0 (>= 2.6.0)
Recommends: libcurl4 (>= 7.56.0)
Section: games
Priority: optional
Description: chemistry laboratory quiz game
 Probeta is a trivia game about the chemistry laboratory. The player works
 through four phases (glassware, equipment and instruments, lab safety,
 reactions and reagents) of timed multiple-choice questions, level by level,
 with hearts, coins, lifelines and collectibles.
 .
 The game speaks Spanish, English and Portuguese, and is played with the mouse,
 a touch screen, the keyboard or a game controller.
CONTROL
(cd "$pkg" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$pkg/DEBIAN/md5sums"
chmod 644 "$pkg/DEBIAN/control" "$pkg/DEBIAN/md5sums"

step "building $deb"
rm -f "$dist"/probeta_*.deb
SOURCE_DATE_EPOCH="$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%s)" \
    dpkg-deb --root-owner-group -Zxz --build "$pkg" "$deb" >/dev/null
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

id=example.probeta.Probeta
checked=()
if command -v lintian >/dev/null; then
    step "lintian"
    lintian --fail-on error --display-info "$deb"
    checked+=(lintian)
fi
if command -v desktop-file-validate >/dev/null; then
    step "desktop-file-validate"
    desktop-file-validate "$pkg/usr/share/applications/$id.desktop"
    checked+=(desktop-file-validate)
fi
if command -v appstreamcli >/dev/null; then
    step "appstreamcli validate"
    appstreamcli validate --no-net --pedantic "$pkg/usr/share/metainfo/$id.metainfo.xml"
    checked+=(appstreamcli)
fi

step "starting the unpacked game"
rm -rf "$work/src" "$work/build" "$pkg"
scratch="$work/unpacked"
mkdir -p "$scratch/root" "$scratch/home"
dpkg-deb -x "$deb" "$scratch/root"
# Everything the game writes or reads of the player's goes to the scratch home.
(cd "$scratch" && env -u DISPLAY HOME="$scratch/home" XDG_DATA_HOME= XDG_CONFIG_HOME= \
    XDG_CACHE_HOME= "$scratch/root/usr/games/probeta" --headless --frames 30 \
    --dump "$scratch/tree.json" >"$scratch/run.log" 2>&1) || {
    cat "$scratch/run.log"
    echo "the unpacked game failed" >&2
    exit 1
}
grep -Eq '"scene": *"Menu"' "$scratch/tree.json" || {
    echo "the unpacked game did not start the menu" >&2
    exit 1
}
echo "the unpacked game started the menu; its log:"
sed 's/^/    /' "$scratch/run.log"
rm -rf "$work"
step "done: $deb (checked: ${checked[*]:-nothing but the start})"
