#!/usr/bin/env bash
# Checks the project's C++ files against the repository's .clang-format.
#
#   tools/check-format.sh         every C++ file the repository tracks
#   tools/check-format.sh BASE    only those the change since BASE touches: the files that differ
#                                 between BASE's merge base with HEAD and the working tree
#
# Shows, for each file that is not formatted, the diff clang-format would apply, and exits 1;
# exits 0 when every checked file is formatted. The tree is formatted with clang-format 14 (Debian
# package clang-format); other versions break some lines differently. CLANG_FORMAT names another
# program to run.
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
    echo "check-format: $clang_format not found (Debian package clang-format)" >&2
    exit 2
fi
version=$("$clang_format" --version)
if [[ ! $version =~ version\ 14\. ]]; then
    echo "check-format: expected clang-format 14, found: $version" >&2
fi

patterns=('*.cpp' '*.h' '*.h.in')
if [ $# -eq 0 ]; then
    mapfile -t files < <(git ls-files -- "${patterns[@]}")
else
    base=$(git merge-base "$1" HEAD)
    mapfile -t files < <(git diff --name-only --diff-filter=d "$base" -- "${patterns[@]}")
fi

unformatted=0
for file in "${files[@]}"; do
    if ! "$clang_format" --style=file "$file" | diff -u --label "$file" --label "$file (formatted)" "$file" -; then
        unformatted=$((unformatted + 1))
    fi
done

echo "check-format: ${#files[@]} files checked, $unformatted not formatted"
[ "$unformatted" -eq 0 ]
