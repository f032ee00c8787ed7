#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks docs/glossary.md against the sources: every file or folder the
glossary names exists, and every name given with a file, as in
"`Name` (folder/file.h)", is in that file (or in a file of that folder).

Usage: glossary.py SOURCE-ROOT. Prints each mismatch; status 1 if any."""

import os
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else "."
PATH = re.compile(r"^[A-Za-z0-9_.-]+/([A-Za-z0-9_./-]*)$")
SOURCE_EXT = (".h", ".cpp", ".c", ".sh", ".py", ".md", ".txt", ".cmake")
texts = {}


def text(path):
    if path not in texts:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            texts[path] = f.read()
    return texts[path]


def files(path):
    """The files a glossary path stands for: itself, or a folder's sources."""
    full = os.path.join(root, path)
    if os.path.isfile(full):
        return [path]
    found = []
    for top, _, names in os.walk(full):
        found += [os.path.relpath(os.path.join(top, n), root)
                  for n in names if n.endswith(SOURCE_EXT)]
    return found


def words(name):
    """The identifiers to look for: `Main::Muat` -> Muat, `Tunda(ms)` ->
    Tunda, `Lanjutan::Sesudah…` -> Sesudah (a prefix)."""
    name = name.split("(")[0].rstrip("…").strip()
    return [w for w in name.split("::")[-1:] if re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", w)]


def contains(path, word, prefix):
    pattern = r"\b" + re.escape(word) + (r"" if prefix else r"\b")
    return re.search(pattern, text(path)) is not None


faults = []
with open(os.path.join(root, "docs/glossary.md"), encoding="utf-8") as f:
    rows = [l for l in f if l.startswith("| ") and not l.startswith("| Word")]
for row in rows:
    cells = row.strip().strip("|").split(" | ")
    word, names = cells[0].strip(), cells[-1]
    pending = []
    # Backticked names, parenthesised groups, and bare paths, in order.
    for m in re.finditer(r"`([^`]+)`|\(([^()]*)\)|(?<![`(\w/])([a-z][a-z_]*/[A-Za-z0-9_./-]*)", names):
        if m.group(1) is not None:
            pending.append(m.group(1))
            continue
        if m.group(3) is not None:
            paths = [m.group(3).rstrip(".,;:")]
        else:
            items = [i.split(":")[0].strip() for i in m.group(2).split(",")]
            paths = [i for i in items if PATH.match(i)]
            if not paths:
                # A place that is no file, such as "(tests)": the names
                # before it are not checked.
                if all(re.fullmatch(r"[a-z]+", i) for i in items):
                    pending = []
                continue
        group = []
        for p in paths:
            if not os.path.exists(os.path.join(root, p)):
                faults.append(f"{word}: {p} does not exist")
            else:
                group += files(p)
        if m.group(2) is not None and group:
            for name in pending:
                for w in words(name):
                    if not any(contains(g, w, name.endswith("…")) for g in group):
                        faults.append(f"{word}: `{name}` is not in {', '.join(paths)}")
            pending = []

for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
