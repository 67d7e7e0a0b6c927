#!/usr/bin/env bash
# catalogue_gen on small catalogues: what it keeps of a sound one, and the line it refuses a
# faulty one with.
#   tests/po/catalogue_gen_test.sh CATALOGUE_GEN
set -uo pipefail
gen=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

# A sound catalogue: the header, a fuzzy and an untranslated entry are left out, a string runs on
# over lines, escapes are read, and the entries come out in the order of their msgids; the
# program gets the texts marked in its sources, the page those of its scripts, and both the one
# marked nowhere.
cat >"$work/xx.po" <<'PO'
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

#: lesson/menu.cpp:1
msgid "Iesire"
msgstr "Exit"

#: lesson/graph/web/bar.js:20 lesson/graph/web/page.js:9
msgid "Despre"
msgstr "About"

#: lesson/dialogs.cpp:83 lesson/graph/web/page.js:12
msgid "Renunta"
msgstr "Give up"

#, fuzzy
msgid "Cancel"
msgstr "Annuler"

msgid "Nimic"
msgstr ""

msgid "Bila \"verde\""
msgstr ""
"The \"green\" "
"ball\\"
PO
if "$gen" "$work/out.cpp" "$work/out.js" "$work/xx.po" 2>"$work/err"; then
    grep -qF '{"Bila \042verde\042", "The \042green\042 ball\134"},' "$work/out.cpp" ||
        fail "the joined, escaped entry: $(cat "$work/out.cpp")"
    [[ $(grep -c '^    {"' "$work/out.cpp") == 4 ]] || fail "three entries and the catalogue: $(cat "$work/out.cpp")"
    grep -q '{"xx", entries0, 3},' "$work/out.cpp" || fail "the catalogue's size"
    grep -q 'About' "$work/out.cpp" && fail "the page's text in the program"
    grep -q '{"Renunta", "Give up"},' "$work/out.cpp" || fail "a text of both missing in the program"
    grep -q 'Annuler\|Nimic' "$work/out.cpp" && fail "a fuzzy or untranslated entry was kept"
    [[ $(grep -n 'Bila' "$work/out.cpp" | cut -d: -f1) -lt $(grep -n 'Iesire' "$work/out.cpp" | cut -d: -f1) ]] ||
        fail "the entries out of order"
    grep -q 'Iesire' "$work/out.js" && fail "the program's text in the page"
    [[ $(grep -c '^    "' "$work/out.js") == 3 ]] || fail "the page's script: $(cat "$work/out.js")"
    grep -q '"Despre": "About",' "$work/out.js" || fail "the page's text missing"
    grep -q '"Renunta": "Give up",' "$work/out.js" || fail "a text of both missing in the page"
else
    fail "a sound catalogue refused: $(cat "$work/err")"
fi

# refused NAME MESSAGE TEXT: the catalogue TEXT is refused with exit status 1 and MESSAGE.
refused() {
    printf '%s\n' "$3" >"$work/bad.po"
    "$gen" "$work/out.cpp" "$work/out.js" "$work/bad.po" 2>"$work/err"
    local status=$?
    if ((status != 1)) || [[ $(cat "$work/err") != "catalogue_gen: $work/bad.po:$2" ]]; then
        fail "$1: status $status, said: $(cat "$work/err")"
    fi
}
refused "a context" "1: only msgid, msgstr, strings and comments are taken here" 'msgctxt "menu"'
refused "plural forms" "2: only msgid, msgstr, strings and comments are taken here" \
    $'msgid "bila"\nmsgid_plural "bile"'
refused "an unknown escape" "1: the escape \\x is not taken" 'msgid "a\x41"'
refused "an unquoted string" "2: a quoted string expected" $'msgid "a"\nmsgstr b'
refused "a lone msgstr" "1: msgstr without its msgid" 'msgstr "b"'
refused "a msgid twice" "6: msgid \"a\" twice" $'msgid "a"\nmsgstr "b"\n\nmsgid "a"\nmsgstr "c"\n'

"$gen" "$work/out.cpp" "$work/out.js" "$work/missing.po" 2>"$work/err"
[[ $? == 1 && $(cat "$work/err") == "catalogue_gen: $work/missing.po:0: cannot open the file" ]] ||
    fail "a missing catalogue: $(cat "$work/err")"

((failures == 0)) && echo "ok"
