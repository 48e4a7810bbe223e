#!/usr/bin/env bash
# The deb-src entries the port scripts add, for a table of machines' apt sources:
# each case is a folder standing for /etc (os-release, apt/sources.list,
# apt/sources.list.d/*) and the files deb_src_add must write, compared byte for byte;
# a case whose expected files are absent must fail with one line and write nothing.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/lib/as-root.sh"
source "$root/scripts/lib/deb-src.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
case_dir=""

# new_case NAME CODENAME: a fresh /etc for one case (CODENAME "-" leaves it out).
new_case() {
    case_name="$1"
    case_dir="$work/$1"
    mkdir -p "$case_dir/apt/sources.list.d" "$case_dir/expected"
    if [[ "$2" == - ]]; then
        printf 'PRETTY_NAME="Debian GNU/Linux"\nID=debian\n' > "$case_dir/os-release"
    else
        printf 'PRETTY_NAME="Debian GNU/Linux"\nVERSION_CODENAME=%s\nID=debian\n' "$2" > "$case_dir/os-release"
    fi
}
given() { cat > "$case_dir/apt/$1"; }       # given PATH-UNDER-APT < CONTENT
expect() { cat > "$case_dir/expected/$1"; }  # expect kryndal-deb-src.sources|.list < CONTENT

check() {
    local out status written
    out="$(deb_src_add "$case_dir/apt" "$case_dir/os-release" 2>&1)"
    status=$?
    written="$(cd "$case_dir/apt/sources.list.d" && ls kryndal-deb-src.* 2>/dev/null | tr '\n' ' ')"
    local wanted
    wanted="$(cd "$case_dir/expected" && ls 2>/dev/null | tr '\n' ' ')"
    if [[ -z "$wanted" ]]; then
        if ((status == 0)) || [[ -n "$written" ]] || [[ "$(printf '%s\n' "$out" | wc -l)" != 1 ]]; then
            echo "FAIL $case_name: expected one line and status 1, got status $status, files '$written': $out"
            failures=$((failures + 1))
        else
            echo "ok   $case_name ($out)"
        fi
        return
    fi
    if ((status != 0)) || [[ "$written" != "$wanted" ]]; then
        echo "FAIL $case_name: status $status, wrote '$written', expected '$wanted': $out"
        failures=$((failures + 1))
        return
    fi
    local file
    for file in $wanted; do
        if ! diff -u "$case_dir/expected/$file" "$case_dir/apt/sources.list.d/$file"; then
            echo "FAIL $case_name: $file differs"
            failures=$((failures + 1))
            return
        fi
    done
    echo "ok   $case_name"
}

# Debian 13 as its installer leaves it: deb822, three suites over two mirrors, keyed.
new_case trixie-deb822-signed trixie
given sources.list.d/debian.sources <<'X'
Types: deb
URIs: http://deb.debian.org/debian
Suites: trixie trixie-updates
Components: main non-free-firmware
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://security.debian.org/debian-security
Suites: trixie-security
Components: main non-free-firmware
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
X
expect kryndal-deb-src.sources <<'X'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: trixie trixie-updates
Components: main non-free-firmware
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://security.debian.org/debian-security
Suites: trixie-security
Components: main non-free-firmware
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
X
check

# Debian 12's container image: deb822 with comments inside a stanza, a disabled
# stanza, one already of type deb-src only, and an unkeyed one.
new_case bookworm-deb822-mixed bookworm
given sources.list.d/debian.sources <<'X'
Types: deb
# http://snapshot.debian.org/archive/debian/20250520T000000Z
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main

Types: deb
URIs: http://mirror.example/debian
Suites: bookworm-backports
Components: main
Enabled: no

Types: deb-src
URIs: http://other.example/debian
Suites: bookworm
Components: contrib
X
given sources.list.d/security.sources <<'X'
types: deb
uris: http://deb.debian.org/debian-security
suites: bookworm-security
components: main
X
expect kryndal-deb-src.sources <<'X'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main

