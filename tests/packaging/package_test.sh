#!/usr/bin/env bash
# The Debian package of the already-built tree (cpack on it, into a temporary folder): the files
# it installs, nothing else, and control fields whose Depends name the libraries the programs run
# with and no build or test tool. Usage: package_test.sh BUILD_DIR SOURCE_DIR
# Skipped (77) where dpkg-deb or dpkg-shlibdeps is missing: not a Debian machine.
set -euo pipefail
build_dir="$1"
source_dir="$2"
for command in dpkg-deb dpkg-shlibdeps; do
    command -v "$command" >/dev/null || { echo "SKIP: no $command"; exit 77; }
done
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cpack --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -20 "$work/cpack.log")"
version="$(awk '/^project\(Quarvel VERSION/ {print $3}' "$source_dir/CMakeLists.txt")"
deb="$work/quarvel_${version}_amd64.deb"
[[ -f "$deb" ]] || fail "no $deb; cpack made: $(ls "$work")"

# Contents: what the README's install puts under the prefix, with /usr as the prefix.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|/$||' >"$work/contents"
app_id="net.tolvaneglobal.Quarvel"
expected=(
    ./usr/bin/quarvel
    ./usr/bin/quarvelsync
    ./usr/lib/quarvel/quarvel_stream_module.so
    ./usr/share/quarvel/quarvel.dat
    ./usr/share/quarvel/Help/qstart.html
    "./usr/share/applications/$app_id.desktop"
    "./usr/share/metainfo/$app_id.metainfo.xml"
    ./usr/share/man/man1/quarvel.1.gz
    ./usr/share/man/man1/quarvelsync.1.gz
    ./usr/share/doc/quarvel/changelog.gz
    ./usr/share/doc/quarvel/copyright
)
for size in 16 24 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
for file in "${expected[@]}"; do
    grep -qxF "$file" "$work/contents" || fail "not in the package: $file"
done
# Every file is one of those: no test, benchmark or tool slips in.
files="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}')"
unexpected="$(comm -23 <(sort <<<"$files") <(printf '%s\n' "${expected[@]}" | sort))"
[[ -z "$unexpected" ]] || fail "files the package should not hold: $unexpected"
echo "PASS: the package holds the ${#expected[@]} installed files and nothing else"

# The translations are built into both programs: their resources name each language's file.
mkdir -p "$work/root"
dpkg-deb -x "$deb" "$work/root"
for program in quarvel quarvelsync; do
    for language in de es fr; do
        python3 -c 'import sys; sys.exit(sys.argv[2].encode("utf-16-be") not in open(sys.argv[1], "rb").read())' \
            "$work/root/usr/bin/$program" "quarvel_$language.qm" || fail "$program lacks the $language translation"
    done
done
[[ "$(dpkg-deb -f "$deb" Recommends)" == qt6-translations-l10n ]] ||
    fail "Recommends: $(dpkg-deb -f "$deb" Recommends), not Qt's translations"
echo "PASS: both programs carry the German, French and Spanish translations"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == quarvel ]] || fail "Package: $(field Package)"
[[ "$(field Version)" == "$version" ]] || fail "Version: $(field Version), not $version"
[[ "$(field Architecture)" == amd64 ]] || fail "Architecture: $(field Architecture)"
[[ -n "$(field Maintainer)" && -n "$(field Description)" ]] || fail "no Maintainer or Description"
depends="$(field Depends)"
for library in libqt6widgets6 libqt6dbus6 libavformat libavcodec libswresample libpulse0 libsqlcipher libarchive13 libc6; do
    [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
for tool in -dev gtest gmock benchmark cmake ninja xvfb icecast pulseaudio, ffmpeg,; do
    [[ "$depends" != *"$tool"* ]] || fail "Depends names a build or test tool ($tool): $depends"
done
echo "PASS: control fields; Depends: $depends"
