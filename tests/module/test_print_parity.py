"""The trace does what print does with the same text at the same moment: the
stream's newline convention and encoding, what is written before a failure,
order with a signal handler's output, which interpreter's sys.stdout, and no
lock of the module held while Python code runs; nothing of a call outlives
it, not even at exit or across a second Py_Initialize.

Real hosts only: child interpreters on real pipes, files and terminals, real
threads, a real subinterpreter, a small embedding program.
"""
import contextlib
import io
import os
import pty
import shutil
import subprocess
import sys
import sysconfig
import textwrap
import threading

import pytest
import tolvanex as tv

from support import child_env, drain_until_closed, run_child


def redirected(fn, *args):
    buffer = io.StringIO()
    with contextlib.redirect_stdout(buffer):
        fn(*args)
    return buffer.getvalue()


def print_lines(text):
    """Code that prints `text` one line per print, a last line without its
    end of line as a result label is: what a program printing it would do."""
    return f"for line in {text!r}.splitlines(keepends=True): print(line, end='')"


def outcome(out):
    """(bytes on standard output, the name of the exception the child died of)."""
    err = out.stderr.decode(errors="replace").strip()
    last = err.splitlines()[-1] if err else ""
    return out.stdout, last.split(":", 1)[0] if out.returncode else None


# ------------------------------------------------------------- exit

DAEMON = """
    import sys, threading, time, tolvanex
    {prepare}
    def work():
        while True:
            {work}
    threading.Thread(target=work, daemon=True).start()
    time.sleep(0.2)
"""


def daemon_exits(setting, work, runs=3):
    """The exit statuses of a program that ends while a daemon thread loops on `work`."""
    prepare = "sys.stdout.reconfigure(line_buffering=True)" if setting == "line buffered" else ""
    code = DAEMON.format(prepare=prepare, work=work)
    env = child_env(setting == "unbuffered")
    if "ASAN_OPTIONS" in env:
        # The interpreter's own abort at exit is one of the outcomes compared
        # here, not a fault for the sanitizer pass to report.
        env["ASAN_OPTIONS"] += ":handle_abort=0"
    statuses = set()
    for _ in range(runs):
        if setting == "terminal":
            controller, terminal = pty.openpty()
            drain = threading.Thread(target=drain_until_closed, args=(controller,), daemon=True)
            drain.start()
            try:
                out = run_child(code, stdout=terminal, stderr=subprocess.DEVNULL, timeout=60, env=env)
            finally:
                os.close(terminal)
                drain.join(10)
                os.close(controller)
        else:
            out = run_child(code, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60, env=env)
        statuses.add(out.returncode)
    return statuses


@pytest.mark.parametrize("setting", ["unbuffered", *(pytest.param(s, marks=pytest.mark.slow)
                                                    for s in ("line buffered", "buffered", "terminal"))])
def test_exit_with_a_daemon_thread_inside_a_traced_call_ends_as_with_print(setting):
    # Where a daemon thread is frozen inside sys.stdout's buffered write, the
    # interpreter itself aborts at exit, print or not ("could not acquire
    # lock ... possibly due to daemon threads"); the trace may add no crash
    # of its own.
    printed = daemon_exits(setting, "print(9); print(16)")
    ours = daemon_exits(setting, "tolvanex.euclidean([0, 0], [3, 4])")
    assert ours <= printed | {0}, (ours, printed)


# --------------------------------------------------- locks inside write

LOCKS = """
    import io, sys, threading, tolvanex
    N = 20000
    sys.setswitchinterval(1e-6)  # threads switch often, as under load
    {setup}
    def a():
        for _ in range(N):
            tolvanex.euclidean([0, 0], [3, 4])
    threads = [threading.Thread(target=a), threading.Thread(target=b)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    sys.stdout.flush()
    sys.stderr.write("done")
"""

LOCK_SETUPS = {
    # A program lock taken inside sys.stdout.write and around a print and a call.
    "an RLock in write": """
        lock = threading.RLock()
        class Locking:
            def __init__(self, stream):
                self.stream = stream
            def write(self, text):
                with lock:
                    return self.stream.write(text)
            def flush(self):
                self.stream.flush()
        sys.stdout = Locking(sys.stdout)
        def b():
            for _ in range(N):
                with lock:
                    print("header")
                    tolvanex.euclidean([0, 0], [3, 4])
    """,
    # tqdm's own lock, taken by its write and by external_write_mode().
    "tqdm.external_write_mode": """
        import tqdm
        from tqdm.contrib import DummyTqdmFile
        sys.stdout = DummyTqdmFile(sys.stdout)
        def b():
            for _ in range(N):
                with tqdm.tqdm.external_write_mode(file=sys.__stdout__):
                    tolvanex.euclidean([0, 0], [3, 4])
    """,
    # A write that waits for a thread which itself makes a printing call.
    "a write that waits for a printing thread": """
        local = threading.local()
        def helper():
            local.helper = True
            tolvanex.max([1.0])
        class Waiting(io.StringIO):
            def write(self, text):
                if not getattr(local, "helper", False):
                    t = threading.Thread(target=helper)
                    t.start()
                    t.join()
                return super().write(text)
        sys.stdout = Waiting()
        N = 300
        def b():
            for _ in range(N):
                tolvanex.median([3, 1, 2])
    """,
}