Types: deb-src
uris: http://deb.debian.org/debian-security
Suites: bookworm-security
components: main
X
check

# Another release's suites in the same stanza, an embedded key with continuation
# lines, and a stanza of both types.
new_case trixie-deb822-embedded-key trixie
given sources.list.d/debian.sources <<'X'
Types: deb deb-src
URIs: https://deb.debian.org/debian
Suites: trixie bookworm trixie-updates
Components: main contrib
Architectures: amd64
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGTEST
 -----END PGP PUBLIC KEY BLOCK-----
X
expect kryndal-deb-src.sources <<'X'
Types: deb-src
URIs: https://deb.debian.org/debian
Suites: trixie trixie-updates
Components: main contrib
Architectures: amd64
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGTEST
 -----END PGP PUBLIC KEY BLOCK-----
X
check

# debootstrap's one-line sources.list for Debian 13, no key.
new_case trixie-one-line trixie
given sources.list <<'X'
deb http://deb.debian.org/debian trixie main
X
expect kryndal-deb-src.list <<'X'
deb-src http://deb.debian.org/debian trixie main
X
check

# Debian 12 one-line with options (signed-by, arch), three suites, comments, a
# commented-out line, an existing deb-src line and a line of another release.
new_case bookworm-one-line-signed bookworm
given sources.list <<'X'
# main mirror
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main contrib
deb [ signed-by=/usr/share/keyrings/debian-archive-keyring.gpg ] http://deb.debian.org/debian bookworm-updates main
#deb http://deb.debian.org/debian bookworm-backports main
deb-src http://deb.debian.org/debian bookworm main
deb http://deb.debian.org/debian bullseye main
X
given sources.list.d/security.list <<'X'
deb http://security.debian.org/debian-security bookworm-security main
X
expect kryndal-deb-src.list <<'X'
deb-src [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main contrib
deb-src [ signed-by=/usr/share/keyrings/debian-archive-keyring.gpg ] http://deb.debian.org/debian bookworm-updates main
deb-src http://security.debian.org/debian-security bookworm-security main
X
check

# Both formats on one machine: each keeps its own.
new_case bookworm-both-formats bookworm
given sources.list <<'X'
deb http://deb.debian.org/debian bookworm main
X
given sources.list.d/security.sources <<'X'
Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
X
expect kryndal-deb-src.list <<'X'
deb-src http://deb.debian.org/debian bookworm main
X
expect kryndal-deb-src.sources <<'X'
Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
X
check

# Unstable: os-release names the next release, the entries say sid; all are mirrored.
new_case sid-other-codename forky
given sources.list <<'X'
deb http://deb.debian.org/debian sid main
X
expect kryndal-deb-src.list <<'X'
deb-src http://deb.debian.org/debian sid main
X
check

# No codename at all: every deb entry.
new_case no-codename -
given sources.list.d/debian.sources <<'X'
Types: deb
URIs: http://deb.debian.org/debian
Suites: trixie
Components: main
X
expect kryndal-deb-src.sources <<'X'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: trixie
Components: main
X
check

# Nothing to mirror: one line, status 1, no file.
new_case no-deb-entries trixie
given sources.list <<'X'
# deb http://deb.debian.org/debian trixie main
X
check

# The file an earlier browser script left (empty on Debian 13) gives way to the new one.
new_case replaces-old-file trixie
given sources.list <<'X'
deb http://deb.debian.org/debian trixie main
X
: > "$case_dir/apt/sources.list.d/kryndal-web-src.sources"
expect kryndal-deb-src.list <<'X'
deb-src http://deb.debian.org/debian trixie main
X
check
if [[ -e "$case_dir/apt/sources.list.d/kryndal-web-src.sources" ]]; then
    echo "FAIL replaces-old-file: kryndal-web-src.sources is still there"
    failures=$((failures + 1))
fi

if ((failures)); then
    echo "$failures case(s) failed"
    exit 1
fi
