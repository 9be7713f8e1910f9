#!/usr/bin/env bash
# The key font in a word processor: the document "Copier comme police" copies for
# 1 n/d 2 + 1 n/d 3 = up x3, converted to PDF by LibreOffice headless with the font in the
# user's font folder (as "Installer la police des touches" puts it), embeds QuillonKeys, and its
# page differs from the same text in a fallback font: the keys' shapes put far more ink on it
# than letters do.
# Skipped (exit 77) where LibreOffice or poppler's tools are missing.
#
# Usage: key_font_libreoffice.sh QuillonKeys.ttf KEY_FONT_DOCUMENT_TOOL
set -euo pipefail
font=$1
document=$2
for tool in soffice pdffonts pdftoppm; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is missing (Debian packages libreoffice-writer-nogui and poppler-utils)"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" \
    XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_DATA_HOME/fonts"
cp "$font" "$XDG_DATA_HOME/fonts/"
fc-cache "$XDG_DATA_HOME/fonts"

"$document" 1 n/d 2 + 1 n/d 3 = up up up >"$work/keys.rtf"
sed 's/QuillonKeys/NoSuchKeyFont/' "$work/keys.rtf" >"$work/fallback.rtf"
if ! soffice --headless --norestore "-env:UserInstallation=file://$work/profile" \
    --convert-to pdf --outdir "$work" "$work/keys.rtf" "$work/fallback.rtf" \
    >"$work/soffice.log" 2>&1 || [ ! -s "$work/keys.pdf" ] || [ ! -s "$work/fallback.pdf" ]; then
    cat "$work/soffice.log"
    echo "LibreOffice did not convert the documents"
    exit 1
fi

status=0
# pdffonts ends each line with: emb sub uni object ID.
embedded=$(pdffonts "$work/keys.pdf" | awk '$1 ~ /^([A-Z]+\+)?QuillonKeys$/ { print $(NF-4) }')
if [ "$embedded" != yes ]; then
    pdffonts "$work/keys.pdf"
    echo "the PDF does not embed QuillonKeys"
    status=1
fi
if pdffonts "$work/fallback.pdf" | grep -q QuillonKeys; then
    echo "the fallback document uses QuillonKeys"
    status=1
fi

# The share of dark pixels on each page, rendered in grey.
ink() {
    pdftoppm -r 72 -gray -singlefile "$1" "$work/page"
    /usr/bin/python3 - "$work/page.pgm" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
fields, at = [], 0
while len(fields) < 4:  # magic, width, height, maximum, each ended by white space
    end = at
    while data[end] not in b' \t\r\n':
        end += 1
    if end > at:
        fields.append(data[at:end])
    at = end + 1
pixels = data[at:]
print(sum(1 for p in pixels if p < 128) / len(pixels))
PY
}
keys=$(ink "$work/keys.pdf")
fallback=$(ink "$work/fallback.pdf")
echo "dark share of the page: $keys with QuillonKeys, $fallback with the fallback font"
if ! /usr/bin/python3 -c "import sys; sys.exit(0 if $keys > 1.5 * $fallback > 0 else 1)"; then
    echo "the page in QuillonKeys does not show keys"
    status=1
fi
exit $status
