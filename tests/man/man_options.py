#!/usr/bin/env python3
"""Keeps a manual page in step with its program's --help: every option the help lists is
described in the page's OPTIONS section, and the section describes no option the help lacks.
Usage: man_options.py PROGRAM PAGE"""

import os
import re
import subprocess
import sys

# An option: one or two dashes and a name, not inside a word ("radio-browser.info").
OPTION = re.compile(r"(?<![\w-])(--?[A-Za-z][A-Za-z0-9-]*)")


def help_options(program):
    env = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
    text = subprocess.run([program, "--help"], env=env, capture_output=True, text=True, check=True,
                          timeout=30).stdout
    return set(OPTION.findall(text))


def page_options(page):
    with open(page, encoding="utf-8") as handle:
        roff = handle.read()
    section = re.search(r"^\.SH OPTIONS\n(.*?)(?=^\.SH )", roff, re.S | re.M)
    if section is None:
        sys.exit(f"{page}: no OPTIONS section")
    # Font changes and escaped dashes are roff, not text.
    text = re.sub(r"\\f[BIRP]", "", section.group(1)).replace("\\-", "-")
    # Request names (".TP", ".BR") start a line and are not options either.
    text = re.sub(r"^\.[A-Z]+", "", text, flags=re.M)
    return set(OPTION.findall(text))


def main():
    program, page = sys.argv[1], sys.argv[2]
    name = os.path.basename(program)
    in_help, in_page = help_options(program), page_options(page)
    if not in_help:
        sys.exit(f"{name} --help lists no option at all")
    faults = [f"{option}: listed by '{name} --help' but missing from the OPTIONS of {page}"
              for option in sorted(in_help - in_page)]
    faults += [f"{option}: in the OPTIONS of {page} but not listed by '{name} --help'"
               for option in sorted(in_page - in_help)]
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        sys.exit(1)
    print(f"{name}: {', '.join(sorted(in_help))} in --help and in the page")


if __name__ == "__main__":
    main()
