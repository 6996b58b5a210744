#!/usr/bin/env python3
"""Time tolvanex against the best Python peer doing the same job.

    python benchmarks/run.py                       # every function, n = 10, 1000, 1000000
    python benchmarks/run.py --only mean,stdev --sizes 10,1000
    python benchmarks/run.py --only euclidean --outputs null,pipe-u

Each row is one function at one input size: tolvanex's time per call, the
best peer's name and time, their ratio and the target (see cases.py). A call
includes converting the Python arguments and building the Python result, for
tolvanex and for every peer alike. All contenders of a row are measured in the
same run, alternating, each in every repeat; each time shown is the median of
the repeats (batches of calls long enough for the clock), and the best peer is
the one with the lowest median.

Functions whose trace grows with the input are timed with standard output on
each of: /dev/null, a pipe read by `cat`, and a pseudo-terminal read by `cat`,
each with PYTHONUNBUFFERED unset and set (`-u` in the table). Each output runs
in a Python process of its own, whose sys.stdout is what Python makes of that
output. Their peers are plain Python writing the same bytes to sys.stdout, the
same numbers formatted with '%g' and '%d' -- a loop of one print per line (a
result label with end=""), a loop of one write per line, and one write of the
joined lines -- with no flush, as print makes none and the trace makes none.
They do not compute the values (those are read from the trace once), so they
err on the cheap side. At a terminal, and when Python runs unbuffered, output
goes out line by line: there the target is against the loops, what a program
printing line by line does. All are checked byte for byte against the
captured trace. The C++ floor (floor.cpp, built here
with the module's own compiler flags: the same bytes through std::cout with a
flush per line) is shown as a second reference, for /dev/null.
"""
import argparse
import ctypes
import gc
import json
import math
import os
import pathlib
import platform
import re
import statistics
import subprocess
import sys
import tempfile
import time

# Set on some machines for old OpenBLAS builds; they slow a current numpy.
for _var in ("OPENBLAS_CORETYPE", "OPENBLAS_L2_SIZE"):
    os.environ.pop(_var, None)

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent
sys.path.insert(0, str(HERE))

import tolvanex  # noqa: E402

import cases  # noqa: E402  (after the environment is settled)

_libc = ctypes.CDLL(None)


# The floor ------------------------------------------------------------------


def module_flags():
    """The compiler flags the module is built with, read from CMakeLists.txt."""
    text = (ROOT / "CMakeLists.txt").read_text()
    found = re.search(r"set\(TOLVANEX_EXACT_FLAGS([^)]*)\)", text)
    if not found:
        sys.exit("benchmarks: TOLVANEX_EXACT_FLAGS not found in CMakeLists.txt")
    return found.group(1).split()


def build_floor():
    source = HERE / "floor.cpp"
    out_dir = pathlib.Path(os.environ.get("TOLVANEX_BENCH_BUILD", HERE / "build"))
    out_dir.mkdir(parents=True, exist_ok=True)
    library = out_dir / "libfloor.so"
    flags = module_flags()
    stamp = out_dir / "libfloor.flags"
    compiler = os.environ.get("CXX", "c++")
    command = [compiler, "-std=c++17", *flags, "-fPIC", "-shared", "-o", str(library), str(source)]
    if (not library.exists() or library.stat().st_mtime < source.stat().st_mtime
            or not stamp.exists() or stamp.read_text() != " ".join(command)):
        subprocess.run(command, check=True)
        stamp.write_text(" ".join(command))
    lib = ctypes.CDLL(str(library))
    lib.floor_load.restype = ctypes.c_void_p
    lib.floor_load.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_char_p, ctypes.c_size_t]
    lib.floor_run.restype = ctypes.c_longlong
    lib.floor_run.argtypes = [ctypes.c_void_p, ctypes.c_longlong]
    lib.floor_free.argtypes = [ctypes.c_void_p]
    lib.floor_mean.restype = ctypes.c_double
    lib.floor_mean.argtypes = [ctypes.c_void_p, ctypes.c_size_t]
    return lib, " ".join(flags)


# Standard output ------------------------------------------------------------

# name -> (destination, PYTHONUNBUFFERED set)
OUTPUTS = {
    "null": ("null", False), "pipe": ("pipe", False), "pty": ("pty", False),
    "null-u": ("null", True), "pipe-u": ("pipe", True), "pty-u": ("pty", True),
}
MAIN_OUTPUT = "null"  # where everything that is not traced is timed


