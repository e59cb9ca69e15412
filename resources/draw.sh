#!/usr/bin/env bash
# Draws the program's artwork with ImageMagick: the main window's logo
# (196 x 62, 24 bits per pixel, on the window's silver) and the application
# icon (32 x 32; PNG for Linux, ICO for Windows builds, larger PNGs for the
# desktop's icon theme). Run it again after changing a shape; the outputs are
# committed.
set -euo pipefail
cd "$(dirname "$0")"

# The mark: a copper tube in section (ring) with a frost crystal inside.
mark() { # size
  local s=$1 c=$(( $1 / 2 ))
  local r1=$(( $1 * 15 / 32 )) r2=$(( $1 * 11 / 32 )) a=$(( $1 * 8 / 32 ))
  convert -size "${s}x${s}" xc:none \
    -fill '#b8642a' -draw "circle $c,$c $c,$(( c - r1 ))" \
    -fill '#f4f8ff' -draw "circle $c,$c $c,$(( c - r2 ))" \
    -stroke '#1f5fbf' -strokewidth "$(( s / 16 > 1 ? s / 16 : 1 ))" \
    -draw "line $(( c - a )),$c $(( c + a )),$c" \
    -draw "line $(( c - a / 2 )),$(( c - a * 7 / 8 )) $(( c + a / 2 )),$(( c + a * 7 / 8 ))" \
    -draw "line $(( c - a / 2 )),$(( c + a * 7 / 8 )) $(( c + a / 2 )),$(( c - a * 7 / 8 ))" \
    "PNG32:$2"
}

# The design window's mark: the same tube, carrying a rising line of three
# bars (tube sizes against temperature loss) instead of the frost.
designer_mark() { # size output
  local s=$1 c=$(( $1 / 2 ))
  local r1=$(( $1 * 15 / 32 )) r2=$(( $1 * 11 / 32 ))
  local w=$(( s * 3 / 32 > 1 ? s * 3 / 32 : 1 )) base=$(( c + s * 6 / 32 ))
  convert -size "${s}x${s}" xc:none \
    -fill '#b8642a' -draw "circle $c,$c $c,$(( c - r1 ))" \
    -fill '#f4f8ff' -draw "circle $c,$c $c,$(( c - r2 ))" \
    -fill '#1f5fbf' \
    -draw "rectangle $(( c - s * 7 / 32 )),$(( base - s * 4 / 32 )) $(( c - s * 7 / 32 + w )),$base" \
    -draw "rectangle $(( c - w / 2 )),$(( base - s * 8 / 32 )) $(( c - w / 2 + w )),$base" \
    -draw "rectangle $(( c + s * 7 / 32 - w )),$(( base - s * 12 / 32 )) $(( c + s * 7 / 32 )),$base" \
    "PNG32:$2"
}

mark 32 icon.png
mark 48 icon-48.png
mark 64 icon-64.png
mark 128 icon-128.png
convert icon.png icon-48.png -colors 256 icon.ico
for size in 32 48 64 128; do
  designer_mark "$size" "designer-icon-$size.png"
done

font=$(fc-match -f '%{file}' 'DejaVu Sans:bold')
mark 54 /tmp/lirvo-logo-mark.png
convert -size 196x62 xc:'rgb(192,192,192)' \
  /tmp/lirvo-logo-mark.png -geometry +4+4 -composite \
  -font "$font" -fill '#1f3f8f' -pointsize 30 -annotate +64+38 'Lirvo' \
  -fill '#6b3a17' -pointsize 10 -annotate +66+53 'line sizing' \
  -alpha off -type TrueColor BMP3:logo.bmp
rm -f /tmp/lirvo-logo-mark.png
