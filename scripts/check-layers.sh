#!/usr/bin/env bash
# Fails when a source file includes a layer above its own:
#   App -> Demo, Content -> Script -> Runtime, and inside Runtime
#   Core < Input < Physics < Render < UI < Audio < Animation < Platform.
# Runtime tests use the runtime only (any of its layers: they drive it whole).
# Runtime/*/Internal/ headers are the runtime's own: nothing outside Runtime/ includes them.
# SDL belongs to the runtime: no game, demo or App file includes it or calls SDL_.
# Box2D is the physics layer's own: only headers in Runtime/Physics/Internal/ include it.
set -euo pipefail
cd "$(dirname "$0")/.."
dirs=()
for d in Runtime Script Content Demo App tests bench; do [ -d "$d" ] && dirs+=("$d"); done
grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' "${dirs[@]}" |
    awk '
    BEGIN {
        n = split("Core Input Physics Render UI Audio Animation Platform", order, " ")
        for (i = 1; i <= n; i++) rank[order[i]] = i
        # Top-level layers, lowest first; Demo sits beside Script and Content, on the runtime only.
        top["Runtime"] = 1; top["Script"] = 2; top["Content"] = 3; top["App"] = 5
    }
    {
        split($0, parts, ":")
        file = parts[1]; line = parts[2]
        match($0, /"[^"]+"/); target = substr($0, RSTART + 1, RLENGTH - 2)
        owner = file
        if (owner ~ /^tests\//) { sub(/^tests\//, "", owner); test = 1 } else test = 0
        split(owner, o, "/"); split(target, t, "/")
        bad = 0
        if (target ~ /^Runtime\/[^\/]+\/Internal\// && file !~ /^Runtime\//) bad = 1
        else if (test) bad = o[1] == "Runtime" && t[1] != "Runtime"
        else if (o[1] == "Runtime" && t[1] == "Runtime") bad = (t[2] in rank) && (o[2] in rank) && rank[t[2]] > rank[o[2]]
        else if (o[1] == "Demo") bad = t[1] != "Runtime" && t[1] != "Demo"
        else if ((o[1] in top) && (t[1] in top)) bad = top[t[1]] > top[o[1]]
        else if ((o[1] in top) && t[1] == "Demo") bad = o[1] != "App"
        if (bad) { printf "%s:%s: includes %s, above its layer\n", file, line, target; failed = 1 }
    }
    END { exit failed }' >&2 || {
    echo "layer check failed: see docs/ARCHITECTURE.md, \"Layers\"" >&2
    exit 1
}
game=()
for d in Script Content Demo App; do [ -d "$d" ] && game+=("$d"); done
if grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2/)?SDL|\bSDL_[A-Za-z0-9_]+[[:space:]]*\(' "${game[@]}" >&2; then
    echo "layer check failed: SDL outside Runtime/ (the runtime wraps what the game needs of it)" >&2
    exit 1
fi
if grep -rnE --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]box2d/' "${dirs[@]}" |
    grep -v '^Runtime/Physics/Internal/' >&2; then
    echo "layer check failed: a header outside Runtime/Physics/Internal/ includes Box2D" >&2
    exit 1
fi

# Script's folders include one another one way only (the top level of Script counts
# as a folder): a pair of folders that include each other both ways is a circle.
# What both need goes down into Script/Shared (or another low folder).
circles=$(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"Script/' Script |
    awk '
    function folder(path,   parts, n) { n = split(path, parts, "/"); return n > 2 ? parts[2] : "(top)" }
    {
        split($0, parts, ":"); match($0, /"[^"]+"/)
        from = folder(parts[1]); to = folder(substr($0, RSTART + 1, RLENGTH - 2))
        if (from != to) edge[from SUBSEP to] = 1
    }
    END {
        for (k in edge) {
            split(k, pair, SUBSEP)
            if ((pair[2] SUBSEP pair[1]) in edge && pair[1] < pair[2]) print pair[1] " <-> " pair[2]
        }
    }' | LC_ALL=C sort)

if [ -n "$circles" ]; then
    echo "Script folders that include each other both ways (a circle; move the shared part down):" >&2
    echo "$circles" | sed 's/^/  /' >&2
    for pair in $(echo "$circles" | sed 's/ <-> /:/; s/ /_/g'); do
        a=${pair%%:*}; b=${pair##*:}
        for dir in "$a:$b" "$b:$a"; do
            from=${dir%%:*}; to=${dir##*:}
            fromPath="Script/$from/"; toPat="Script/$to/"
            [ "$from" = "(top)" ] && fromPath="Script/"
            [ "$to" = "(top)" ] && toPat='Script/[^/]+"'
            grep -rnE --include='*.h' --include='*.cpp' "#include \"$toPat" "$fromPath" 2>/dev/null |
                awk -v top="$from" -F: 'top != "(top)" || $1 !~ /^Script\/[^\/]+\// { print "    " $1 ":" $2 ": " $3 }' >&2 || true
        done
    done
    exit 1
fi
