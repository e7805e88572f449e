#!/usr/bin/env bash
# Sets up and builds the game, then runs every test through CTest.
# Usage: scripts/test.sh [default|debug]   (debug: AddressSanitizer and UBSan)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/setup.sh "$preset"
ctest --preset "$preset"
