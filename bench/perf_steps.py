#!/usr/bin/env python3
"""Splits the samples of a `perf script` dump (call graphs recorded) into the
steps of a run, and lists the hottest leaf functions of each step.

    perf script -i perf.data -F comm,tid,time,ip,sym,dso | bench/perf_steps.py
"""
import collections
import re
import sys

# Checked in this order against the frames of a sample (leaf first, main
# last); the first step whose pattern matches any frame takes the sample.
STEPS = [
    ("sort of the member list", re.compile(r"ztODBWorkspace::GetListOfMember")),
    ("parse (expat + content handler + record builder)", re.compile(r"ztRFXParseAndCreateNaviData::start")),
    ("parent links (SolveFatherClass)", re.compile(r"SolveFatherClass")),
    ("entry page", re.compile(r"WriteEntryPage|geneEntryPoint|idlGeneEntryPoint")),
    ("object hierarchy", re.compile(r"WriteTree|geneTree|idlGeneTree")),
    ("master index", re.compile(r"WriteMasterIdx|geneMasterIdx|idlGeneMasterIdx")),
    ("deprecated index", re.compile(r"WriteDeprecated|geneDeprecated|idlGeneDeprecated")),
    ("kind indexes", re.compile(r"writeKindIndexes|geneAllIdx|idlGeneAllIdx")),
    ("link script", re.compile(r"editJS::")),
    ("workspace teardown", re.compile(r"~ztODBWorkspace")),
]


def samples(lines):
    frames = []
    for line in lines:
        line = line.rstrip("\n")
        if not line.strip():
            if frames:
                yield frames
            frames = []
        elif line.startswith((" ", "\t")):
            parts = line.split(None, 1)
            frames.append(parts[1] if len(parts) > 1 else "?")
        else:
            frames = []  # sample header line
    if frames:
        yield frames


def clean(frame):
    frame = re.sub(r"\s*\(inlined\)", "", frame)
    frame = re.sub(r"\+0x[0-9a-f]+", "", frame)
    return frame.strip()


def main():
    total = 0
    by_step = collections.Counter()
    leaves = collections.defaultdict(collections.Counter)
    for frames in samples(sys.stdin):
        total += 1
        step = "other (start-up, checks, exit)"
        for name, pattern in STEPS:
            if any(pattern.search(f) for f in frames):
                step = name
                break
        by_step[step] += 1
        leaves[step][clean(frames[0])] += 1
    if not total:
        print("no samples")
        return
    print(f"{total} samples (share, samples, step)")
    for step, count in by_step.most_common():
        print(f"{100.0 * count / total:6.1f}%  {count:6d}  {step}")
        for leaf, n in leaves[step].most_common(6):
            print(f"          {100.0 * n / total:5.1f}%  {leaf[:110]}")


if __name__ == "__main__":
    main()
