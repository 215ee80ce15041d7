#!/usr/bin/env python3
"""Every text the user reads has a finished translation in each language: runs lupdate over the
sources into copies of i18n/*.ts (so that a text added to the code but never carried into the .ts
files is found too) and lists, per language, each text that has no finished translation or whose
translation lost a placeholder (%1), an accelerator (&) or the blanks at its ends that join it to
its neighbours. Usage: translations_complete.py LUPDATE SOURCE_DIR LUPDATE_ARGUMENT..."""

import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%\d")


def problems(source, translation):
    found = []
    if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(translation)):
        found.append("placeholders differ")
    if ("&" in source.replace("&&", "")) != ("&" in translation.replace("&&", "")):
        found.append("accelerator (&) added or lost")
    if source[: len(source) - len(source.lstrip())] != translation[: len(translation) - len(translation.lstrip())]:
        found.append("leading blanks differ")
    if source[len(source.rstrip()):] != translation[len(translation.rstrip()):]:
        found.append("trailing blanks differ")
    return found


def check(ts_file):
    language = ts_file.stem.split("_", 1)[1]
    missing, faulty = [], []
    for message in ET.parse(ts_file).getroot().iter("message"):
        source = message.findtext("source") or ""
        element = message.find("translation")
        text = element.text if element is not None and element.text else ""
        if element is None or element.get("type") in ("unfinished", "vanished", "obsolete") or not text:
            if element is None or element.get("type") not in ("vanished", "obsolete"):
                missing.append(source)
            continue
        for problem in problems(source, text):
            faulty.append(f"{problem}: {source!r} -> {text!r}")
    return language, missing, faulty


def main():
    lupdate, source_dir, arguments = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3:]
    originals = sorted((source_dir / "i18n").glob("quarvel_*.ts"))
    if not originals:
        sys.exit(f"no translations in {source_dir / 'i18n'}")
    failed = False
    with tempfile.TemporaryDirectory() as folder:
        copies = [pathlib.Path(shutil.copy(ts, folder)) for ts in originals]
        subprocess.run([lupdate, *arguments, "-ts", *map(str, copies)], cwd=source_dir, check=True,
                       capture_output=True, text=True, timeout=120)
        for copy in copies:
            language, missing, faulty = check(copy)
            total = sum(1 for _ in ET.parse(copy).getroot().iter("message"))
            print(f"{language}: {total} texts, {len(missing)} without a finished translation, {len(faulty)} faulty")
            for source in missing:
                print(f"  {language}: no translation: {source!r}")
            for line in faulty:
                print(f"  {language}: {line}")
            failed = failed or bool(missing or faulty)
    if failed:
        print("Carry new texts into i18n/*.ts with `cmake --build --preset ci --target quarvel_update_translations`,"
              " then translate them (Qt Linguist, or the <translation> elements by hand).")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
