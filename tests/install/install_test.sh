#!/usr/bin/env bash
# The game as a user installs it: into a fresh prefix, then played from there by a user with a
# fresh home, with nothing pointing back at the build or the source tree.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR WINDOW_BUILT(ON|OFF) DOCDIR
set -uo pipefail
build="$1" source="$2" window="$3" docdir="$4"
id=io.github.storekeeper.Storekeeper

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

expected=(bin/storekeeper-headless share/storekeeper/content/scenes "$docdir/LICENSE")
if [ "$window" = ON ]; then
  expected+=(bin/storekeeper "share/applications/$id.desktop"
             "share/icons/hicolor/scalable/apps/$id.svg" "share/metainfo/$id.metainfo.xml")
fi
# A man page per program, where the build could make them (help2man).
for page in "$build"/app/man/*.6; do
  [ -e "$page" ] && expected+=("share/man/man6/$(basename "$page")")
done
for file in "${expected[@]}"; do
  [ -e "$prefix/$file" ] || fail "not installed: $file"
done
# The installed content is a copy, not a link back into the source.
[ -L "$prefix/share/storekeeper/content" ] && fail "the installed content is a link"
for program in "$prefix"/bin/*; do
  if grep -aqF -e "$source/content" -e "$build/share" "$program"; then
    fail "$(basename "$program") names the content of the build or source tree"
  fi
done

# The window's fonts and screenshots come from Debian's libstb, not from stb compiled in again.
if command -v nm >/dev/null; then
  for program in "$prefix"/bin/*; do
    if nm "$program" | grep -qE " [TD] (stbtt_|stbrp_|stbi_write_)"; then
      fail "$(basename "$program") defines stb functions of its own"
    fi
  done
else
  echo "skipped: the stb check (nm is not installed)"
fi

# A user with a fresh home and no settings of ours in the environment, away from the build.
play() {
  mkdir -p "$tmp/home"
  (cd "$tmp" && env -i PATH="/usr/bin:/bin" HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" \
     XDG_CONFIG_HOME="$tmp/home/config" XDG_STATE_HOME="$tmp/home/state" \
     XDG_CACHE_HOME="$tmp/home/cache" "$prefix/bin/storekeeper-headless" \
     --customers 3 --mode grocery --quiet >"$tmp/out" 2>"$tmp/err")
}

play
status=$?
if [ "$status" -ne 0 ]; then
  fail "the installed runner exited $status"
  cat "$tmp/out" "$tmp/err"
elif ! grep -q "^grocery:" "$tmp/out" || ! grep -qE "served [0-9]+ customers" "$tmp/out"; then
  fail "the installed runner printed no summary of the grocery"
  cat "$tmp/out"
elif [ ! -f "$tmp/home/data/storekeeper/store.sqlite3" ]; then
  fail "the installed runner kept its shop elsewhere than the user's data folder"
fi

# With its own content moved away the installed runner has nothing to fall back on: it says
# where it looked and stops.
mv "$prefix/share/storekeeper/content" "$prefix/share/storekeeper/content.away"
rm -rf "$tmp/home"
play
status=$?
if [ "$status" -ne 1 ]; then
  fail "without its content the installed runner exited $status, not 1"
  cat "$tmp/out" "$tmp/err"
elif ! grep -qF "$prefix/share/storekeeper/content" "$tmp/err"; then
  fail "without its content the installed runner did not say where it looked"
  cat "$tmp/err"
fi

if [ "$window" != ON ]; then
  echo "skipped: the menu entry and the metainfo (the window was not built)"
else
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/$id.desktop" ||
      fail "desktop-file-validate refuses the menu entry"
  else
    echo "skipped: the menu entry's check (desktop-file-validate is not installed)"
  fi
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" ||
      fail "appstreamcli refuses the metainfo"
  else
    echo "skipped: the metainfo's check (appstreamcli is not installed)"
  fi
fi

[ "$failures" -eq 0 ] && echo "installed, played and validated"
exit $((failures != 0))
