# Sourced by the end-to-end scripts: what each needs before it starts its servers.

# Exits 77 (ctest's skip) when one of the tools is not installed.
require_tools() {  # require_tools TOOL...
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (scripts/install-deps.sh --tests)"
            exit 77
        fi
    done
}

# Ends the processes that are still there (continued first, in case one was
# stopped) and waits for them.
stop_processes() {  # stop_processes PID...
    local pid
    for pid in "$@"; do
        if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
            kill -CONT "$pid" 2>/dev/null
            kill "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
        fi
    done
}
