#!/usr/bin/env python3
"""Small summaries for tools/perf_table.sh.

    summarise.py median N...            "median (min-max)" of the numbers
    summarise.py bench FILE             per benchmark in a Google Benchmark JSON file:
                                        "name median min max unit" of the repetitions' real time
    summarise.py store DIR STRACE_FILE...  bytes written per file under the folder DIR and
                                        transactions committed per store file, from
                                        `strace -ff -y -s 32 -xx` of write calls
    summarise.py stat STRACE_C_FILE     "calls errors" from the total line of `strace -c`
    summarise.py listings STRACE_FILE...  directories listed (getdents64 with -y -xx) and how often
"""
import collections
import json
import re
import statistics
import sys


def fmt(x):
    return f"{x:.3g}" if abs(x) < 100 else f"{x:.0f}"


def median_line(values):
    xs = sorted(float(v) for v in values)
    if not xs:
        return "n/a"
    return f"{fmt(statistics.median(xs))} ({fmt(xs[0])}-{fmt(xs[-1])})"


def bench(path):
    with open(path, encoding="utf-8") as f:
        runs = json.load(f)["benchmarks"]
    times = collections.OrderedDict()
    for run in runs:
        if run.get("run_type") == "aggregate":
            continue
        times.setdefault(run["run_name"], (run["time_unit"], []))[1].append(run["real_time"])
    for name, (unit, xs) in times.items():
        print(name, statistics.median(xs), min(xs), max(xs), unit)


# With `strace -y -xx` every string, the file names behind descriptors included, is hex:
# pwrite64(5<\x2f...\x2d\x77\x61\x6c>, "\x37\x7f..."..., 24, 4152) = 24
CALL = re.compile(r"^(?:\d+ +)?(?:p?writev?(?:64)?)\(\d+<([^>]*)>, (?:\"([^\"]*)\"|\[)(?:.*)\) += (-?\d+)")


def unhex(text):
    return bytes(int(h, 16) for h in re.findall(r"\\x([0-9a-f]{2})", text))


def file_name(text):
    return unhex(text).decode(errors="replace") if text.startswith("\\x") else text


def lines(paths):
    for path in paths:
        yield from open(path, encoding="utf-8", errors="replace")


def store(folder, paths):
    folder = folder.rstrip("/") + "/"
    written = collections.Counter()
    commits = collections.Counter()
    for line in lines(paths):
        m = CALL.match(line)
        if not m:
            continue
        file, data, result = file_name(m.group(1)), m.group(2), int(m.group(3))
        if not file.startswith(folder) or result <= 0:
            continue
        written[file] += result
        # A WAL frame starts with a 24-byte header whose second word, the database size after
        # the commit, is non-zero only in the frame that ends a transaction.
        if file.endswith("-wal") and result == 24 and data:
            raw = unhex(data)
            if len(raw) >= 8 and int.from_bytes(raw[4:8], "big") != 0:
                commits[file] += 1
    for file in sorted(written):
        print(file, written[file], commits[file])


def stat_totals(path):
    for line in open(path, encoding="utf-8"):
        if line.rstrip().endswith("total"):
            fields = line.split()
            # "100.00 0.000 0 3349 2277 total" (errors column empty when there are none)
            numbers = fields[:-1]
            calls = int(numbers[3])
            errors = int(numbers[4]) if len(numbers) > 4 else 0
            print(calls, errors)
            return
    print("0 0")


def listings(paths):
    dirs = collections.Counter()
    for line in lines(paths):
        m = re.match(r"^(?:\d+ +)?getdents64\(\d+<([^>]*)>, .*\) += (\d+)", line)
        if m and int(m.group(2)) == 0:  # a listing ends with an empty read
            dirs[file_name(m.group(1))] += 1
    for d, n in sorted(dirs.items()):
        print(n, d)


def main():
    kind, args = sys.argv[1], sys.argv[2:]
    if kind == "median":
        print(median_line(args))
    elif kind == "bench":
        bench(args[0])
    elif kind == "store":
        store(args[0], args[1:])
    elif kind == "stat":
        stat_totals(args[0])
    elif kind == "listings":
        listings(args)
    else:
        sys.exit(f"summarise.py: unknown summary {kind}")


if __name__ == "__main__":
    main()
