#!/usr/bin/env python3
"""Whole-process comparison of the DXF import against its floor and a peer.

Generates R12 and R2000 files of about 10 MB and 100 MB, then runs, side by
side and in turns, the console's import (module and host drawing), the floor
(group pairs read line by line, nothing else) and dxflib with a counting
adapter. Prints medians of wall time and peak memory as a Markdown table.

usage: bench/dxf/compare.py [--bin build/release/bin] [--sizes 10,100] [--runs 5]
"""
import argparse
import os
import statistics
import subprocess
import sys
import time


def run(command):
    """Wall seconds and peak resident kilobytes of one process."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    errors = process.stderr.read().decode(errors="replace")
    process.stderr.close()
    if process.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({process.returncode}): {errors}")
    return elapsed, usage.ru_maxrss


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default="build/release/bin")
    parser.add_argument("--data", default="build/bench-data")
    parser.add_argument("--sizes", default="10,100")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    os.makedirs(args.data, exist_ok=True)
    tools = {
        "import": lambda f: [os.path.join(args.bin, "norvale"), "-e", f'(DXF_TO_ENTITY "{f}")'],
        "floor": lambda f: [os.path.join(args.bin, "dxf_floor"), f],
        "dxflib": lambda f: [os.path.join(args.bin, "dxf_dxflib_count"), f],
    }
    print("| file | MB | tool | median s | MB/s | peak MB |")
    print("|---|---|---|---|---|---|")
    for flavour in ("r12", "r2000"):
        for size in (int(s) for s in args.sizes.split(",")):
            path = os.path.abspath(os.path.join(args.data, f"{flavour}-{size}.dxf"))
            if not os.path.exists(path):
                subprocess.run([os.path.join(args.bin, "dxf_generate"), flavour, str(size), path],
                               check=True)
            megabytes = os.path.getsize(path) / 1e6
            samples = {name: [] for name in tools}
            for _ in range(args.runs):  # in turns, so drift hits every tool alike
                for name, command in tools.items():
                    samples[name].append(run(command(path)))
            for name, results in samples.items():
                seconds = statistics.median(r[0] for r in results)
                peak = statistics.median(r[1] for r in results) / 1024
                print(f"| {flavour}-{size} | {megabytes:.0f} | {name} | {seconds:.3f} | "
                      f"{megabytes / seconds:.0f} | {peak:.1f} |", flush=True)


if __name__ == "__main__":
    main()
