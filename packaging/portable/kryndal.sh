#!/bin/sh
# Starts the game from wherever this folder is. Before the game's own binary is
# loaded, checks what the system itself must have, so that a system without it gets
# one line saying what is missing rather than the dynamic loader's words.
here=$(dirname "$(readlink -f "$0")")
game="$here/bin/kryndal"
floor=@FLOOR@

glibc=$(getconf GNU_LIBC_VERSION 2>/dev/null | sed -n 's/^glibc //p')
if [ -z "$glibc" ]; then
    echo "kryndal: this system's C library is not glibc; the game needs glibc $floor or newer" >&2
    exit 1
fi
older=$(printf '%s\n%s\n' "$floor" "$glibc" | sort -t . -k 1,1n -k 2,2n | head -n 1)
if [ "$older" != "$floor" ]; then
    echo "kryndal: this system has glibc $glibc; the game needs glibc $floor or newer" >&2
    exit 1
fi
# The libraries that must be the system's own (the loader's trace names each one it
# cannot find), and the game's own beside it, which the loader finds through
# /proc/self/exe.
missing=$(LD_TRACE_LOADED_OBJECTS=1 "$game" 2>/dev/null | sed -n 's/^[[:space:]]*\([^ ]*\) => not found.*/\1/p' | tr '\n' ' ')
for library in $missing; do
    if [ -e "$here/lib/$library" ]; then
        echo "kryndal: the game's own $library in $here/lib is not found by the system's loader (it needs /proc mounted)" >&2
        exit 1
    fi
    case $library in
        libSDL2*)
            echo "kryndal: the game's folder $here is incomplete: lib/$library is missing (unpack the tarball again)" >&2
            exit 1
            ;;
    esac
done
if [ -n "$missing" ]; then
    echo "kryndal: this system lacks ${missing% }, which the game needs (on most systems the package is called fontconfig)" >&2
    exit 1
fi
exec "$game" "$@"
