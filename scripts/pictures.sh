#!/usr/bin/env bash
# Draws the README's pictures into docs/: the bundled floor plan imported
# into its template (as scripts/demo.sh does), and a floor plan written by
# another program, with multi-line texts, dimensions and block attributes,
# from the shared sample files at ../shared (not part of the project).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target norvale_console norvale_module
norvale=build/release/bin/norvale
"$norvale" --open examples/template.dxf --png docs/floorplan.png examples/import.lsp
samples=../shared/dxf-samples
if [ -f "$samples/js_floorplan.dxf" ]; then
  "$norvale" --no-module --open "$samples/js_floorplan.dxf" --png docs/sample_floorplan.png \
    </dev/null
  echo "wrote docs/floorplan.png and docs/sample_floorplan.png"
else
  echo "wrote docs/floorplan.png; $samples/js_floorplan.dxf is absent, so not the sample" >&2
fi
