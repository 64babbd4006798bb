#!/usr/bin/env bash
# Writes the JSON of `tags show` for every file of a corpus folder into an
# output folder, one file each, so that two builds of the engine can be
# compared with `diff -r`: a change to the engine's shape must not change a
# byte of what it reads.
#   tools/corpus_json.sh TAGVALE_BINARY CORPUS_FOLDER OUTPUT_FOLDER
set -euo pipefail
if [[ $# -ne 3 ]]; then
  echo "usage: $0 TAGVALE_BINARY CORPUS_FOLDER OUTPUT_FOLDER" >&2
  exit 2
fi
binary=$1 corpus=$2 output=$3
mkdir -p "$output"
while IFS= read -r -d '' file; do
  relative=${file#"$corpus"/}
  target="$output/${relative//\//__}.json"
  # A file the engine refuses still gives its message and exit code to compare.
  status=0
  "$binary" tags show --json "$file" >"$target" 2>"$target.stderr" || status=$?
  echo "exit $status" >>"$target.stderr"
done < <(find "$corpus" -type f ! -name README.md ! -name SHA256SUMS -print0 | sort -z)
