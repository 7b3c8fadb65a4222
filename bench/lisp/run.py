#!/usr/bin/python3
"""Times the evaluator's workloads as whole console processes.

Usage: bench/lisp/run.py [NORVALE ...] [--runs N]
Run from the repository root. Each workload runs N times (default 10) with
each console given, the consoles in turns, so that two builds compared side
by side share the machine's load; the table shows the fastest and the median
wall time and the median CPU time. fib.lsp is compared with the same
function under /usr/bin/python3, in turns with the consoles too.
"""
import resource
import statistics
import subprocess
import sys
import time

WORKLOADS = [
    ("fib.lsp (fib 30)", ["--no-module", "bench/lisp/fib.lsp"]),
    ("lists.lsp", ["--no-module", "bench/lisp/lists.lsp"]),
    ("strings.lsp", ["--no-module", "bench/lisp/strings.lsp"]),
    ("entget.lsp (floor plan x30)",
     ["--no-module", "--open", "examples/floorplan.dxf", "bench/lisp/entget.lsp"]),
]


def run_once(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed: {done.stdout.decode()}{done.stderr.decode()}")
    return wall, after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime


def timed(commands, runs):
    """Runs the commands in turns; per command the fastest and median wall
    time and the median CPU time."""
    walls = [[] for _ in commands]
    cpus = [[] for _ in commands]
    for _ in range(runs):
        for i, command in enumerate(commands):
            wall, cpu = run_once(command)
            walls[i].append(wall)
            cpus[i].append(cpu)
    return [(min(w), statistics.median(w), statistics.median(c)) for w, c in zip(walls, cpus)]


def main():
    args = sys.argv[1:]
    runs = 10
    if "--runs" in args:
        at = args.index("--runs")
        runs = int(args[at + 1])
        del args[at:at + 2]
    consoles = args or ["build/release/bin/norvale"]
    print(f"| Workload | console | fastest wall (s) | median wall (s) | median CPU (s) |"
          f"  ({runs} runs each)")
    print("|---|---|---|---|---|")
    for name, arguments in WORKLOADS:
        commands = [[console] + arguments for console in consoles]
        if name.startswith("fib.lsp"):
            commands.append(["/usr/bin/python3", "bench/lisp/fib.py"])
        for command, (best, median, cpu) in zip(commands, timed(commands, runs)):
            who = "fib.py under /usr/bin/python3" if command[0] == "/usr/bin/python3" else command[0]
            print(f"| {name} | {who} | {best:.3f} | {median:.3f} | {cpu:.3f} |")


main()
