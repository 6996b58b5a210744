"""Memory: no growth over many calls, no leak under LeakSanitizer, large lists
work, and exhausted memory surfaces as MemoryError.

TOLVANEX_GROWTH_CALLS (default 20000) sets the calls per function of the growth
check; TOLVANEX_LARGE_SIZE (default 1000000) the length of the large lists.
"""
import json
import os
import subprocess
import sys
import textwrap

import pytest
import tolvanex as tv

import catalog as cat
from catalog import FUNCTIONS, INT_MAX, INT_MIN
from support import stdout_on_fd1

CALLS = int(os.environ.get("TOLVANEX_GROWTH_CALLS", "20000"))
LARGE = int(os.environ.get("TOLVANEX_LARGE_SIZE", "1000000"))
ASAN = cat.under_asan()
HERE = os.path.dirname(os.path.abspath(__file__))

# Resident memory may move by a few pages for reasons of the allocator's own;
# a leak of even one heap block per call would exceed these bounds many times.
GROWTH_BOUND = 64 * 1024  # bytes, over CALLS calls after a warm-up
# Over one call on a large list: half of what one native copy of it takes
# (8 bytes an element); Python's allocator may keep an arena or two of the
# million floats it hands back.
LARGE_BOUND = LARGE * 4  # bytes

# Calls that fail, so their paths are covered too: one refused by the function,
# and one refused by the binding layer.
REFUSED = {
    "max": ([],), "min": ([float("nan")],), "range": ([3e9, 1.0],), "median": ([],),
    "minmax": ([],), "exposmooth": ([],), "autoregressive": ([], 0.0, 2.0),
    "naivebayes": ([], [1.0], [1.0], [], 5), "maxpool1D": ([1.0], 0, 0, "equal"),
    "kmeans": ([1.0], [], 0.0, 0.0, 1.0, 1.0, 1), "pca": ([1.0], [], 0, 0), "anova": ([1.0], []),
    "hamming": ("abc", "ab"), "chebyshev": ([0.0], [3e9]),
    # A result that is not UTF-8: the binding layer's UnicodeDecodeError.
    "casefold": (b"A\xff",), "tokenize": (b"a \xff",), "stopwords": (b"a \xff",),
}
for _fn in FUNCTIONS:
    if _fn.refusal in (cat.short_second, cat.optimiser_refusal):
        REFUSED[_fn.name] = ([1.0, 2.0], [1.0]) + _fn.sample[2:]


def wrong_type_args(fn):
    return (None,) + fn.sample[1:]


def resident():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


class Silenced:
    """File descriptor 1 on /dev/null for a stretch of calls, and the trace
    sent there as a program's own standard output would send it."""

    def __enter__(self):
        cat.flush_c_stdio()
        sys.stdout.flush()
        self.saved = os.dup(1)
        null = os.open(os.devnull, os.O_WRONLY)
        os.dup2(null, 1)
        os.close(null)
        self.on_fd1 = stdout_on_fd1()
        self.on_fd1.__enter__()

    def __exit__(self, *exc):
        self.on_fd1.__exit__(*exc)
        cat.flush_c_stdio()
        os.dup2(self.saved, 1)
        os.close(self.saved)


