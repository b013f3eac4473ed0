#!/usr/bin/env python3
"""The marked code blocks of a Markdown page, for tests that keep the page true.

A block is marked by an HTML comment on the line before its fence:
  <!-- guide-file: NAME -->  the whole of file NAME
  <!-- guide-run -->         a shell script, run where the files are
  <!-- guide-output -->      commands ("$ " lines) and what they print, exactly

  doc_blocks.py extract PAGE DIR      writes the files, run-N.sh and output-N.txt into DIR
  doc_blocks.py excerpts PAGE FILE... every unmarked cpp block is a part of one of the FILEs,
                                      blanks aside; prints the ones that are not and exits 1
"""
import os
import re
import sys

MARK = re.compile(r"^<!-- guide-(file: (?P<name>[\w.+-]+)|run|output) -->$")


def blocks(page):
    """(mark, info, text) of every fenced block; mark is None, 'run', 'output' or a file name."""
    out = []
    lines = open(page, encoding="utf-8").read().split("\n")
    mark = None
    i = 0
    while i < len(lines):
        line = lines[i]
        stripped = line.strip()
        m = MARK.match(stripped)
        if m:
            mark = m.group("name") or m.group(1)
            i += 1
            continue
        if stripped.startswith("```"):
            indent = line[: len(line) - len(line.lstrip())]
            info = stripped[3:].strip()
            body = []
            i += 1
            while i < len(lines) and lines[i].strip() != "```":
                body.append(lines[i][len(indent):] if lines[i].startswith(indent) else lines[i])
                i += 1
            out.append((mark, info, "\n".join(body) + "\n"))
            mark = None
        elif stripped:
            mark = None
        i += 1
    return out


def extract(page, directory):
    os.makedirs(directory, exist_ok=True)
    runs = outputs = 0
    for mark, _, text in blocks(page):
        if mark is None:
            continue
        if mark == "run":
            runs += 1
            name = "run-%d.sh" % runs
        elif mark == "output":
            outputs += 1
            name = "output-%d.txt" % outputs
        else:
            name = mark
        with open(os.path.join(directory, name), "w", encoding="utf-8") as f:
            f.write(text)
        print(name)


def squeeze(text):
    return " ".join(text.split())


def excerpts(page, files):
    sources = [squeeze(open(f, encoding="utf-8").read()) for f in files]
    bad = 0
    count = 0
    for mark, info, text in blocks(page):
        if mark is not None or info != "cpp":
            continue
        count += 1
        if not any(squeeze(text) in s for s in sources):
            bad += 1
            print("not in the sources:\n" + text, file=sys.stderr)
    if count == 0:
        print("no cpp excerpts found in " + page, file=sys.stderr)
        return 1
    return 1 if bad else 0


if __name__ == "__main__":
    if len(sys.argv) >= 4 and sys.argv[1] == "extract":
        extract(sys.argv[2], sys.argv[3])
    elif len(sys.argv) >= 4 and sys.argv[1] == "excerpts":
        sys.exit(excerpts(sys.argv[2], sys.argv[3:]))
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
