#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the bundled examples on the
# console: the AutoLISP tour and the length conversions.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
norvale=build/release/bin/norvale
echo "== examples/hello.lsp"
"$norvale" examples/hello.lsp
echo
echo "== examples/units.lsp"
"$norvale" examples/units.lsp
echo
