#!/usr/bin/env bash
# Installs the program into a fresh prefix, moves the build tree out of reach, and runs a play-through
# from the prefix alone: the program must find its assets beside itself, with no build path compiled in.
# The menu entry, icons and AppStream metainfo must be in their places; the metainfo is validated with
# appstreamcli when it is installed.
set -u
build="$1"
source_dir="$2"
scratch="$(mktemp -d)"
hidden="$build.moved-away.$$"
restore() { [ -d "$hidden" ] && mv "$hidden" "$build"; rm -rf "$scratch"; }
trap restore EXIT
fail() { echo "installed: $*" >&2; exit 1; }

# A prefix like ~/.local, whose share/quillmoor is also where the save goes by default.
home="$scratch/home"
prefix="$home/.local"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 \
  || fail "cmake --install failed: $(tail -5 "$scratch/install.log")"
for f in bin/quillmoor share/games/quillmoor/data share/games/quillmoor/fonts/dshirkg6.ttf \
         share/applications/com.quillmoor.game.desktop share/metainfo/com.quillmoor.game.metainfo.xml \
         share/icons/hicolor/16x16/apps/com.quillmoor.game.png \
         share/icons/hicolor/256x256/apps/com.quillmoor.game.png \
         share/icons/hicolor/512x512/apps/com.quillmoor.game.png; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
# Debug information names the sources; what must not be there is an asset folder to look in.
if strings "$prefix/bin/quillmoor" | grep -qE "^($build|$source_dir)/assets/?$"; then
  fail "an asset path of the build is compiled into the program"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/com.quillmoor.game.metainfo.xml" >"$scratch/as.log" 2>&1 \
    || fail "metainfo does not validate: $(cat "$scratch/as.log")"
fi

cat >"$scratch/play.qms" <<'QMS'
wait 8
expect-scene TitleScene
screenshot-window title.png
QMS
# Out of reach for the run: a program that still looked there would find nothing.
mv "$build" "$hidden" || fail "cannot move the build tree away"
(cd "$scratch" && env -u XDG_DATA_HOME HOME="$home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$prefix/bin/quillmoor" --headless --seed 1 --clock 1800000000 --script "$scratch/play.qms" \
  >"$scratch/out" 2>"$scratch/err")
status=$?
mv "$hidden" "$build"
[ "$status" -eq 0 ] || fail "the installed program failed ($status): $(tail -5 "$scratch/err")"
[ -s "$scratch/title.png" ] || fail "no screenshot from the installed program"
if grep -q "not found\|missing\|cannot" "$scratch/err"; then fail "the installed program missed files: $(grep -m3 "not found\|missing\|cannot" "$scratch/err")"; fi
# The play saved in the default data directory; removing the installed assets must leave that save.
save="$home/.local/share/quillmoor/data.plist"
[ -s "$save" ] || fail "the play left no save in $home/.local/share/quillmoor"
[ ! -e "$prefix/share/games/quillmoor/data.plist" ] || fail "the save was written among the assets"
rm -r "$prefix/share/games/quillmoor"
[ -s "$save" ] || fail "removing the asset folder removed the save"
echo "installed: the program ran from $prefix with the build tree moved away"