@pytest.mark.parametrize("setup", LOCK_SETUPS.values(), ids=list(LOCK_SETUPS))
def test_no_lock_of_the_module_is_held_while_write_runs(setup):
    if "tqdm" in setup:
        pytest.importorskip("tqdm")
    code = textwrap.dedent(LOCKS).format(setup=textwrap.dedent(setup))
    try:
        out = run_child(code, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=60)
    except subprocess.TimeoutExpired:
        pytest.fail("the threads deadlocked")
    assert out.stderr == "done"


# ------------------------------------------------------- the stream's text

@pytest.mark.parametrize("make", ["reconfigure", "a text wrapper over fd 1"])
@pytest.mark.parametrize("newline", ["\r\n", "\r"])
def test_the_streams_newline_convention_is_prints(newline, make):
    if make == "reconfigure":
        prepare = f"sys.stdout.reconfigure(newline={newline!r})"
    else:
        prepare = f"sys.stdout = io.TextIOWrapper(open(1, 'wb', closefd=False), newline={newline!r})"
    code = f"""
        import io, sys, tolvanex
        {prepare}
        print("p")
        tolvanex.euclidean([0, 0], [3, 4])
        print("r", tolvanex.median([3, 1, 2]))
        sys.stdout.flush()
    """
    text = "p\n9\n16\n" + redirected(tv.median, [3, 1, 2]) + "r 2.0\n"
    assert run_child(code, capture_output=True, check=True).stdout == text.replace("\n", newline).encode()


@pytest.mark.parametrize("call", ['hamming("é", "ab")', 'hamming(b"x\\xff", b"xy")'])
def test_bytes_that_are_not_utf8_reach_a_utf8_stdout_as_print_would_write_them(call):
    # An autograder reads the output as text: the trace must be valid UTF-8.
    out = run_child(f"import tolvanex; tolvanex.{call}", capture_output=True, text=True, check=True)
    fn, args = call.split("(", 1)
    assert out.stdout == redirected(getattr(tv, fn), *eval(f"({args[:-1]},)"))  # noqa: S307 - our own literals


@pytest.mark.parametrize("encoding, call", [
    ("ascii", 'stopwords("dog café")'),
    ("latin-1", 'hamming("dé", "dbc")'),
    ("ascii", 'hamming("ab", "aé")'),
])
def test_what_print_writes_before_an_unencodable_letter_is_written(encoding, call):
    env = child_env()
    env["PYTHONIOENCODING"] = encoding
    fn, args = call.split("(", 1)
    text = redirected(getattr(tv, fn), *eval(f"({args[:-1]},)"))  # noqa: S307 - our own literals
    ours = run_child(f"import tolvanex; tolvanex.{call}", env=env, capture_output=True)
    printed = run_child(print_lines(text), env=env, capture_output=True)
    assert outcome(ours) == outcome(printed)
    assert outcome(ours)[1] == "UnicodeEncodeError" and outcome(ours)[0]


def test_reinitialising_the_live_stdout_sends_the_trace_where_print_goes():
    code = """
        import io, sys, tolvanex
        tolvanex.euclidean([1, 1], [2, 2])
        sys.stdout.flush()
        target = io.BytesIO()
        sys.stdout.__init__(target, encoding="utf-8")
        print("p")
        tolvanex.euclidean([0, 0], [3, 4])
        sys.stdout.flush()
        sys.stderr.write(repr(target.getvalue()))
    """
    out = run_child(code, capture_output=True, text=True, check=True)
    assert (out.stdout, out.stderr) == ("1\n1\n", repr(b"p\n9\n16\n"))


# ------------------------------------------------------------- signals

def test_a_signal_handlers_print_falls_among_the_trace_lines():
    code = """
        import signal, sys, tolvanex
        def tick(signum, frame):
            print("tick")
        signal.signal(signal.SIGALRM, tick)
        signal.setitimer(signal.ITIMER_REAL, 0.005, 0.005)
        n = 100_000
        tolvanex.kmeans([float(i) for i in range(n)], [0.0] * n, 0.0, 0.0, n - 1.0, 0.0, 2)
        signal.setitimer(signal.ITIMER_REAL, 0)
    """
    lines = run_child(code, capture_output=True, text=True, check=True).stdout.splitlines()
    ticks = [i for i, line in enumerate(lines) if line == "tick"]
    last_trace_line = max(i for i, line in enumerate(lines) if line != "tick")
    # Ticks come while the call runs, not all after its last line.
    assert ticks and ticks[0] < last_trace_line
    assert sum(1 for i in ticks if i < last_trace_line) >= len(ticks) // 2


