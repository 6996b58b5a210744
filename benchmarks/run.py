#!/usr/bin/env python3
"""Time tolvanex against the best Python peer doing the same job.

    python benchmarks/run.py                       # every function, n = 10, 1000, 1000000
    python benchmarks/run.py --only mean,stdev --sizes 10,1000

Each row is one function at one input size: tolvanex's time per call, the
best peer's name and time, their ratio and the target of the function's
category (see cases.py). A call includes converting the Python arguments and
building the Python result, for tolvanex and for every peer alike. All
contenders of a row are measured in the same run, alternating, and each time
shown is the median of several repeats (batches of calls long enough for the
clock).

Traced functions write their trace to /dev/null while they are timed. Their
peer is the floor: a C++ loop (floor.cpp, built here with the module's own
compiler flags) that writes the very same bytes through std::cout with the
same number of flushes, checked byte for byte against the captured trace.
"""
import argparse
import ctypes
import gc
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

import cases  # noqa: E402  (after the environment is settled)
import tolvanex  # noqa: E402

TARGETS = {"compute": (1.25, 0.67), "elementwise": (None, 1.0), "traced": (1.5, 1.5)}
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
    return lib, " ".join(flags)


# Standard output ------------------------------------------------------------


class Output:
    """Descriptor 1 goes to /dev/null; the report goes to the original stdout."""

    def __init__(self):
        sys.stdout.flush()
        self.saved = os.dup(1)
        self.null = os.open(os.devnull, os.O_WRONLY)
        self.report = open(self.saved, "w", buffering=1, closefd=False)
        os.dup2(self.null, 1)

    def capture(self, call):
        """Run call() with descriptor 1 on a file; return what it wrote."""
        with tempfile.TemporaryFile() as f:
            _libc.fflush(None)
            os.dup2(f.fileno(), 1)
            try:
                call()
                _libc.fflush(None)
            finally:
                os.dup2(self.null, 1)
            f.seek(0)
            return f.read()

    def close(self):
        _libc.fflush(None)
        os.dup2(self.saved, 1)
        self.report.close()
        os.close(self.null)
        os.close(self.saved)


# Timing -------------------------------------------------------------------


def python_batch(call):
    def run(k):
        start = time.perf_counter_ns()
        for _ in range(k):
            call()
        return time.perf_counter_ns() - start
    return run


def floor_batch(lib, handle):
    return lambda k: lib.floor_run(handle, k)


def measure(contenders, repeats, batch_ns, prune):
    """contenders: name -> run(k) giving the nanoseconds of k calls.

    Returns name -> median nanoseconds per call. The first contender is
    tolvanex; peers more than `prune` times slower than the fastest peer at
    calibration are measured no further (they cannot be the best peer).
    """
    sizes, single = {}, {}
    for name, run in contenders.items():
        t = run(1)  # also warms up
        if t < 1e8:
            t = run(1)
        t = max(t, 1)
        single[name] = t
        sizes[name] = max(1, min(1 << 22, math.ceil(batch_ns / t)))
    names = list(contenders)
    first, peers = names[0], names[1:]
    if peers:
        best = min(single[p] for p in peers)
        peers = [p for p in peers if single[p] <= prune * best]
    names = [first] + peers
    if max(single[n] for n in names) > 1e9:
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


def target_for(case, n):
    if not case.has_target:
        return None
    small, large = TARGETS[case.category]
    return small if n < 1000 else large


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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--only", help="comma-separated function names")
    parser.add_argument("--sizes", default=",".join(map(str, cases.SIZES)))
    parser.add_argument("--repeats", type=int, default=7)
    parser.add_argument("--batch-ms", type=float, default=50.0,
                        help="length of one timed batch of calls")
    parser.add_argument("--prune", type=float, default=3.0,
                        help="stop timing a peer this many times slower than the fastest")
    args = parser.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]
    only = set(args.only.split(",")) if args.only else None
    selected = [c for c in cases.cases() if only is None or c.name in only]
    if only and len(selected) != len(only):
        sys.exit(f"unknown functions: {sorted(only - {c.name for c in selected})}")

    lib, flags = build_floor()
    out = Output()
    report = out.report

    versions = [f"Python {platform.python_version()}"]
    if cases.np is not None:
        versions.append(f"numpy {cases.np.__version__}")
    if cases.scipy is not None:
        import scipy
        versions.append(f"scipy {scipy.__version__}")
    report.write(f"tolvanex from {tolvanex.__file__}\n{', '.join(versions)}; "
                 f"{os.cpu_count()} cores; floor built with {flags}\n")
    if cases.np is None or cases.scipy is None:
        report.write("numpy or scipy missing: install the bench extra for every peer\n")
    report.write(f"median of {args.repeats} repeats (3 when a call takes over a second); "
                 "trace to /dev/null\n\n")
    report.write("| function | n | tolvanex | best peer | peer time | ratio | target | met |\n")
    report.write("|---|---:|---:|---|---:|---:|---:|:---:|\n")

    data = {}
    missed, met, notes = [], 0, []
    gc.disable()
    try:
        for case in selected:
            fn = getattr(tolvanex, case.name)
            for n in sizes:
                if n not in case.sizes:
                    continue
                if n not in data:
                    data[n] = cases.Data(n)
                call_args = case.args(data[n])
                contenders = {"tolvanex": python_batch(lambda: fn(*call_args))}
                handle = None
                if case.category == "traced":
                    trace = out.capture(lambda: fn(*call_args))
                    labels = "\n".join(case.labels).encode()
                    handle = lib.floor_load(trace, len(trace), labels, len(labels))
                    replay = out.capture(lambda: lib.floor_run(handle, 1))
                    if replay != trace:
                        sys.exit(f"benchmarks: the floor does not reproduce the trace of {case.name}")
                    contenders["C++ floor"] = floor_batch(lib, handle)
                else:
                    expected = fn(*call_args)
                    for peer, peer_fn in case.peers.items():
                        got = peer_fn(*call_args)
                        if not same_job(expected, got):
                            notes.append(f"{case.name} n={n}: {peer} returns {type(got).__name__} "
                                         "that differs from tolvanex's")
                        contenders[peer] = python_batch(lambda p=peer_fn: p(*call_args))
                times, _ = measure(contenders, args.repeats, args.batch_ms * 1e6, args.prune)
                if handle is not None:
                    lib.floor_free(handle)
                ours = times.pop("tolvanex")
                target = target_for(case, n)
                if times:
                    peer = min(times, key=times.get)
                    ratio = ours / times[peer]
                    peer_cell, peer_time, ratio_cell = peer, fmt_time(times[peer]), f"{ratio:.2f}"
                else:
                    ratio, peer_cell, peer_time, ratio_cell = None, "(none)", "", ""
                if target is None or ratio is None:
                    verdict, target_cell = "", ""
                else:
                    target_cell = f"≤ {target:g}"
                    if ratio <= target:
                        verdict, met = "yes", met + 1
                    else:
                        verdict = "NO"
                        missed.append(f"{case.name} n={n}")
                note = f" ({case.note})" if case.note and n == case.sizes[0] else ""
                report.write(f"| {case.name}{note} | {n:,} | {fmt_time(ours)} | {peer_cell} | "
                             f"{peer_time} | {ratio_cell} | {target_cell} | {verdict} |\n")
                gc.collect()
    finally:
        gc.enable()
        out.close()
    print()
    for note in notes:
        print(f"note: {note}")
    print(f"targets met: {met}, missed: {len(missed)}" + (f" ({', '.join(missed)})" if missed else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