def churn(f, calls, good, bad):
    """Mostly good calls, with a refused one and a wrong-type one every tenth."""
    for i in range(calls):
        try:
            f(*(good if i % 10 else bad[(i // 10) % len(bad)]))
        except (ValueError, IndexError, OverflowError, TypeError):
            pass


def growth(f, good, bad):
    """Resident memory gained over CALLS calls, as a float: an int such as 0
    would be shared with the arguments whose references are counted."""
    before = resident()
    churn(f, CALLS, good, bad)
    return float(resident() - before)


@pytest.mark.skipif(ASAN, reason="AddressSanitizer keeps freed memory in quarantine; the leak check covers this build")
@pytest.mark.parametrize("fn", FUNCTIONS, ids=str)
def test_many_calls_keep_resident_memory_flat(fn):
    f = getattr(tv, fn.name)
    bad = [wrong_type_args(fn)] + ([REFUSED[fn.name]] if fn.name in REFUSED else [])
    refs = [sys.getrefcount(a) for a in fn.sample]
    with Silenced():
        churn(f, 2000, fn.sample, bad)
        grew = [growth(f, fn.sample, bad)]
        # A leak grows in every round; a step the interpreter takes once (3.15
        # was seen to grow by 160 and 232 KiB in one round) does not, so a
        # round over the bound is followed by another that must stay within it.
        if grew[0] > GROWTH_BOUND:
            grew.append(growth(f, fn.sample, bad))
    cat.COUNTS["calls"] += CALLS * len(grew) + 2000
    assert grew[-1] <= GROWTH_BOUND, f"resident memory grew by {grew} bytes over rounds of {CALLS} calls"
    assert [sys.getrefcount(a) for a in fn.sample] == refs, "a reference to an argument was kept"


LEAK_CHECK = textwrap.dedent(
    """
    import ctypes, json, sys
    sys.path[:0] = [{here!r}, {tests!r}]
    import tolvanex as tv
    import catalog as cat
    from test_memory import REFUSED, churn, wrong_type_args, Silenced
    lsan = ctypes.CDLL(None).__lsan_do_recoverable_leak_check
    # Anything unreachable before the module's first call is not the module's.
    baseline = lsan()
    with Silenced():
        for fn in cat.FUNCTIONS:
            bad = [wrong_type_args(fn)] + ([REFUSED[fn.name]] if fn.name in REFUSED else [])
            churn(getattr(tv, fn.name), {calls}, fn.sample, bad)
            getattr(tv, fn.name)(*cat.large_args(fn, 2000))
    print(json.dumps({{"baseline": baseline, "after": lsan()}}))
    sys.stdout.flush()
    import os
    os._exit(0)  # the interpreter's own teardown is not under test
    """
)


@pytest.mark.slow
@pytest.mark.skipif(not ASAN, reason="needs the sanitizer build (tools/sanitize)")
def test_no_leak_under_leak_sanitizer():
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=1:leak_check_at_exit=0"
    # Python's own allocator hands out memory LeakSanitizer cannot see into.
    env["PYTHONMALLOC"] = "malloc"
    calls = max(200, CALLS // 100)
    proc = subprocess.run(
        [sys.executable, "-c", LEAK_CHECK.format(here=HERE, tests=os.path.dirname(HERE), calls=calls)],
        env=env, capture_output=True, text=True, timeout=1800,
    )
    assert proc.returncode == 0, proc.stderr[-5000:]
    result = json.loads(proc.stdout.strip().splitlines()[-1])
    cat.COUNTS["calls"] += (calls + 1) * len(FUNCTIONS)
    assert result == {"baseline": 0, "after": 0}, proc.stderr[-20000:]


@pytest.mark.slow
@pytest.mark.skipif(not hasattr(sys, "gettotalrefcount"), reason="needs a debug interpreter (python3.11-dbg)")
@pytest.mark.parametrize("fn", FUNCTIONS, ids=str)
def test_no_reference_is_leaked(fn):
    """The interpreter's count of all references, over rounds of good, refused
    and wrong calls after a warm-up: a leak grows it in every round."""
    f = getattr(tv, fn.name)
    calls = [(fn.sample, {}), (wrong_type_args(fn), {}), (fn.sample, {"x": 1}), ((), {})]
    if fn.name in REFUSED:
        calls.append((REFUSED[fn.name], {}))
    # Refusals whose sentence holds the refused element or shows a value.
    for i, kind in enumerate(fn.params):
        wrong = {"L": [1.0, "2", None], "I": 2**40, "D": "0.5", "T": ["a"], "W": ["a", 2]}[kind]
        calls.append((fn.sample[:i] + (wrong,) + fn.sample[i + 1:], {}))

    def run(times):
        for _ in range(times):
            for args, kwargs in calls:
                try:
                    f(*args, **kwargs)
                except (ValueError, IndexError, OverflowError, TypeError):
                    pass

    deltas = [0] * 4  # made before counting: a list that grows holds references too
    with Silenced():
        run(50)
        for k in range(len(deltas)):
            # The trace waits in sys.stdout's buffer as print's text does:
            # counted with that buffer empty.
            sys.stdout.flush()
            before = sys.gettotalrefcount()
            run(200)
            sys.stdout.flush()
            deltas[k] = sys.gettotalrefcount() - before
    cat.COUNTS["calls"] += 850 * len(calls)
    assert not all(d > 0 for d in deltas), f"references gained in each round of {200 * len(calls)} calls: {deltas}"

@pytest.mark.slow
@pytest.mark.parametrize("fn", FUNCTIONS, ids=str)
def test_large_inputs(fn):
    n = LARGE
    args = cat.large_args(fn, n)
    f = getattr(tv, fn.name)
    with Silenced():
        result = f(*args)
        if not ASAN:
            # The allocator settles during the first two calls (it moves large
            # blocks from their own mappings onto its heap); the third must
            # find all it needs there.
            f(*args)
            settled = resident()
            f(*args)
            grown = resident() - settled
    cat.COUNTS["calls"] += 1 if ASAN else 3
    fn.result(args, result)
    if fn.result is cat.same_length_result:
        assert len(result) == n
    if not ASAN:
        assert grown <= LARGE_BOUND, f"resident memory grew by {grown} bytes in one call"


EXHAUST = textwrap.dedent(
    """
    import json, os, resource, sys
    import tolvanex as tv

    def vm_size():
        with open("/proc/self/statm") as f:
            return int(f.read().split()[0]) * os.sysconf("SC_PAGE_SIZE")

    big = [0.5] * {n}
    text = "Word " * ({n} // 5 * 4)  # four bytes of text per list element
    calls = {calls!r}
    resource.setrlimit(resource.RLIMIT_AS, (vm_size() + {headroom} * 2**20, resource.RLIM_INFINITY))
    out = {{}}
    for name, args in calls:
        args = [big if a == "big" else text if a == "text" else a for a in args]
        try:
            getattr(tv, name)(*args)
            out[name] = "returned"
        except Exception as e:
            cause = e.__cause__
            out[name] = type(e).__name__ + (" from " + type(cause).__name__ if cause else "")
    out["afterwards"] = tv.mean([1.0, 2.0])
    sys.stderr.write(json.dumps(out) + "\\n")
    """
)
BIG = "big"
TEXT = "text"

# Each scenario: the list length (and text size), the room left above what the
# arguments already take, and what every call gives there.
SCENARIOS = {
    "the argument copy fails": (20_000_000, 64, [
        ("vrange", (INT_MIN, INT_MAX, 0), "MemoryError"),
        ("sigmoid", (BIG,), "MemoryError"),
        ("median", (BIG,), "MemoryError"),
        ("movingavg", (BIG, 3), "MemoryError"),
        ("euclidean", (BIG, BIG), "MemoryError"),
        ("tokenize", (TEXT,), "MemoryError"),
        ("stopwords", (TEXT,), "MemoryError"),
        ("casefold", (TEXT,), "MemoryError"),
    ]),
    "the function's own storage runs out": (10_000_000, 120, [
        ("vrange", (INT_MIN, INT_MAX, 0), "MemoryError"),
        ("sigmoid", (BIG,), "MemoryError"),
        ("zscore", (BIG,), "MemoryError"),
        ("tokenize", (TEXT,), "MemoryError"),
        ("mean", (BIG,), "returned"),
    ]),
    # The returned list is built after the function returned.
    "the returned list cannot be built": (5_000_000, 180, [
        ("vrange", (0, 5_000_000, 1), "MemoryError"),
        ("sigmoid", (BIG,), "MemoryError"),
    ]),
}


@pytest.mark.slow
@pytest.mark.skipif(ASAN, reason="AddressSanitizer reserves terabytes of address space: no address-space limit fits")
@pytest.mark.parametrize("scenario", SCENARIOS)
def test_exhausted_memory_is_an_exception_not_a_crash(scenario):
    n, headroom, calls = SCENARIOS[scenario]
    script = EXHAUST.format(n=n, headroom=headroom, calls=[(name, args) for name, args, _ in calls])
    proc = subprocess.run([sys.executable, "-c", script], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          text=True, timeout=600)
    assert proc.returncode == 0, proc.stderr[-3000:]
    out = json.loads(proc.stderr.strip().splitlines()[-1])
    assert out.pop("afterwards") == 1.5
    assert out == {name: expected for name, _, expected in calls}


# The C heap exhausted before the process's first C++ exception: the binding
# layer's lazily built state and the C++ runtime's per-thread exception state
# are made at import (and for each thread at its first call), so the call that
# meets no memory raises MemoryError instead of aborting.
FIRST_EXCEPTION = textwrap.dedent(
    """
    import ctypes, os, resource, threading
    import tolvanex as tv

    def vm_size():
        with open("/proc/self/statm") as f:
            return int(f.read().split()[0]) * os.sysconf("SC_PAGE_SIZE")

    malloc = ctypes.CDLL(None).malloc
    malloc.restype, malloc.argtypes = ctypes.c_void_p, [ctypes.c_size_t]

    def exhaust():
        for size in (2**20, 4096, 256, 16):
            while malloc(size):
                pass

    fn, args, expected = getattr(tv, {name!r}), {args!r}, {expected!r}

    def call(warm_up):
        if warm_up:
            tv.mean([1.0])
        ready.set()
        go.wait()
        exhaust()
        try:
            fn(*args)
            os.write(2, b"returned")
        except MemoryError:
            os.write(2, b"MemoryError")
        except Exception as e:
            os.write(2, b"expected" if type(e).__name__ == expected else b"other")

    ready, go = threading.Event(), threading.Event()
    where = {where!r}
    if where == "main thread":
        ready.set()
        go.set()
        resource.setrlimit(resource.RLIMIT_AS, (vm_size() + 32 * 2**20, resource.RLIM_INFINITY))
        call(False)
    else:
        worker = threading.Thread(target=call, args=(where == "thread after a call",))
        worker.start()
        ready.wait()
        resource.setrlimit(resource.RLIMIT_AS, (vm_size() + 32 * 2**20, resource.RLIM_INFINITY))
        exhaust()
        go.set()
        worker.join()
    os._exit(0)
    """
)
FIRST_CALLS = {
    "returns": ("mean", ([1.0, 2.0],), "returned"),
    "refused": ("mean", (None,), "TypeError"),
    "contract error": ("max", ([],), "ValueError"),
}


@pytest.mark.slow
@pytest.mark.skipif(ASAN, reason="AddressSanitizer reserves terabytes of address space: no address-space limit fits")
@pytest.mark.parametrize("where", ["main thread", "new thread", "thread after a call"])
@pytest.mark.parametrize("call", FIRST_CALLS)
def test_exhausted_memory_before_the_first_exception_is_a_memory_error(where, call):
    name, args, expected = FIRST_CALLS[call]
    script = FIRST_EXCEPTION.format(name=name, args=args, expected=expected, where=where)
    proc = subprocess.run([sys.executable, "-c", script], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          timeout=120)
    # Aborted: "terminate called after throwing an instance of 'std::bad_alloc'"
    # (exit 134) or "cannot allocate memory for thread-local data" (127).
    assert proc.returncode == 0, proc.stderr[-3000:]
    # What little memory the allocator still finds may let the call through.
    assert proc.stderr in (b"MemoryError", b"returned" if expected == "returned" else b"expected")

class Huge:
    """A sequence that claims more elements than any memory holds."""

    def __init__(self, n):
        self.n = n

    def __len__(self):
        return self.n

    def __getitem__(self, i):
        return 1.0


@pytest.mark.skipif(ASAN, reason="AddressSanitizer's operator new reports a failed allocation instead of throwing")
@pytest.mark.parametrize("fn", [f for f in FUNCTIONS if f.params[0] == "L"], ids=str)
def test_impossible_list_size_raises_memory_error(fn, scratch):
    out = scratch.call(getattr(tv, fn.name), (Huge(2**50),) + fn.sample[1:])
    assert type(out.error) is MemoryError and out.written == 0, out.error


# ------------------------------------------------ page faults of the copies

FAULTS = """
    import contextlib, os, resource, sys
    import tolvanex as tv
    l = [float(i % 97) + 0.5 for i in range(100_000)]
    calls = {"covariance": lambda: tv.covariance(l, l), "lineareg": lambda: tv.lineareg(l, l, 4),
             "zscore": lambda: tv.zscore(l), "sigmoid": lambda: tv.sigmoid(l),
             "python": lambda: [v * 0.5 for v in l]}
    with open(os.devnull, "w") as null, contextlib.redirect_stdout(null):
        for call in calls.values():  # the first calls, and the heap's own start
            call()
        for name, call in calls.items():
            before = resource.getrusage(resource.RUSAGE_SELF).ru_minflt
            for _ in range(10):
                call()
            sys.stderr.write(f"{name}={(resource.getrusage(resource.RUSAGE_SELF).ru_minflt - before) / 10}\\n")
"""


@pytest.mark.skipif(ASAN, reason="AddressSanitizer's allocator, not the C heap's, decides the faults there")
def test_copies_of_the_arguments_fault_only_on_the_first_call():
    # The C heap hands a large freed copy back to the kernel, and the next
    # call would fault every page of its copy in again (at 10^5 elements,
    # half of a call's time in the kernel). A list built as the result
    # faults as the same list built in Python does.
    out = subprocess.run([sys.executable, "-c", textwrap.dedent(FAULTS)], capture_output=True, text=True,
                         timeout=120, check=True)
    faults = dict(line.split("=") for line in out.stderr.split())
    faults = {k: float(v) for k, v in faults.items()}
    assert faults["covariance"] < 5 and faults["lineareg"] < 5, faults
    python = faults["python"]
    assert faults["sigmoid"] <= python + 5, faults
    # zscore also hands its 2 MB of trace to the stream in 60 KiB strs; where
    # the heap puts them moves its count by up to 1.5% (3.12, 3.13), with a
    # writer that does nothing as well.
    assert faults["zscore"] <= python * 1.02 + 5, faults
