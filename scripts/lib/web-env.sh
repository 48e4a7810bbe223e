# Sourced by the browser build's scripts: the environment Debian's emscripten needs,
# npm wherever the installed node keeps it, and the deb-src lines for the mirror the
# machine already uses.

# web_env: Debian's emcc runs its JavaScript optimiser with whatever node is first on
# the path; one that is not Debian's does not look in /usr/share/nodejs, where
# Debian keeps acorn and the other modules emcc needs.
web_env() {
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
}

# web_npm_cli: prints how to run npm: Debian's npm command, or the npm a node from
# another archive carries in its own module folder. Fails when there is none.
web_npm_cli() {
    if command -v npm > /dev/null; then
        command -v npm
        return
    fi
    local cli
    for cli in /usr/lib/node_modules/npm/bin/npm-cli.js /usr/share/nodejs/npm/bin/npm-cli.js; do
        if [[ -f "$cli" ]]; then
            echo "$cli"
            return
        fi
    done
    return 1
}

web_npm_found() {
    web_npm_cli > /dev/null
}

# web_npm ARGS...: runs npm.
web_npm() {
    local cli
    cli="$(web_npm_cli)"
    if [[ "$cli" == *.js ]]; then
        node "$cli" "$@"
    else
        "$cli" "$@"
    fi
}

# web_add_deb_src: prints deb822 stanzas of type deb-src for every enabled Debian 12
# entry of the machine's apt sources (deb822 .sources files and one-line
# sources.list entries alike), with the same mirror, suites, components and key.
web_add_deb_src() {
    local files=()
    shopt -s nullglob
    files=(/etc/apt/sources.list.d/*.sources)
    shopt -u nullglob
    if ((${#files[@]})); then
        awk '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && enabled != "no" && uris != "" && debian) {
                    print "Types: deb-src"
                    print "URIs: " uris
                    print "Suites: " suites
                    print "Components: " components
                    if (signed != "") print "Signed-By: " signed
                    print ""
                }
                types = uris = suites = components = signed = enabled = ""
                debian = 0
            }
            FNR == 1 { flush() }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            {
                key = tolower($1); sub(/:$/, "", key)
                value = $0; sub(/^[^:]*:[ \t]*/, "", value)
                if (key == "types") types = value
                else if (key == "uris") uris = value
                else if (key == "suites") {
                    suites = value
                    n = split(value, words, /[ \t]+/)
                    for (i = 1; i <= n; i++) if (words[i] ~ /^bookworm(-[a-z-]+)?$/) debian = 1
                }
                else if (key == "components") components = value
                else if (key == "signed-by") signed = value
                else if (key == "enabled") enabled = tolower(value)
            }
            END { flush() }
        ' "${files[@]}"
    fi
    if [[ -f /etc/apt/sources.list ]]; then
        awk '
            $1 != "deb" { next }
            {
                signed = ""; i = 2
                if ($2 ~ /^\[/) {
                    for (; i <= NF; i++) {
                        if ($i ~ /signed-by=/) { signed = $i; sub(/.*signed-by=/, "", signed); sub(/\]$/, "", signed) }
                        if ($i ~ /\]$/) { i++; break }
                    }
                }
                if ($(i + 1) !~ /^bookworm(-[a-z-]+)?$/) next
                print "Types: deb-src"
                print "URIs: " $i
                print "Suites: " $(i + 1)
                components = ""
                for (j = i + 2; j <= NF; j++) components = components (components == "" ? "" : " ") $j
                print "Components: " components
                if (signed != "") print "Signed-By: " signed
                print ""
            }
        ' /etc/apt/sources.list
    fi
}
