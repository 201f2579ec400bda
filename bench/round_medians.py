"""The median time of each command over the rounds of hyperfine exports given,
printed one a line, and kept in MEDIANS (seconds, by command name) for the
script that runs this to compare."""

import json
import statistics
import sys

TIMES = {}
for path in sys.argv[1:]:
    for result in json.load(open(path))["results"]:
        TIMES.setdefault(result["command"], []).extend(result["times"])
MEDIANS = {name: statistics.median(runs) for name, runs in TIMES.items()}
WIDTH = max(map(len, MEDIANS))
for name, median in MEDIANS.items():
    print(f"{name:{WIDTH}} median {median * 1e3:8.3f} ms of {len(TIMES[name])} runs")
