#!/usr/bin/env bash
# scripts/check-po on catalogues with one fault each, made from the project's own: each must be
# refused with a line naming the fault, and the catalogues as they are must pass.
#   tests/po/check_po_test.sh SOURCE_DIR
set -uo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# check NAME STATUS MESSAGE EDIT: runs the check on a copy of po/ after EDIT (a command run in
# the copy); it must end with STATUS and say MESSAGE on standard error (nothing when empty).
check() {
    local name=$1 status=$2 message=$3 edit=$4
    rm -rf "$work/po" && cp -r "$src/po" "$work/po"
    (cd "$work/po" && eval "$edit")
    "$src/scripts/check-po" "$work/po" >/dev/null 2>"$work/err"
    local got=$?
    local said=1
    if [[ -z $message ]]; then [[ ! -s $work/err ]] || said=0; else grep -q -- "$message" "$work/err" || said=0; fi
    if ((got != status || !said)); then
        echo "FAIL $name: status $got (wanted $status), stderr:"
        cat "$work/err"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

# The entry of the menu's exit button, the line after its msgid.
exit_entry='/^msgid "Iesire"$/'
check "as they are" 0 "" "true"
check "an entry removed" 1 "en.po: texts of the template missing: 1" \
    "sed -i '${exit_entry},+1d' en.po"
check "an entry untranslated" 1 "en.po: 1 untranslated entries" \
    "sed -i '${exit_entry}{n;s/.*/msgstr \"\"/}' en.po"
check "an entry fuzzy" 1 "en.po: 1 fuzzy entries" \
    "sed -i '${exit_entry}i #, fuzzy' en.po"
check "a broken format" 1 "en.po: msgfmt --check fails" \
    "sed -i '${exit_entry}{n;s/.*/msgstr \"Exit/}' en.po"
check "the template out of date" 1 "quendaro.pot is not what the sources mark today" \
    "sed -i '/^msgid \"Iesire\"$/,+1d' quendaro.pot"
check "no catalogue" 1 "no catalogue in" "rm en.po"
((failures == 0))
