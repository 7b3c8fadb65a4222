#!/usr/bin/env bash
# Builds and runs the whole test suite: release, then with AddressSanitizer
# and UndefinedBehaviorSanitizer, then the Windows cross build under Wine,
# then each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
for preset in release asan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
start=$SECONDS
cmake --preset windows
cmake --build --preset windows
ctest --preset windows
echo "windows stage: $((SECONDS - start)) s (configure, build and tests under Wine)"
scripts/fuzz.sh "${NORVALE_FUZZ_SECONDS:-30}"
