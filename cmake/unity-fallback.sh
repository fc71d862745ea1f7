#!/usr/bin/env bash
# The compiler launcher of targets built in unity batches (cmake/VeskBuildSpeed.cmake).
#
#   unity-fallback.sh <compile command...>
#
# Runs the command as it stands. When it compiles a unity batch and fails, the batch's files are compiled one by
# one with the same command, and their objects are joined into the batch's object (ld -r), with one dependency
# file for all of them. So file-local names that clash inside a batch (a file added beside one that has the same
# anonymous-namespace constant, say) cost that batch's speed, never the build: a note names the batch, and a line
# `// own-unit: <why>` in one of the files keeps it out of batches for good. A real error fails the build as
# before, reported by the file that holds it.
set -uo pipefail

src="" out="" dep="" target=""
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
    case "${args[i]}" in
        -c) src=${args[i + 1]} ;;
        -o) out=${args[i + 1]} ;;
        -MF) dep=${args[i + 1]} ;;
        -MT) target=${args[i + 1]} ;;
    esac
done
if [[ "$src" != */Unity/unity_*.cxx || -z "$out" ]]; then
    exec "$@"
fi

log=$(mktemp)
work=""
trap 'rm -rf "$log" ${work:+"$work"}' EXIT
if "$@" 2>"$log"; then
    cat "$log" >&2
    exit 0
fi

mapfile -t files < <(sed -n 's/^#include "\(.*\)"$/\1/p' "$src")
if [[ ${#files[@]} -eq 0 ]]; then
    cat "$log" >&2
    exit 1
fi
work=$(mktemp -d)
objects=()
for ((n = 0; n < ${#files[@]}; n++)); do
    one=("${args[@]}")
    for ((i = 0; i < ${#one[@]}; i++)); do
        case "${one[i]}" in
            -c) one[i + 1]=${files[n]} ;;
            -o) one[i + 1]=$work/$n.o ;;
            -MF) one[i + 1]=$work/$n.d ;;
            -MT) one[i + 1]=$work/$n.o ;;
        esac
    done
    "${one[@]}" || exit 1
    [[ -f "$work/$n.o" ]] && objects+=("$work/$n.o")
done
# A compile-only check (-fsyntax-only, tools/clang-check) writes no objects to join.
((${#objects[@]} == ${#files[@]})) || exit 0
ld -r -o "$out" "${objects[@]}" || exit 1
if [[ -n "$dep" ]]; then
    # One rule for the batch's object: every file the single compiles read, each named once.
    {
        printf '%s:' "${target:-$out}"
        sed -s -e 's/\\$//' -e '1s/^[^:]*://' "$work"/*.d | tr -s ' \t' '\n' | sed '/^$/d' | sort -u |
            awk '{ printf " \\\n  %s", $0 }'
        printf '\n'
    } >"$dep"
fi
first=$(grep -m1 -E 'error' "$log" || true)
echo "note: unity batch $(basename "$src") built file by file, as its files do not compile together:" >&2
echo "  ${first}" >&2
echo "  (a line '// own-unit: <why>' in one of the clashing files builds it on its own; see README.md)" >&2
exit 0
