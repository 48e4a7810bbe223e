# Sourced by the port scripts, which fetch the libraries' sources with apt-get source:
# deb-src entries that mirror the machine's own deb entries (the same URIs, suites,
# components, Signed-By and other options), each in the format its entry is written
# in: deb822 stanzas from the *.sources files, one-line entries from sources.list and
# the *.list files. Only the entries of the system's own release are mirrored (its
# codename from os-release, with -updates, -security and the like); a system whose
# codename no entry names (unstable names the next release but its entries say sid)
# has all its deb entries mirrored.
#
#   deb_src_add [APT-DIR [OS-RELEASE]]   writes APT-DIR/sources.list.d/kryndal-deb-src.sources
#                                        and/or .list (as root when the folder is not
#                                        writable); defaults /etc/apt and /etc/os-release

# deb_src_codename OS-RELEASE: prints VERSION_CODENAME (empty when there is none).
deb_src_codename() {
    sed -n 's/^VERSION_CODENAME=//p' "$1" 2>/dev/null | tr -d "\"'" | head -n 1
}

# deb_src_deb822 CODENAME FILE...: prints a deb-src stanza for every enabled stanza
# whose Types hold deb, with the suites of CODENAME's release alone (every suite when
# CODENAME is empty), the other fields as they are (continuation lines included).
deb_src_deb822() {
    local codename="$1"
    shift
    (($#)) || return 0
    awk -v codename="$codename" '
        function ours(suite) {
            return codename == "" || suite == codename || index(suite, codename "-") == 1 ||
                   index(suite, codename "/") == 1
        }
        function flush(    i, n, words, kept, w) {
            if (count && is_deb && enabled != "no") {
                kept = ""
                n = split(suites, words, /[ \t]+/)
                for (w = 1; w <= n; w++)
                    if (words[w] != "" && ours(words[w])) kept = kept (kept == "" ? "" : " ") words[w]
                if (kept != "") {
                    if (printed) print ""
                    printed = 1
                    print "Types: deb-src"
                    for (i = 1; i <= count; i++) {
                        if (names[i] == "types") continue
                        if (names[i] == "suites") print "Suites: " kept
                        else print lines[i]
                    }
                }
            }
            count = 0; is_deb = 0; enabled = ""; suites = ""; name = ""
        }
        FNR == 1 { flush() }
        /^#/ { next }
        /^[ \t]*$/ { flush(); next }
        /^[ \t]/ {
            # A continuation line (an embedded key, say) belongs to the field above it.
            if (name != "" && name != "types" && name != "suites") { lines[++count] = $0; names[count] = name }
            next
        }
        {
            name = tolower($0); sub(/:.*/, "", name)
            value = $0; sub(/^[^:]*:[ \t]*/, "", value); sub(/[ \t]+$/, "", value)
            if (name == "types") is_deb = ((" " value " ") ~ /[ \t]deb[ \t]/)
            else if (name == "suites") suites = value
            else if (name == "enabled") enabled = tolower(value)
            lines[++count] = $0; names[count] = name
        }
        END { flush() }
    ' "$@"
}

# deb_src_one_line CODENAME FILE...: prints a deb-src line for every deb line of
# CODENAME's release (every deb line when CODENAME is empty), options and all.
deb_src_one_line() {
    local codename="$1"
    shift
    (($#)) || return 0
    awk -v codename="$codename" '
        function ours(suite) {
            return codename == "" || suite == codename || index(suite, codename "-") == 1 ||
                   index(suite, codename "/") == 1
        }
        $1 != "deb" { next }
        {
            rest = $0; sub(/^[ \t]*deb[ \t]+/, "", rest)
            # What follows the options ([arch=amd64 signed-by=...]) is the URI and the suite.
            after = rest
            if (after ~ /^\[/) { if (!sub(/^\[[^]]*\][ \t]*/, "", after)) next }
            split(after, words, /[ \t]+/)
            if (!ours(words[2])) next
            print "deb-src " rest
        }
    ' "$@"
}

deb_src_add() {
    local apt="${1:-/etc/apt}" os_release="${2:-/etc/os-release}"
    local codename deb822=() one_line=() file
    codename="$(deb_src_codename "$os_release")"
    shopt -s nullglob
    for file in "$apt"/sources.list.d/*.sources; do
        [[ "${file##*/}" == kryndal-* ]] || deb822+=("$file")
    done
    [[ -f "$apt/sources.list" ]] && one_line+=("$apt/sources.list")
    for file in "$apt"/sources.list.d/*.list; do
        [[ "${file##*/}" == kryndal-* ]] || one_line+=("$file")
    done
    shopt -u nullglob

    local stanzas lines
    stanzas="$(deb_src_deb822 "$codename" "${deb822[@]}")"
    lines="$(deb_src_one_line "$codename" "${one_line[@]}")"
    local release="$codename"
    if [[ -z "$stanzas$lines" ]]; then
        stanzas="$(deb_src_deb822 "" "${deb822[@]}")"
        lines="$(deb_src_one_line "" "${one_line[@]}")"
        release="every suite of its deb entries (none names ${codename:-a codename})"
    fi
    if [[ -z "$stanzas$lines" ]]; then
        echo "${0##*/}: no deb entries in $apt/sources.list or $apt/sources.list.d to take deb-src lines from; add one for Debian's sources" >&2
        return 1
    fi

    local out="$apt/sources.list.d/kryndal-deb-src" write=(tee)
    [[ -w "$apt/sources.list.d" ]] || write=(as_root tee)
    # What an earlier run left (an earlier browser script kept its lines in
    # kryndal-web-src.sources) gives apt no sources, else this would not run: replaced.
    local old=("$out.sources" "$out.list" "$apt/sources.list.d/kryndal-web-src.sources")
    if [[ -w "$apt/sources.list.d" ]]; then
        rm -f "${old[@]}"
    else
        as_root rm -f "${old[@]}"
    fi
    if [[ -n "$stanzas" ]]; then
        echo "${0##*/}: adding deb-src entries for $release in $out.sources"
        printf '%s\n' "$stanzas" | "${write[@]}" "$out.sources" > /dev/null
    fi
    if [[ -n "$lines" ]]; then
        echo "${0##*/}: adding deb-src lines for $release in $out.list"
        printf '%s\n' "$lines" | "${write[@]}" "$out.list" > /dev/null
    fi
}