def test_a_handler_that_prints_and_raises_comes_after_every_line_traced_before():
    code = """
        import io, signal, sys, tolvanex
        class Collect(io.StringIO):
            pass
        out = sys.stdout = Collect()
        def timeout(signum, frame):
            print("handler")
            raise TimeoutError
        signal.signal(signal.SIGALRM, timeout)
        signal.setitimer(signal.ITIMER_REAL, 0.2)
        try:
            tolvanex.gradientdescentslope(list(range(20)), list(range(20)), 5, 0.01, 10**8)
        except TimeoutError:
            pass
        sys.__stderr__.write(out.getvalue()[-200:])
    """
    tail = run_child(code, capture_output=True, text=True, check=True, timeout=60).stderr
    assert tail.endswith("\nhandler\n")


# ------------------------------------------------- other interpreters

# Run in a shared-GIL subinterpreter of a main interpreter that imported
# tolvanex first and whose sys.stdout is a tee.
IN_SUBINTERPRETER = """
import contextlib, io, sys, tolvanex
buffer = io.StringIO()
with contextlib.redirect_stdout(buffer):
    print("sub")
    tolvanex.euclidean([0, 0], [3, 4])
assert buffer.getvalue() == "sub\\n9\\n16\\n", buffer.getvalue()
tolvanex.euclidean([1, 1], [4, 5])
sys.stdout.flush()
"""

SUBINTERPRETER = f"""
import sys, tolvanex
try:
    import _interpreters as interpreters
    interp = interpreters.create("legacy")
except ImportError:
    import _xxsubinterpreters as interpreters
    interp = interpreters.create(isolated=False) if sys.version_info >= (3, 12) else interpreters.create()
class Tee:
    def __init__(self, stream):
        self.stream, self.log = stream, []
    def write(self, text):
        self.log.append(text)
        return self.stream.write(text)
    def flush(self):
        self.stream.flush()
tee = sys.stdout = Tee(sys.stdout)
interpreters.run_string(interp, {IN_SUBINTERPRETER!r})
interpreters.destroy(interp)
sys.stdout = tee.stream
print("main log:", "".join(tee.log).split())
"""


def test_a_legacy_subinterpreter_traces_to_its_own_stdout():
    out = run_child(SUBINTERPRETER, capture_output=True, text=True, timeout=60)
    assert out.returncode == 0, out.stderr
    assert out.stdout == "9\n16\nmain log: []\n"


EMBEDDING = r"""
#include <Python.h>

int main(void) {
    for (int i = 0; i < 2; ++i) {
        Py_Initialize();
        if (PyRun_SimpleString("import tolvanex\n"
                               "tolvanex.euclidean([0, 0], [3, 4])\n"
                               "print(tolvanex.median([3, 1, 2]))\n") != 0)
            return 10 + i;
        if (Py_FinalizeEx() != 0) return 20 + i;
    }
    return 0;
}
"""


def embedding_flags():
    """Compiler and linker flags for a program embedding this interpreter."""
    # python3.11d-config for a debug interpreter, whose extensions it finds.
    version = sysconfig.get_config_var("LDVERSION") or sysconfig.get_python_version()
    config = shutil.which(f"python{version}-config",
                          path=os.pathsep.join([os.path.join(sys.base_prefix, "bin"), os.environ.get("PATH", "")]))
    if config is None:
        return None
    flags = subprocess.run([config, "--cflags", "--ldflags", "--embed"], capture_output=True, text=True)
    if flags.returncode != 0:
        return None
    libdir = sysconfig.get_config_var("LIBDIR")
    return flags.stdout.split() + [f"-Wl,-rpath,{libdir}"]


def test_an_embedding_program_may_start_the_interpreter_twice(tmp_path):
    flags = embedding_flags()
    compiler = shutil.which("cc") or shutil.which("gcc")
    if flags is None or compiler is None:
        pytest.skip("no python-config or C compiler for an embedding program")
    (tmp_path / "embed.c").write_text(EMBEDDING)
    program = tmp_path / "embed"
    subprocess.run([compiler, str(tmp_path / "embed.c"), "-o", str(program), *flags], check=True,
                   capture_output=True, timeout=120)
    env = child_env()
    env["PYTHONHOME"] = sys.base_prefix
    out = subprocess.run([str(program)], env=env, capture_output=True, text=True, timeout=60)
    once = "9\n16\n" + redirected(tv.median, [3, 1, 2]) + "2.0\n"
    assert (out.returncode, out.stdout) == (0, once * 2), out.stderr
