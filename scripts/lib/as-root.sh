# Sourced by the scripts that install packages: as_root runs a command as root,
# directly when the script already is root (a minimal system or a container has no
# sudo), else through sudo. Fails with one line when neither is possible.
as_root() {  # as_root COMMAND...
    if [[ "$(id -u)" == 0 ]]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "${0##*/}: this needs root or sudo: $*" >&2
        return 1
    fi
}
