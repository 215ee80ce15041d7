#!/usr/bin/env python3
"""Builds what an update server publishes for quarvelsync from a catalogue build.

  make-update.py --database build/quarvel.dat --version 12 --out site/

writes site/quarveldb/quarveldb.exe, a zip that holds the catalogue as "newquarvel.dat", and
site/quarveldb/update.html, the page whose version and path lines tell the updater about it.
Serve site/ at the updater's base address (tools/updateserver/updateserver.py --root site/).
"""

import argparse
import os
import sys
import zipfile

PACKAGE_PATH = "quarveldb/quarveldb.exe"

PAGE = """<html>
<head>
<title>Quarvel station database</title>
<meta name="version" content="{version}">
<meta name="path" content="{path}">
</head>
<body>Quarvel station database version {version}</body>
</html>
"""


def write_package(database, target, stub):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    partial = target + ".partial"
    with open(partial, "wb") as out:
        if stub:
            with open(stub, "rb") as prefix:
                out.write(prefix.read())
        with zipfile.ZipFile(out, "a" if stub else "w", compression=zipfile.ZIP_DEFLATED) as archive:
            archive.write(database, arcname="newquarvel.dat")
    os.replace(partial, target)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--database", required=True, help="the new catalogue (a quarvel.dat)")
    parser.add_argument("--version", required=True, type=int, help="its DBVersionNo")
    parser.add_argument("--out", required=True, help="the site folder to write into")
    parser.add_argument("--stub", help="a program to put in front of the zip (a self-extracting package)")
    options = parser.parse_args()

    write_package(options.database, os.path.join(options.out, PACKAGE_PATH), options.stub)
    page = os.path.join(options.out, "quarveldb", "update.html")
    with open(page + ".partial", "w", encoding="ascii") as out:
        out.write(PAGE.format(version=options.version, path=PACKAGE_PATH))
    os.replace(page + ".partial", page)
    return 0


if __name__ == "__main__":
    sys.exit(main())