def capture(call):
    """Run call() with descriptor 1 on a file; return what it wrote."""
    with tempfile.TemporaryFile() as f:
        sys.stdout.flush()
        _libc.fflush(None)
        saved = os.dup(1)
        os.dup2(f.fileno(), 1)
        try:
            call()
            sys.stdout.flush()
            _libc.fflush(None)
        finally:
            os.dup2(saved, 1)
            os.close(saved)
        f.seek(0)
        return f.read()


class Destination:
    """Standard output for a measuring process: /dev/null, or a pipe or a
    pseudo-terminal drained by cat."""

    def __init__(self, kind):
        self.reader = None
        self.extra = None
        if kind == "null":
            self.fd = os.open(os.devnull, os.O_WRONLY)
        elif kind == "pipe":
            self.reader = subprocess.Popen(["cat"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
            self.fd = os.dup(self.reader.stdin.fileno())
            self.reader.stdin.close()
        else:
            master, self.fd = os.openpty()
            self.reader = subprocess.Popen(["cat"], stdin=master, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)
            self.extra = master

    def close(self):
        os.close(self.fd)
        if self.reader is not None:
            self.reader.wait()  # a pipe ends at EOF, a terminal at EIO once its last writer closes
        if self.extra is not None:
            os.close(self.extra)


# The Python peers of a traced function ---------------------------------------

NUMBER = r"-?(?:inf|nan|\d+(?:\.\d+)?(?:e[+-]\d+)?)"


def full_precision(value, token):
    """A value with all 53 bits in use that prints as token. A program
    formats the values it computed; the six-digit values read back from the
    trace would take the float formatter's short path and make the peers
    several times cheaper than such a program."""
    full = value * (1.0 + 2.0**-40)
    return full if "%g" % full == token else value


def trace_lines(trace, labels):
    """The trace as (format, values) per line, the numbers as '%g' or '%d'
    slots wherever Python's formatting gives the same text; None when the
    lines do not reproduce the trace."""
    text = trace.decode("utf-8")
    label_part = "|".join(re.escape(label) for label in labels)
    pattern = re.compile((f"({label_part})|" if label_part else "((?!))|")
                         + rf"(?<![\w.])({NUMBER})(?![\w.])")
    lines = []
    for line in text.splitlines(keepends=True):
        pieces, values, at = [], [], 0
        for m in pattern.finditer(line):
            if m.group(1) is not None:
                continue  # a label that holds digits stays text
            token = m.group(2)
            if re.fullmatch(r"-?\d+", token) and "%d" % int(token) == token:
                slot, value = "%d", int(token)
            elif "%g" % float(token) == token:
                slot, value = "%g", full_precision(float(token), token)
            else:
                continue
            pieces.append(line[at:m.start(2)].replace("%", "%%"))
            pieces.append(slot)
            values.append(value)
            at = m.end(2)
        pieces.append(line[at:].replace("%", "%%"))
        lines.append(("".join(pieces), tuple(values)))
    if "".join(f % v for f, v in lines) != text:
        return None
    return lines


def print_peer(lines):
    # print adds the end of line itself; a last line without one is a result label.
    body = [(f[:-1], v, "\n") if f.endswith("\n") else (f, v, "") for f, v in lines]

    def run():
        for f, v, end in body:
            print(f % v, end=end)
    return run


def loop_peer(lines):
    def run():
        write = sys.stdout.write
        for f, v in lines:
            write(f % v)
    return run


def joined_peer(lines):
    def run():
        sys.stdout.write("".join([f % v for f, v in lines]))
    return run


LINE_PEERS = ("Python print loop", "Python write loop")  # one call per line


# Timing -------------------------------------------------------------------


def python_batch(call):
    def run(k):
        start = time.perf_counter_ns()
        for _ in range(k):
            call()
        return time.perf_counter_ns() - start
    return run


def floor_batch(lib, handle):
    def run(k):
        elapsed = lib.floor_run(handle, k)
        _libc.fflush(None)  # a result label left in the C buffer goes out with the call
        return elapsed
    return run


def measure(contenders, repeats, batch_ns):
    """contenders: name -> run(k) giving the nanoseconds of k calls.

    Returns name -> median nanoseconds per call over the repeats. Every
    contender runs in every repeat, the order rotating; one call each sizes
    the batches (and warms up) and is not counted.
    """
    sizes, single = {}, {}
    for name, run in contenders.items():
        t = run(1)
        if t < 1e8:
            t = run(1)
        t = max(t, 1)
        single[name] = t
        sizes[name] = max(1, min(1 << 22, math.ceil(batch_ns / t)))
    names = list(contenders)
    if max(single.values()) > 1e9:
        repeats = min(repeats, 3)
    samples = {n: [] for n in names}
    for r in range(repeats):
        order = names[r % len(names):] + names[:r % len(names)]
        for name in order:
            samples[name].append(contenders[name](sizes[name]) / sizes[name])
    return {n: statistics.median(s) for n, s in samples.items()}, repeats


# Reporting ----------------------------------------------------------------


def fmt_time(ns):
    if ns < 1e3:
        return f"{ns:.0f} ns"
    if ns < 1e6:
        return f"{ns / 1e3:.3g} µs"
    if ns < 1e9:
        return f"{ns / 1e6:.3g} ms"
    return f"{ns / 1e9:.3g} s"


def same_job(a, b):
    """A peer must return the same Python type, and roughly the same value."""
    if type(a) is not type(b):
        return False
    if isinstance(a, list):
        return len(a) == len(b) and all(same_job(abs(x), abs(y)) if isinstance(x, float) else x == y
                                        for x, y in zip(a[:5], b[:5]))
    if isinstance(a, float):
        return math.isclose(a, b, rel_tol=1e-6, abs_tol=1e-9) or (math.isnan(a) and math.isnan(b))
    return a == b


def selected_cases(only):
    selected = [c for c in cases.cases() if only is None or c.name in only]
    if only and {c.name for c in selected} != only:
        sys.exit(f"unknown functions: {sorted(only - {c.name for c in selected})}")
    return selected


# The measuring process ------------------------------------------------------


def child(args):
    """Times the selected cases with standard output as it is; writes one JSON
    record per row to args.report."""
    output = args.child
    only = set(args.only.split(",")) if args.only else None
    sizes = [int(s) for s in args.sizes.split(",")]
    lib = build_floor()[0] if output == MAIN_OUTPUT else None
    if lib is not None:
        cases.in_order_mean = lambda a: lib.floor_mean(a.ctypes.data, a.size)
    report = open(args.report, "w")
    data = {}
    gc.disable()
    try:
        for index, case in enumerate(selected_cases(only)):
            if output != MAIN_OUTPUT and case.category != "traced":
                continue
            fn = getattr(tolvanex, case.name)
            for n in sizes:
                if n not in case.sizes:
                    continue
                if n not in data:
                    data[n] = cases.Data(n)
                call_args = case.args(data[n])
                contenders = {"tolvanex": python_batch(lambda: fn(*call_args))}
                notes, handle = [], None
                if case.category == "traced":
                    trace = capture(lambda: fn(*call_args))
                    lines = trace_lines(trace, case.labels)
                    if lines is None:
                        sys.exit(f"benchmarks: Python cannot reproduce the trace of {case.name}")
                    for peer, make in (("Python print loop", print_peer), ("Python write loop", loop_peer),
                                       ("Python joined write", joined_peer)):
                        call = make(lines)
                        if capture(call) != trace:
                            sys.exit(f"benchmarks: {peer} does not reproduce the trace of {case.name}")
                        contenders[peer] = python_batch(call)
                    if lib is not None:
                        labels = "\n".join(case.labels).encode()
                        handle = lib.floor_load(trace, len(trace), labels, len(labels))
                        if capture(lambda: lib.floor_run(handle, 1)) != trace:
                            sys.exit(f"benchmarks: the floor does not reproduce the trace of {case.name}")
                        contenders["C++ floor"] = floor_batch(lib, handle)
                    del lines
                else:
                    expected = fn(*call_args)
                    # Peers on other arguments (another layout, another call
                    # of tolvanex) do another job by design.
                    peer_args = case.peer_args(data[n]) if case.peer_args else call_args
                    for peer, peer_fn in case.peers.items():
                        got = peer_fn(*peer_args)
                        if not case.peer_args and not same_job(expected, got):
                            notes.append(f"{case.name} n={n}: {peer} returns {type(got).__name__} "
                                         "that differs from tolvanex's")
                        contenders[peer] = python_batch(lambda p=peer_fn: p(*peer_args))
                times, _ = measure(contenders, args.repeats, args.batch_ms * 1e6)
                if handle is not None:
                    lib.floor_free(handle)
                report.write(json.dumps({"case": index, "n": n, "output": output, "times": times,
                                         "notes": notes}) + "\n")
                report.flush()
                gc.collect()
    finally:
        gc.enable()
        report.close()
    return 0


def run_output(name, args, report_path):
    kind, unbuffered = OUTPUTS[name]
    env = dict(os.environ)
    env.pop("PYTHONUNBUFFERED", None)
    if unbuffered:
        env["PYTHONUNBUFFERED"] = "1"
    destination = Destination(kind)
    try:
        command = [sys.executable, str(pathlib.Path(__file__).resolve()), "--child", name,
                   "--report", str(report_path), "--sizes", args.sizes, "--repeats", str(args.repeats),
                   "--batch-ms", str(args.batch_ms)]
        if args.only:
            command += ["--only", args.only]
        status = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=destination.fd, env=env).returncode
    finally:
        destination.close()
    if status != 0:
        sys.exit(f"benchmarks: the measuring process for output {name} failed ({status})")
    with open(report_path) as f:
        return [json.loads(line) for line in f]


# The report -----------------------------------------------------------------


def loop_only(output):
    """Whether a traced function is held to the loops alone: at a terminal,
    and when Python runs unbuffered, output goes out line by line (a call per
    line), which the joined write does not do."""
    kind, unbuffered = OUTPUTS[output]
    return kind == "pty" or unbuffered


def read_previous(path):
    """(function, on an array, n) -> (peer, ratio) from the first table of a
    previous run's output; a row's note is told by its first row."""
    rows, array = {}, {}
    for line in pathlib.Path(path).read_text().splitlines():
        cells = [c.strip() for c in line.split("|")[1:-1]]
        if len(cells) != 8 or not cells[1].replace(",", "").isdigit():
            continue
        name, _, note = cells[0].partition(" (")
        if note:
            array[name] = note.startswith("numpy float64 array")
        if cells[3] in ("C++ floor", "(none)", "") or not cells[5]:
            continue
        rows[(name, array.get(name, False), int(cells[1].replace(",", "")))] = (cells[3], float(cells[5]))
    return rows



def verdict(ratio, target):
    if target is None or ratio is None:
        return "", ""
    return f"≤ {target[0]:g}", ("yes" if ratio <= target[0] else "NO")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--only", help="comma-separated function names")
    parser.add_argument("--sizes", default=",".join(map(str, cases.SIZES)))
    parser.add_argument("--outputs", default=",".join(OUTPUTS),
                        help="standard outputs for traced functions, of: " + ", ".join(OUTPUTS))
    parser.add_argument("--repeats", type=int, default=7)
    parser.add_argument("--batch-ms", type=float, default=50.0,
                        help="length of one timed batch of calls")
    parser.add_argument("--previous", help="a previous run's output: flag rows whose ratio to the "
                        "same peer rose more than 5%% (rows of traced functions excepted)")
    parser.add_argument("--child", choices=list(OUTPUTS), help=argparse.SUPPRESS)
    parser.add_argument("--report", help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.child:
        return child(args)

    outputs = args.outputs.split(",")
    unknown = [o for o in outputs if o not in OUTPUTS]
    if unknown:
        sys.exit(f"unknown outputs: {unknown}")
    if MAIN_OUTPUT not in outputs:
        outputs.insert(0, MAIN_OUTPUT)
    only = set(args.only.split(",")) if args.only else None
    selected = selected_cases(only)
    flags = build_floor()[1]

    versions = [f"Python {platform.python_version()}"]
    if cases.np is not None:
        versions.append(f"numpy {cases.np.__version__}")
    if cases.scipy is not None:
        import scipy
        versions.append(f"scipy {scipy.__version__}")
    print(f"tolvanex from {tolvanex.__file__}\n{', '.join(versions)}; "
          f"{os.cpu_count()} cores; floor built with {flags}")
    if cases.np is None or cases.scipy is None:
        print("numpy or scipy missing: install the bench extra for every peer")
    print(f"median of {args.repeats} repeats (3 when a call takes over a second)\n", flush=True)

    records = {}
    with tempfile.TemporaryDirectory() as tmp:
        for name in outputs:
            for r in run_output(name, args, pathlib.Path(tmp) / f"{name}.jsonl"):
                records[(r["case"], r["n"], r["output"])] = r

    sizes = [int(s) for s in args.sizes.split(",")]
    missed, met, notes = [], 0, []
    previous = read_previous(args.previous) if args.previous else {}
    compared = []

    def row_keys(traced):
        for index, case in enumerate(selected):
            if (case.category == "traced") == traced:
                for n in sizes:
                    if (index, n, MAIN_OUTPUT) in records:
                        yield index, case, n

    print("| function | n | tolvanex | best peer | peer time | ratio | target | met |")
    print("|---|---:|---:|---|---:|---:|---:|:---:|")
    for index, case, n in row_keys(False):
        r = records[(index, n, MAIN_OUTPUT)]
        notes += r["notes"]
        times = dict(r["times"])
        ours = times.pop("tolvanex")
        target = case.target(n)
        ratio = None
        if target is not None and target[1] is not None and target[1] in times:
            peer = target[1]
        elif times:
            peer = min(times, key=times.get)
        else:
            peer = None
        if peer is None:
            peer_cell, peer_time, ratio_cell = "(none)", "", ""
        else:
            ratio = ours / times[peer]
            peer_cell, peer_time, ratio_cell = peer, fmt_time(times[peer]), f"{ratio:.2f}"
        target_cell, met_cell = verdict(ratio, target)
        if met_cell == "yes":
            met += 1
        elif met_cell == "NO":
            missed.append(f"{case.name} n={n}")
        old = previous.get((case.name, case.category == "array", n))
        if old is not None and old[0] in times:
            compared.append((f"{case.name} n={n}", old[0], old[1], ours / times[old[0]]))
        note = f" ({case.note})" if case.note and n == case.sizes[0] else ""
        print(f"| {case.name}{note} | {n:,} | {fmt_time(ours)} | {peer_cell} | "
              f"{peer_time} | {ratio_cell} | {target_cell} | {met_cell} |")

    shown = [o for o in OUTPUTS if o in outputs]
    print("\nTraced functions: tolvanex's time with standard output on /dev/null, and its ratio to "
          "the faster Python peer on each output (at a terminal and with -u, to the loop of "
          "writes); -u: PYTHONUNBUFFERED set.\n")
    print("| function | n | tolvanex | " + " | ".join(shown) + " | C++ floor | target | met |")
    print("|---|---:|---:|" + "---:|" * len(shown) + "---:|---:|:---:|")
    for index, case, n in row_keys(True):
        main_times = records[(index, n, MAIN_OUTPUT)]["times"]
        cells, worst = [], None
        for name in shown:
            r = records.get((index, n, name))
            if r is None:
                cells.append("")
                continue
            times = r["times"]
            peers = LINE_PEERS if loop_only(name) else (*LINE_PEERS, "Python joined write")
            peer = min(times[p] for p in peers)
            ratio = times["tolvanex"] / peer
            worst = ratio if worst is None else max(worst, ratio)
            cells.append(f"{ratio:.2f}")
        floor = main_times.get("C++ floor")
        floor_cell = f"{main_times['tolvanex'] / floor:.2f}" if floor else ""
        target = case.target(n)
        target_cell, met_cell = verdict(worst, target)
        if met_cell == "yes":
            met += 1
        elif met_cell == "NO":
            missed.append(f"{case.name} n={n}")
        note = f" ({case.note})" if case.note and n == case.sizes[0] else ""
        print(f"| {case.name}{note} | {n:,} | {fmt_time(main_times['tolvanex'])} | "
              + " | ".join(cells) + f" | {floor_cell} | {target_cell} | {met_cell} |")

    print()
    if args.previous:
        worse = [c for c in compared if c[3] > c[2] * 1.05]
        print(f"against {args.previous}: {len(compared)} rows compared, {len(worse)} more than 5% "
              "slower relative to the same peer")
        for row, peer, was, now in worse:
            print(f"  {row}: {was:.2f} -> {now:.2f} of {peer}")
    for note in notes:
        print(f"note: {note}")
    print(f"targets met: {met}, missed: {len(missed)}" + (f" ({', '.join(missed)})" if missed else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
