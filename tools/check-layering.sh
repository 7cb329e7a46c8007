#!/usr/bin/env bash
# Fails when a room includes a room it may not. Reads every #include "..." of the project's
# own headers and sources and prints each offending one as file:line: include -> why.
# Usage: tools/check-layering.sh [ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

# A room is a folder of the table below; each may include itself and the rooms listed.
# "engine/*" is every engine room. Folders not in the table (tests, bench, tools, app) may
# include anything.
declare -A allowed=(
    [engine/core]=""
    [engine/tween]="engine/core"
    [engine/physics]="engine/core"
    [engine/input]="engine/core"
    [engine/store]="engine/core"
    [engine/platform]="engine/core"
    [engine/assets]="engine/core"
    [engine/anim]="engine/core engine/assets"
    [engine/audio]="engine/core engine/assets"
    [engine/render]="engine/core engine/assets engine/input engine/tween"
    [engine/ui]="engine/core engine/assets engine/input engine/render engine/tween"
    [engine/runtime]="engine/*"
    [engine/testing]="engine/*"
    [sdk]="engine/*"
    [frontend/sdl]="engine/*"
    [game/core]="engine/*"
    [game/characters]="engine/* game/core"
    [game/tappables]="engine/* game/core"
    [game/reactions]="engine/* game/core"
    [game/ads]="engine/* game/core sdk"
    [game/flow]="engine/* game/core game/ads sdk"
    [game/economy]="engine/* game/core game/ads sdk"
)
# What no room of the game or the runtime may use, whatever the table says: the test driver
# belongs to tests, SDL to the frontend.
forbidden_in_product="engine/testing"

room_of() {  # the room of a path: the longest folder prefix that is in the table
    local p="$1" best=""
    for r in "${!allowed[@]}"; do
        if [[ "$p" == "$r/"* && ${#r} -gt ${#best} ]]; then best="$r"; fi
    done
    printf '%s' "$best"
}

may_include() {  # may room $1 include room $2?
    local from="$1" to="$2"
    [[ "$from" == "$to" ]] && return 0
    if [[ "$to" == "$forbidden_in_product" && "$from" != "engine/testing" ]]; then return 1; fi
    for a in ${allowed[$from]}; do
        if [[ "$a" == "$to" ]]; then return 0; fi
        if [[ "$a" == "engine/*" && "$to" == engine/* ]]; then return 0; fi
    done
    return 1
}

status=0
while IFS= read -r file; do
    from=$(room_of "$file")
    [[ -z "$from" ]] && continue
    lineno=0
    while IFS= read -r line; do
        lineno=$((lineno + 1))
        if [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
            inc="${BASH_REMATCH[1]}"
            to=$(room_of "$inc")
            [[ -z "$to" ]] && continue  # a file beside it or a library header
            if ! may_include "$from" "$to"; then
                echo "$file:$lineno: #include \"$inc\": $from may not include $to"
                status=1
            fi
        elif [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<SDL && "$from" != frontend/* ]]; then
            echo "$file:$lineno: $line: only frontend/ may include SDL"
            status=1
        fi
    done < "$file"
done < <(git ls-files -co --exclude-standard -- '*.h' '*.cpp' '*.inl' 2>/dev/null || find . -name '*.h' -o -name '*.cpp' -o -name '*.inl')

if [[ $status -ne 0 ]]; then echo "layering: rooms include rooms they may not (table in tools/check-layering.sh)" >&2; fi
exit $status
