#!/usr/bin/env bash
# Builds and runs the whole test suite: release, then with AddressSanitizer
# and UndefinedBehaviorSanitizer, then the Windows cross build under Wine,
# then each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Every core of the machine; ccache (see CMakeLists.txt) keeps the objects
# of earlier runs.
jobs=$(nproc 2>/dev/null || echo 2)
test_jobs=$((jobs < 8 ? jobs : 8))  # the process and Wine tests start programs of their own
export NORVALE_JOBS=$jobs
# ccache hashes paths relative to the checkout, whichever folder it is in.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
stage() {
  local preset=$1 start=$SECONDS
  cmake --preset "$preset"
  cmake --build --preset "$preset" --parallel "$jobs"
  ctest --preset "$preset" --parallel "$test_jobs"
  echo "== $preset stage: $((SECONDS - start)) s (configure, build and tests)"
}
total=$SECONDS
stage release
stage asan
stage windows  # the tests run under Wine
start=$SECONDS
scripts/fuzz.sh "${NORVALE_FUZZ_SECONDS:-30}"
echo "== fuzz stage: $((SECONDS - start)) s"
command -v ccache >/dev/null && ccache --show-stats | grep -Ei 'hits|misses' || true
echo "== all stages: $((SECONDS - total)) s"
