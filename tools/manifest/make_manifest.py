#!/usr/bin/env python3
"""Writes the stage's manifest: every staged file with the tool and the
sources that made it, by the rows of data/manifest_rules.tsv.

    make_manifest.py <stage> <rules.tsv> <CREDITS> [--check] <manifest>

Fails, naming them, when a staged file matches no row or a row names a
source data/CREDITS does not credit. With --check it writes nothing and
fails when the manifest there does not list exactly the staged files with
their rows.
"""
import os
import re
import sys


def fail(message):
    sys.stderr.write("make_manifest: " + message + "\n")
    sys.exit(1)


def pattern_regex(pattern):
    out = ""
    i = 0
    while i < len(pattern):
        if pattern.startswith("**", i):
            out += ".*"
            i += 2
        elif pattern[i] == "*":
            out += "[^/]*"
            i += 1
        else:
            out += re.escape(pattern[i])
            i += 1
    return re.compile(out + r"\Z")


def read_rules(path):
    rules = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 3 or not all(fields):
                fail("%s:%d: a row is pattern, tool and sources, tab-separated" % (path, number))
            sources = [s.strip() for s in fields[2].split(";")]
            rules.append((pattern_regex(fields[0]), fields[1], sources))
    return rules


def staged_files(stage):
    for folder, _, names in os.walk(stage):
        for name in names:
            yield os.path.relpath(os.path.join(folder, name), stage).replace(os.sep, "/")


def main(argv):
    args = argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    if len(args) != 4:
        fail("usage: make_manifest.py <stage> <rules.tsv> <CREDITS> [--check] <manifest>")
    stage, rules_path, credits_path, output = args
    rules = read_rules(rules_path)
    with open(credits_path, encoding="utf-8") as f:
        credits = f.read()
    uncredited = sorted({s for _, _, sources in rules for s in sources if s not in credits})
    if uncredited:
        fail("%s does not credit: %s" % (credits_path, ", ".join(uncredited)))
    manifest_name = os.path.relpath(output, stage).replace(os.sep, "/")
    rows, unknown = [], []
    files = set(staged_files(stage))
    files.add(manifest_name)
    for path in sorted(files):
        if path.endswith(".part") or ".tmp" in os.path.basename(path):
            continue  # a writer's half file, never part of the stage
        for regex, tool, sources in rules:
            if regex.match(path):
                rows.append("%s\t%s\t%s\n" % (path, tool, "; ".join(sources)))
                break
        else:
            unknown.append(path)
    if unknown:
        fail("no row of %s says where these come from:\n  %s" % (rules_path, "\n  ".join(unknown)))
    text = "# path\ttool\tsources\n" + "".join(rows)
    if check:
        try:
            with open(output, encoding="utf-8") as f:
                present = f.read()
        except OSError as error:
            fail("cannot read %s: %s" % (output, error))
        if present != text:
            listed = set(present.splitlines()[1:])
            wanted = set(text.splitlines()[1:])
            fail("%s is out of date:\n  missing: %s\n  stale: %s" % (
                output, sorted(wanted - listed)[:20], sorted(listed - wanted)[:20]))
        return 0
    try:
        with open(output, encoding="utf-8") as f:
            if f.read() == text:
                return 0  # a build that changed nothing leaves the file alone
    except OSError:
        pass
    temporary = output + ".part"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(temporary, output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
