#!/usr/bin/env bash
# Sets up and builds the game, then runs every test through CTest.
# Usage: scripts/test.sh [default|debug|clang]   (debug: AddressSanitizer and UBSan; clang: the
# same tests built with clang++)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/setup.sh "$preset"
ctest --preset "$preset"
