# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
"""Prints what Orca said after each key: one line per stop, from Orca's debug log and the
times the keys were sent (tools/orca_transcript.sh)."""
import re
import sys

log_path, keys_path = sys.argv[1:3]

stops = []
with open(keys_path, encoding="utf-8") as keys:
    for line in keys:
        when, what = line.rstrip("\n").split("\t", 1)
        stops.append((when, what, []))

# 10:57:24.477385 - SPEECH OUTPUT: 'Чтение с экрана включено.'{'established': False}
speech = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\s*(?:\[?\{.*\}\]?)?\s*$")
with open(log_path, encoding="utf-8", errors="replace") as log:
    for line in log:
        match = speech.match(line)
        if not match or not match.group(2).strip():
            continue
        when = match.group(1)
        owner = None
        for stop in stops:
            if stop[0] <= when:
                owner = stop
        if owner is not None:
            owner[2].append(match.group(2).strip())

for _, what, said in stops:
    print(f"{what}: {' | '.join(said) if said else '(nothing)'}")
