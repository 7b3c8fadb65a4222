#!/usr/bin/env bash
# Builds and runs the whole test suite: release, then with AddressSanitizer
# and UndefinedBehaviorSanitizer, then each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
for preset in release asan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
scripts/fuzz.sh "${NORVALE_FUZZ_SECONDS:-30}"
