#!/usr/bin/env bash
# Takes the review pictures of the skin under Xvfb: docs/skin-full.png, docs/skin-mini.png,
# docs/skin-playlist.png and docs/skin-buttons.png. Usage: screenshots.sh <quarvel-skinviewer> [docs folder]
set -euo pipefail
viewer="$1"
docs="${2:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/docs}"
work="$(mktemp -d)"
cleanup() {
    [[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$docs"
cat >"$work/run.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
QT_QPA_PLATFORM=xcb "$viewer" --backdrop &
pid=\$!
sleep 3
import -window root "$work/root.png"
kill \$pid
wait \$pid 2>/dev/null || true
INNER
chmod +x "$work/run.sh"
timeout 60 xvfb-run -a -s '-screen 0 1280x800x24' "$work/run.sh"
# The viewer puts the windows at fixed places; cut each out with a margin of desktop around it.
convert "$work/root.png" -crop 332x136+484+44 +repage "$docs/skin-full.png"
convert "$work/root.png" -crop 332x50+484+204 +repage "$docs/skin-mini.png"
convert "$work/root.png" -crop 332x284+884+44 +repage "$docs/skin-playlist.png"
# The sheet of button looks is taller than the screen: draw it off-screen, three times enlarged.
QT_QPA_PLATFORM=offscreen timeout 60 "$viewer" --shot "$work/shot" --zoom
cp "$work/shot/buttons.png" "$docs/skin-buttons.png"
echo "pictures written to $docs"
