#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UBSan) and runs
# each briefly on its seed corpus: SECONDS per target (default 30). A
# target's seeds are fuzz/corpus/<name>/ and, where fuzz/<name>.seeds lists
# them (one folder of the repository a line), the files of those folders;
# fuzz/<name>.flags, where there is one, holds libFuzzer flags of its own
# (one a line: the answers' parser takes inputs up to a megabyte).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
cmake --preset fuzz
cmake --build --preset fuzz --parallel "${NORVALE_JOBS:-2}"
shopt -s nullglob
for target in build/fuzz/bin/*_fuzz; do
  name=$(basename "$target" _fuzz)
  corpus=$(mktemp -d)
  cp fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
  if [ -f fuzz/"$name".seeds ]; then
    while IFS= read -r folder; do
      [ -n "$folder" ] && cp "$folder"/* "$corpus"/ 2>/dev/null || true
    done <fuzz/"$name".seeds
  fi
  dict=()
  [ -f fuzz/"$name".dict ] && dict=(-dict=fuzz/"$name".dict)
  if [ -f fuzz/"$name".flags ]; then
    while IFS= read -r flag; do
      [ -n "$flag" ] && dict+=("$flag")
    done <fuzz/"$name".flags
  fi
  echo "== $name: ${seconds}s"
  "$target" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$corpus" 2>&1 | tail -n 15
  rm -rf "$corpus"
done
