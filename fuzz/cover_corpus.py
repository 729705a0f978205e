#!/usr/bin/env python3
"""Picks a small corpus from a libFuzzer merge control file, for tools/fuzz --merge. The merge
runs every input, smallest first, and credits each piece of code (a PC of the target) to the
first input that reached it. The inputs credited with most code are kept, within a file count
and a byte budget; libFuzzer's own finer features (hit counts, comparisons) are not kept.

usage: cover_corpus.py CONTROL_FILE OUT_FOLDER MAX_FILES MAX_BYTES
"""
import hashlib
import os
import shutil
import sys

control, out, max_files, max_bytes = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
with open(control) as f:
    lines = f.read().splitlines()
count = int(lines[0])
paths = lines[2:2 + count]
credited = {}
for line in lines[2 + count:]:
    parts = line.split()
    if parts and parts[0] == "COV" and len(parts) > 2:
        credited[int(parts[1])] = len(parts) - 2

total = sum(credited.values())
chosen, used, reached = [], 0, 0
for i in sorted(credited, key=lambda i: (-credited[i], os.path.getsize(paths[i]))):
    size = os.path.getsize(paths[i])
    if len(chosen) == max_files:
        break
    if used + size > max_bytes:
        continue
    chosen.append(i)
    used += size
    reached += credited[i]

os.makedirs(out, exist_ok=True)
for i in chosen:
    with open(paths[i], "rb") as f:
        name = hashlib.sha1(f.read()).hexdigest()
    shutil.copyfile(paths[i], os.path.join(out, name))
print(f"kept {len(chosen)} of {len(credited)} inputs that reached new code, {used} bytes; "
      f"{reached} of {total} PCs")
