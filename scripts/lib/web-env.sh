# Sourced by the browser build's scripts: the environment Debian's emscripten needs,
# and npm wherever the installed node keeps it.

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
