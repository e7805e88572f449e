#!/usr/bin/env bash
# Fails when a played test does what no player can: places the player, clicks a button object,
# touches past the touch router, presses a key by name, writes a stored key or a field, makes
# an object, or closes an ad by calling the network rather than tapping its close button.
# Played tests act through the player library (app/player); a shop in a given state
# comes from playing there or from a data folder a played run wrote (tests/fixtures/saves).
# Names every such line as file:line.
set -euo pipefail
cd "$(dirname "$0")/.."

# The folders whose tests are played.
played=(tests/play tests/desktop/window)

# What a player cannot do, as patterns on a line with its comment taken off.
patterns=(
  '\bset_position\('        # placing an object (the walker, the camera)
  '\bset_rotation\('        # turning one by hand
  '\bclick\(\)'             # a button object clicked, not tapped at its rectangle
  '\btouch_began\('         # a touch past the touch router
  '\btouch_ended\('
  '\bon_screen_button_(down|up)\(' # an on-screen key pressed by name
  '\bset_(int|float|string)\('     # a stored key written
  '\bfinish_guide\('               # stored keys written for the guide
  '\binstantiate\('                # an object made
  '\bads\(\)\.close\('             # an ad closed by the network, not by its close button
  '->[a-z_][a-z0-9_]*(\[[^]]*\])?[[:space:]]*([-+*/]?=[^=])'  # a field written through a handle
  '\b[A-Z][A-Za-z0-9_]*::[a-z_][a-z0-9_]*[[:space:]]*=[^=]'   # a component's static field written
)

status=0
for folder in "${played[@]}"; do
  [[ -d "$folder" ]] || continue
  while IFS= read -r -d '' file; do
    line_number=0
    while IFS= read -r line || [[ -n "$line" ]]; do
      line_number=$((line_number + 1))
      code=${line%%//*}
      # The test's own members are its own to write.
      code=${code//this->/this.}
      for pattern in "${patterns[@]}"; do
        if grep -qE -- "$pattern" <<<"$code"; then
          echo "$file:$line_number: a played test does what no player can: ${line#"${line%%[![:space:]]*}"}"
          status=1
          break
        fi
      done
    done <"$file"
  done < <(find "$folder" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
done
if [[ $status -ne 0 ]]; then
  echo "played tests act only through the player library (app/player); see scripts/check_played_tests.sh" >&2
fi
exit $status
