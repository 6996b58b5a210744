"""Where the trace arrives: in program order on file descriptor 1 (terminal,
script, pipe, file), through sys.stdout.write when standard output is
something else (redirect_stdout, a notebook kernel), nowhere without a
standard output; failed writes raise as print's would; Ctrl-C stops long
calls; threads never cut into each other's lines.

Real hosts only: subprocesses with real pipes, files and a pseudo-terminal.
"""
import collections
import contextlib
import doctest
import io
import os
import pty
import re
import select
import shutil
import signal
import socket
import subprocess
import sys
import textwrap
import threading
import time
import weakref

import pytest
import tolvanex as tv
from hypothesis import HealthCheck, given, settings

from function_table import TABLE
from support import child_env, drain_until_closed, fuzz_examples, run_child, stdout_on_fd1, without_sanitizers

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# ------------------------------------------------------------ program order

SCRIPT = """
    import tolvanex as tv
    print("first")
    tv.manhattan([1, 2], [3, 5])
    print("result", tv.median([3, 1, 2]))
    r = tv.max([7, 9, 8])
    print(r)
    tv.correlation([1.0], [1.0, 2.0])
    print("conclusion")
"""
SCRIPT_OUTPUT = (
    "first\n2\n5\n"
    "The sorted values are: 1\nThe sorted values are: 2\nThe sorted values are: 3\n"
    "The median value is: result 2.0\n"
    "The max value is: 9\n"
    "Features are in different shape: conclusion\n"
)


@pytest.mark.parametrize("unbuffered", [False, True], ids=["buffered", "unbuffered"])
@pytest.mark.parametrize("target", ["pipe", "file"])
def test_script_output_keeps_program_order(tmp_path, target, unbuffered):
    if target == "pipe":
        out = run_child(SCRIPT, unbuffered, capture_output=True).stdout
    else:
        path = tmp_path / "out.txt"
        with open(path, "wb") as f:
            run_child(SCRIPT, unbuffered, stdout=f, check=True)
        out = path.read_bytes()
    assert out.decode() == SCRIPT_OUTPUT


def read_until(fd, pattern, timeout=30.0):
    """Read a pseudo-terminal until `pattern` (bytes) has appeared."""
    got = b""
    deadline = time.monotonic() + timeout
    while pattern not in got:
        left = deadline - time.monotonic()
        assert left > 0, got
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            try:
                chunk = os.read(fd, 4096)
            except OSError:  # the other side closed
                break
            if not chunk:
                break
            got += chunk
    return got


def test_interactive_prompt_completes_the_label_with_the_echo():
    pid, fd = pty.fork()
    if pid == 0:  # the child: an interactive interpreter on the terminal
        env = child_env()
        # From 3.13 the default prompt redraws the line at every key typed;
        # the classic one, which this exchange is written for, echoes lines.
        env["PYTHON_BASIC_REPL"] = "1"
        os.execve(sys.executable, [sys.executable, "-q", "-i"], env)
    try:
        read_until(fd, b">>> ")
        os.write(fd, b"import tolvanex\n")
        read_until(fd, b">>> ")
        os.write(fd, b"tolvanex.median([3, 1, 2])\n")
        screen = read_until(fd, b">>> ").replace(b"\r\n", b"\n")
        assert b"The sorted values are: 3\nThe median value is: 2.0\n>>> " in screen
        os.write(fd, b"tolvanex.max([7, 9, 8])\n")
        assert b"The max value is: 9\n>>> " in read_until(fd, b">>> ").replace(b"\r\n", b"\n")
    finally:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        os.close(fd)


# ------------------------------------------------- through sys.stdout.write

def fd1_text(capfdbinary, fn, args):
    capfdbinary.readouterr()
    error = None
    with stdout_on_fd1():
        try:
            fn(*args)
        except Exception as e:  # noqa: BLE001 - compared below
            error = type(e)
    return capfdbinary.readouterr().out.decode("utf-8", "replace"), error


def redirected_text(fn, args):
    buffer = io.StringIO()
    error = None
    with contextlib.redirect_stdout(buffer):
        try:
            fn(*args)
        except Exception as e:  # noqa: BLE001 - compared below
            error = type(e)
    return buffer.getvalue(), error


PRINTING = [f for f in TABLE if not f.silent]


def test_every_printing_function_is_covered():
    # The functions registered to deliver a trace are the ones the table says print.
    with open(os.path.join(ROOT, "src", "module", "binding", "module.cpp")) as f:
        registered = re.findall(r'printing<&tv::\w+>>\(m, "(\w+)"', f.read())
    assert [f.name for f in PRINTING] == registered


@pytest.mark.parametrize("fn", PRINTING, ids=[f.name for f in PRINTING])
def test_redirect_stdout_captures_the_same_text_as_fd1(capfdbinary, fn):
    f = getattr(tv, fn.name)

    @settings(max_examples=fuzz_examples(25), deadline=None, suppress_health_check=list(HealthCheck), database=None)
    @given(fn.args)
    def check(args):
        assert redirected_text(f, args) == fd1_text(capfdbinary, f, args)

    check()
    # And a sample call that surely prints.
    assert redirected_text(f, fn.sample) == fd1_text(capfdbinary, f, fn.sample)


def test_split_utf8_sequences_are_replaced_like_a_decoder_would():
    # hamming prints byte by byte, so a two-byte letter arrives in halves.
    text, _ = redirected_text(tv.hamming, ("é" * 3, "è" * 3))
    assert text == ("Matched Characters are: \ufffd and \ufffd\n"
                    "Unique Characters found: \ufffd and \ufffd\n"
                    "Total unique characters:  2\n") * 3


def test_large_traces_are_handed_over_in_bounded_pieces():
    sizes = []

    class Recorder(io.StringIO):
        def write(self, s):
            sizes.append(len(s))
            return super().write(s)

    buffer = Recorder()
    with contextlib.redirect_stdout(buffer):
        tv.euclidean([0.0] * 200_000, [1.0] * 200_000)
    assert buffer.getvalue() == "1\n" * 200_000
    assert len(sizes) > 4 and max(sizes) <= 60 * 1024


# Line lengths that put a line's end at every offset of a block, then one line
# longer than a block: lines are written in place while they fit and through
# the stream buffer where they do not.
MAKE_LONG_WORDS = '" ".join(["w" * (k % 97 + 1) for k in range(3_000)] + ["x" * 200_000, "y"])'
LONG_WORDS = eval(MAKE_LONG_WORDS)  # noqa: S307 - the child makes the same text
LONG_WORDS_TRACE = "".join(f"Stop Words Found: {w}\n" for w in LONG_WORDS.split())


@pytest.mark.parametrize("route", ["pipe", "pipe -u", "file", "write"])
def test_lines_across_block_ends_and_longer_than_a_block_arrive_whole(tmp_path, route):
    code = f"import tolvanex as tv; tv.stopwords({MAKE_LONG_WORDS})"
    if route == "write":
        text, _ = redirected_text(tv.stopwords, (LONG_WORDS,))
    elif route == "file":
        with open(tmp_path / "out.txt", "wb") as f:
            run_child(code, stdout=f, check=True)
        text = (tmp_path / "out.txt").read_text()
    else:
        text = run_child(code, route.endswith("-u"), capture_output=True, check=True).stdout.decode()
    assert text == LONG_WORDS_TRACE


def test_an_exception_from_write_is_the_calls_exception():
    class Refusing(io.StringIO):
        def write(self, s):
            raise RuntimeError("no room")

    with contextlib.redirect_stdout(Refusing()), pytest.raises(RuntimeError, match="no room"):
        tv.mode([1.0, 1.0])
    buffer = io.StringIO()
    with contextlib.redirect_stdout(buffer):
        tv.mode([1.0, 1.0])
    assert buffer.getvalue() == "Element: 1\nMode: 2\nElement: 1\nMode: 2\n"


def test_without_a_stdout_the_trace_is_dropped():
    saved = sys.stdout
    sys.stdout = None
    try:
        assert tv.zscore([1.0, 2.0, 3.0])[1] == 0.0
    finally:
        sys.stdout = saved


def test_nothing_is_written_to_a_closed_stdouts_file_descriptor(tmp_path):
    # fd 1 closed at start-up: Python has no sys.stdout, and the next file
    # opened takes descriptor 1. The trace must not land in it.
    code = (
        "import tolvanex\n"
        "f = open('data.csv', 'w'); f.write('x,y\\n'); f.flush()\n"
        "tolvanex.zscore([1.0, 2.0, 3.0])\n"
        "print('lost')\n"
        "f.write('1,2\\n')\n"
    )
    out = subprocess.run(["bash", "-c", 'exec "$0" -c "$1" >&-', sys.executable, code],
                         cwd=tmp_path, env=child_env(), capture_output=True, timeout=60)
    assert out.returncode == 0, out.stderr
    assert (tmp_path / "data.csv").read_text() == "x,y\n1,2\n"


def test_readme_examples_show_what_a_session_shows():
    """The examples of the README and of the guide on where the trace goes run
    as doctests: doctest captures standard output the way a notebook does,
    through sys.stdout.write."""
    runner = doctest.DocTestRunner()
    for name, section in (("README.md", "## An example"), ("README.md", "## Reading a trace"),
                          ("docs/guides/where-the-trace-goes.md", "# Where the trace goes")):
        with open(os.path.join(ROOT, name), encoding="utf-8") as f:
            text = f.read()
        text = text[text.index(section):]
        end = text.find("\n## ", 1) if section.startswith("## ") else -1
        text = text[:end] if end > 0 else text
        session = {}
        for i, block in enumerate(re.findall(r"```python\n(.*?)```", text, re.S)):
            test = doctest.DocTestParser().get_doctest(block, session, f"{section}[{i}]", name, 0)
            runner.run(test, clear_globs=False)
            session.update(test.globs)
    assert runner.failures == 0
    assert runner.tries >= 9


# ---------------------------------------------------------- failed writes

FAILING = """
    import os, sys, tolvanex as tv
    def outcome(call):
        try:
            call()
            sys.stdout.flush()
            return "returned"
        except OSError as e:
            return f"{{type(e).__name__}} {{e.errno}}"
    {prepare}
    sys.stderr.write(outcome(lambda: {call}) + "\\n")
    fd = os.open({path!r}, os.O_WRONLY | os.O_CREAT | os.O_TRUNC)
    if fd != 1:
        os.dup2(fd, 1)
    sys.stderr.write(outcome(lambda: tv.euclidean([0, 0], [3, 4])) + "\\n")
    sys.stderr.write(outcome(lambda: tv.median([3, 1, 2])) + "\\n")
"""


def failing_run(tmp_path, kind, call):
    path = str(tmp_path / f"after-{kind}.txt")
    prepare = "os.close(1)" if kind == "closed" else "pass"
    code = textwrap.dedent(FAILING).format(prepare=prepare, call=call, path=path)
    if kind == "full":
        with open("/dev/full", "wb") as full:
            out = run_child(code, stdout=full, stderr=subprocess.PIPE, text=True)
    elif kind == "broken pipe":
        r, w = os.pipe()
        os.close(r)
        try:
            out = run_child(code, stdout=w, stderr=subprocess.PIPE, text=True)
        finally:
            os.close(w)
    else:
        out = run_child(code, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    lines = out.stderr.splitlines()
    with open(path) as f:
        return lines[0], lines[1:3], f.read()


@pytest.mark.parametrize("kind, errno_name", [("full", "OSError 28"), ("closed", "OSError 9"),
                                              ("broken pipe", "BrokenPipeError 32")])
def test_a_failed_write_raises_as_print_does_and_the_next_call_works(tmp_path, kind, errno_name):
    # The trace sits in sys.stdout's buffer as print's text does: the failure
    # comes with the flush that writes it, for both alike.
    ours, after, text = failing_run(tmp_path, kind, "tv.euclidean([0, 0], [3, 4])")
    printed, _, _ = failing_run(tmp_path, kind, "print('9\\n16')")
    assert ours == printed == errno_name
    assert after == ["returned", "returned"]
    assert text.endswith("9\n16\nThe sorted values are: 1\nThe sorted values are: 2\n"
                         "The sorted values are: 3\nThe median value is: ")


def test_a_failed_write_is_raised_only_after_the_work_is_done(tmp_path):
    # kmeans' trace is its whole result: the failure must not pass silently,
    # and the call still runs to its end (its trace is longer than one block).
    code = """
        import sys, time, tolvanex as tv
        try:
            tv.kmeans([float(i) for i in range(5000)], [0.0] * 5000, 0.0, 0.0, 4999.0, 0.0, 3)
        except OSError as e:
            sys.stderr.write(f"{type(e).__name__} {e.errno}\\n")
    """
    with open("/dev/full", "wb") as full:
        out = run_child(code, stdout=full, stderr=subprocess.PIPE, text=True)
    assert out.stderr.splitlines()[0] == "OSError 28"


# --------------------------------------------------------------- interrupts

LONG_CALLS = {
    "traced loop to a pipe nobody reads": (
        "tv.gradientdescentslope(list(range(20)), list(range(20)), 5, 0.01, 10**8)", "pipe"),
    "traced loop to /dev/null": (
        "tv.gradientdescentslope(list(range(20)), list(range(20)), 5, 0.01, 10**8)", "null"),
    "traced loop through sys.stdout.write": (
        "__import__('contextlib').redirect_stdout(__import__('io').StringIO()).__enter__(); "
        "tv.movingavg([1.0] * 100000, 10**4)", "pipe"),
    "untraced refits": ("tv.autoregressive([float(i % 7) for i in range(30000)], 30000.0, 30010.0)", "pipe"),
}


@pytest.mark.parametrize("call, target", LONG_CALLS.values(), ids=list(LONG_CALLS))
def test_ctrl_c_stops_a_long_call_and_the_module_works_after(call, target):
    # Ctrl-C as an interactive session has it: a process started in the
    # background by a shell inherits SIGINT ignored, and Python then installs
    # no handler of its own.
    code = f"""
        import signal, sys, time, tolvanex as tv
        signal.signal(signal.SIGINT, signal.default_int_handler)
        real_stdout = sys.stdout
        sys.stderr.write("ready\\n")
        try:
            {call}
        except KeyboardInterrupt:
            sys.stderr.write("interrupted\\n")
        sys.stdout = real_stdout
        tv.euclidean([0, 0], [3, 4])
    """
    stdout = subprocess.DEVNULL if target == "null" else subprocess.PIPE
    child = subprocess.Popen([sys.executable, "-c", textwrap.dedent(code)], env=child_env(),
                             stdout=stdout, stderr=subprocess.PIPE)
    # A child that never answers is ended, so the reads below end too.
    watchdog = threading.Timer(60, child.kill)
    watchdog.start()
    try:
        assert child.stderr.readline() == b"ready\n"
        time.sleep(0.5)
        sent = time.monotonic()
        child.send_signal(signal.SIGINT)
        assert child.stderr.readline() == b"interrupted\n"
        delay = time.monotonic() - sent
        out, err = child.communicate(timeout=60)
    finally:
        watchdog.cancel()
        child.kill()
        child.wait()
    assert child.returncode == 0, err
    assert delay < 1.0  # well below on an idle machine: the check runs every millisecond or so
    if target == "pipe":
        assert out.endswith(b"9\n16\n")


# ------------------------------------------------------------------ threads

class Yielding(io.StringIO):
    """A standard output whose writes let other threads run."""

    def write(self, s):
        time.sleep(0)
        return super().write(s)


CALLS = [
    (tv.stopwords, ("alpha " * 6000,), "Stop Words Found: alpha\n", 6000),
    (tv.euclidean, ([0.0] * 30000, [2.0] * 30000), "4\n", 30000),
    (tv.mode, ([7.0] * 4000,), "Element: 7\nMode: 4000\n", 4000),
]


@pytest.mark.parametrize("route", ["fd1", "write"])
def test_threads_never_cut_into_each_others_lines(capfd, route):
    def work(fn, args):
        for _ in range(3):
            fn(*args)

    threads = [threading.Thread(target=work, args=(fn, args)) for fn, args, _, _ in CALLS for _ in range(2)]
    buffer = Yielding()
    context = stdout_on_fd1() if route == "fd1" else contextlib.redirect_stdout(buffer)
    capfd.readouterr()
    with context:
        for t in threads:
            t.start()
        for t in threads:
            t.join()
    text = capfd.readouterr().out if route == "fd1" else buffer.getvalue()
    # Lines of different calls may alternate, as print's would; none is cut.
    expected = collections.Counter()
    for _, _, lines, count in CALLS:
        for line in lines.splitlines(keepends=True):
            expected[line] += 6 * count
    got = collections.Counter(text.splitlines(keepends=True))
    if route == "fd1" and sys.version_info < (3, 13):
        # Before 3.13 io.TextIOWrapper.write drops text another thread
        # handed it while it was writing its buffer out, print's as well.
        assert set(got) == set(expected) and all(got[k] <= expected[k] for k in got)
    else:
        assert got == expected


# ---------------------------------------------------------- write counts

def strace_writes(code, stdout, tmp_path, **kwargs):
    log = tmp_path / "strace.log"
    subprocess.run(["strace", "-f", "-qq", "-e", "trace=write", "-o", str(log), sys.executable, "-c", code],
                   env=child_env(), stdout=stdout, stderr=subprocess.DEVNULL, timeout=300, **kwargs)
    return [line for line in log.read_text().splitlines() if re.search(r"write\(1,", line)]


def drained_writes(code, reader, writer, tmp_path):
    """strace_writes with the other end of the output read until it closes."""
    drain = threading.Thread(target=drain_until_closed, args=(reader,))
    drain.start()
    try:
        return strace_writes(code, writer, tmp_path)
    finally:
        os.close(writer)
        drain.join()
        os.close(reader)


@pytest.mark.slow
@pytest.mark.skipif(shutil.which("strace") is None, reason="strace is not installed")
def test_no_more_write_calls_than_print_makes(tmp_path):
    # The trace goes through sys.stdout's buffers as print's text does: into a
    # file or a pipe in the stream's blocks, at a terminal line by line.
    def counts(lines, target):
        ours = f"import tolvanex as tv; tv.euclidean([0.0] * {lines}, [1.0] * {lines})"
        printed = f"for _ in range({lines}): print(1)"
        if target == "file":
            with open(tmp_path / "out.txt", "wb") as f:
                return [len(strace_writes(code, f, tmp_path)) for code in (ours, printed)]
        make = pty.openpty if target == "terminal" else os.pipe
        return [len(drained_writes(code, *make(), tmp_path)) for code in (ours, printed)]

    for lines, target in ((1_000_000, "file"), (1_000_000, "pipe"), (1000, "terminal")):
        ours, printed = counts(lines, target)
        assert ours <= printed, target
    assert counts(1000, "terminal") == [1000, 1000]


# ------------------------------------------- the same destination as print

def test_a_redirected_file_is_complete_when_the_block_ends(tmp_path):
    code = """
        import contextlib, sys, tolvanex
        with open("out.txt", "w") as out, contextlib.redirect_stdout(out):
            print("mean is", tolvanex.mean([1, 2, 3]))
            tolvanex.median([3, 1, 2])
            print()
        with open("out.txt") as written:
            sys.stderr.write(written.read())
    """
    out = run_child(code, cwd=tmp_path, capture_output=True, text=True)
    expected = ("mean is 2.0\nThe sorted values are: 1\nThe sorted values are: 2\n"
                "The sorted values are: 3\nThe median value is: \n")
    assert out.stderr == expected
    assert (tmp_path / "out.txt").read_text() == expected


def test_a_dropped_stdout_is_freed():
    buffer = io.StringIO()
    with contextlib.redirect_stdout(buffer):
        tv.max([7, 9, 8])
    ref = weakref.ref(buffer)
    del buffer
    assert ref() is None


def test_without_the_stdout_attribute_the_call_is_refused_as_print_is():
    saved = sys.stdout
    del sys.stdout
    try:
        with pytest.raises(RuntimeError, match="^lost sys.stdout$"):
            print("x")
        with pytest.raises(RuntimeError, match="^lost sys.stdout$"):
            tv.max([7, 9, 8])
    finally:
        sys.stdout = saved
    assert tv.max([7, 9, 8]) == 9  # the trace lock was let go


class Tee:
    """A standard output that copies everything to a log, as users write one."""

    def __init__(self, stream, log):
        self.stream, self.log = stream, log

    def write(self, s):
        self.log.write(s)
        return self.stream.write(s)

    def flush(self):
        self.stream.flush()

    def fileno(self):
        return self.stream.fileno()


def test_wrappers_that_report_fd1_get_the_trace_through_their_write(capfd):
    log = io.StringIO()
    capfd.readouterr()
    with stdout_on_fd1():
        with contextlib.redirect_stdout(Tee(sys.stdout, log)):
            assert sys.stdout.fileno() == 1
            tv.euclidean([0, 0], [3, 4])
        sys.stdout.flush()
    assert log.getvalue() == "9\n16\n"
    assert capfd.readouterr().out == "9\n16\n"


def test_tqdm_redirection_clears_the_bar_before_the_trace(capfd):
    tqdm = pytest.importorskip("tqdm")
    from tqdm.contrib import DummyTqdmFile

    capfd.readouterr()
    with stdout_on_fd1():
        original = sys.stdout
        with contextlib.redirect_stdout(DummyTqdmFile(original)):
            assert sys.stdout.fileno() == 1
            for _ in tqdm.tqdm(range(2), file=original, ascii=True, mininterval=0):
                tv.euclidean([0, 0], [3, 4])
        original.flush()
    out = capfd.readouterr().out
    # Through tqdm.write the bar is wiped ("\r" and blanks) and each line
    # comes on a line of its own; written to fd 1 it follows the bar.
    assert [line.rsplit("\r", 1)[-1] for line in out.split("\n")].count("16") == 2
    assert "]9\n" not in out


def test_rich_progress_shows_the_trace_above_the_bar(capfd):
    rich_console = pytest.importorskip("rich.console")
    from rich.progress import Progress

    shown = io.StringIO()
    console = rich_console.Console(file=shown, force_terminal=True, width=60)
    capfd.readouterr()
    with stdout_on_fd1():
        with Progress(console=console, redirect_stdout=True, auto_refresh=False) as progress:
            assert sys.stdout.fileno() == 1
            progress.add_task("work", total=1)
            tv.euclidean([0, 0], [3, 4])
        sys.stdout.flush()
    assert capfd.readouterr().out == ""
    assert re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", shown.getvalue()).count("9\n16\n") == 1


@pytest.mark.parametrize("encoding", ["latin-1", "ascii", "utf-8", "UTF8"])
def test_the_streams_encoding_and_errors_are_prints(encoding):
    code = """
        import contextlib, io, sys, tolvanex as tv
        def outcome(call):
            try:
                call()
                sys.stdout.flush()
                return "ok"
            except Exception as e:
                return type(e).__name__
        text = io.StringIO()
        with contextlib.redirect_stdout(text):
            tv.stopwords("the café")
        sys.stderr.write(outcome(lambda: tv.stopwords("the café")) + " ")
        sys.stdout.write("|")
        sys.stderr.write(outcome(lambda: print(text.getvalue(), end="")))
    """
    env = child_env()
    env["PYTHONIOENCODING"] = encoding
    out = subprocess.run([sys.executable, "-c", textwrap.dedent(code)], env=env, capture_output=True,
                         timeout=60)
    ours, printed = out.stdout.split(b"|")
    assert ours == printed
    assert out.stderr.decode().split() == (["UnicodeEncodeError"] * 2 if encoding == "ascii" else ["ok"] * 2)


def test_a_thread_draining_fd1_is_never_starved(tmp_path):
    # fd 1 is a pipe read by a thread of the same process (as fd capture
    # does): each read needs the interpreter lock, which a write(2) into the
    # full pipe must not hold.
    code = """
        import contextlib, io, os, sys, threading, tolvanex as tv
        r, w = os.pipe()
        os.dup2(w, 1)
        os.close(w)
        got = []
        def drain():
            while chunk := os.read(r, 1 << 16):
                got.append(chunk)
        reader = threading.Thread(target=drain)
        reader.start()
        tv.movingavg([1.0] * 1200, 400)
        expected = io.StringIO()
        with contextlib.redirect_stdout(expected):
            tv.movingavg([1.0] * 1200, 400)
        sys.stdout.flush()  # the trace waits in sys.stdout's buffer, as print's text would
        os.close(1)
        reader.join()
        sys.stderr.write("same" if b"".join(got) == expected.getvalue().encode() else "differs")
    """
    out = run_child(code, capture_output=True, text=True, timeout=60)
    assert out.stderr == "same"


@pytest.mark.parametrize("setting", ["unbuffered", "buffered", "python write"])
def test_an_exception_from_a_signal_handler_stops_the_call(setting):
    code = f"""
        import contextlib, io, signal, sys, time, tolvanex as tv
        class SlowWrites(io.StringIO):
            def write(self, s):
                time.sleep(0.001)
                return super().write(s)
        def timeout(signum, frame):
            raise TimeoutError
        signal.signal(signal.SIGALRM, timeout)
        if {setting == "python write"}:
            sys.stdout = SlowWrites()
        signal.setitimer(signal.ITIMER_REAL, 0.3)
        start = time.monotonic()
        try:
            tv.gradientdescentslope(list(range(20)), list(range(20)), 5, 0.01, 10**8)
        except TimeoutError:
            sys.stderr.write(f"{{time.monotonic() - start:.2f}}")
    """
    out = run_child(code, unbuffered=setting == "unbuffered", stdout=subprocess.DEVNULL,
                    stderr=subprocess.PIPE, text=True, timeout=60)
    assert out.stderr and float(out.stderr) < 1.5, out.stderr


def test_a_child_forked_during_another_threads_call_traces():
    code = """
        import io, os, sys, threading, time, warnings, tolvanex as tv
        warnings.simplefilter("ignore", DeprecationWarning)  # fork with threads
        writing = threading.Event()
        class Slow(io.StringIO):
            def write(self, s):
                writing.set()
                time.sleep(0.002)
                return len(s)
        stop = False
        def work():
            while not stop:
                tv.euclidean([0.0] * 100000, [1.0] * 100000)
        sys.stdout = Slow()
        worker = threading.Thread(target=work)
        worker.start()
        hung = 0
        for _ in range(10):
            writing.clear()
            writing.wait()
            pid = os.fork()
            if pid == 0:
                sys.stdout = io.StringIO()
                tv.max([7, 9, 8])
                os._exit(0 if sys.stdout.getvalue() == "The max value is: " else 1)
            deadline = time.monotonic() + 10
            while os.waitpid(pid, os.WNOHANG) == (0, 0):
                if time.monotonic() > deadline:
                    os.kill(pid, 9)
                    os.waitpid(pid, 0)
                    hung += 1
                    break
                time.sleep(0.01)
        stop = True
        worker.join()
        sys.stderr.write(f"hung {hung}")
    """
    out = run_child(code, capture_output=True, text=True, timeout=120)
    assert out.stderr == "hung 0"


def pool_job(i):
    tv.movingavg([float((i * 131 + j) % 997) for j in range(1500)], 9)


def test_processes_sharing_a_pipe_lose_nothing():
    # Each worker's trace goes through its own sys.stdout, as its prints
    # would: whole, though the kernel may splice another worker's bytes into
    # a write longer than PIPE_BUF, as it does for print's.
    code = f"""
        import multiprocessing, sys
        sys.path.insert(0, {os.path.dirname(__file__)!r})
        sys.path.insert(0, {os.path.dirname(os.path.dirname(__file__))!r})
        from test_delivery import pool_job
        with multiprocessing.get_context("fork").Pool(4) as pool:
            pool.map(pool_job, range(16), chunksize=1)
    """
    out = run_child(code, capture_output=True, text=True, timeout=120)
    assert out.returncode == 0, out.stderr
    expected = "".join(redirected_text(pool_job, (i,))[0] for i in range(16))
    assert collections.Counter(out.stdout) == collections.Counter(expected)


def test_buffering_follows_reconfigure_at_every_call():
    # A sequenced-packet socket keeps each write(2) a message of its own.
    ours, theirs = socket.socketpair(socket.AF_UNIX, socket.SOCK_SEQPACKET)
    code = """
        import sys, tolvanex as tv
        tv.euclidean([0, 0], [3, 4])
        sys.stdout.reconfigure(line_buffering=True)
        tv.euclidean([0] * 5, [1] * 5)
        sys.stdout.reconfigure(line_buffering=False)
        tv.euclidean([0] * 5, [2] * 5)
    """
    with ours:
        with theirs:
            run_child(code, stdout=theirs.fileno(), timeout=60, check=True)
        ours.settimeout(60)
        writes = []
        while message := ours.recv(1 << 17):
            writes.append(message)
    assert writes == [b"9\n16\n"] + [b"1\n"] * 5 + [b"4\n" * 5]


# ------------------------------------------------- ThreadSanitizer stress

STRESS = """
    import contextlib, io, sys, threading, time
    import tolvanex as tv

    CALLS = [
        (tv.stopwords, ("alpha " * 3000,)),
        (tv.euclidean, ([0.0] * 20000, [2.0] * 20000)),
        (tv.mode, ([7.0] * 2000,)),
        (tv.median, ([3.0, 1.0, 2.0] * 500,)),
    ]

    class Yielding(io.StringIO):
        def write(self, s):
            time.sleep(0)
            return super().write(s)

    def work(fn, args):
        for _ in range(3):
            fn(*args)
            tv.mean([1.0, 2.0])

    def stress():
        threads = [threading.Thread(target=work, args=CALLS[i % len(CALLS)]) for i in range(8)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()

    stress()  # the interpreter's own sys.stdout
    with contextlib.redirect_stdout(Yielding()):
        stress()  # a Python write

    # A program lock taken inside write and around calls of other threads.
    lock = threading.RLock()

    class Locking:
        def write(self, s):
            with lock:
                time.sleep(0)
                return len(s)

    def locked(fn, args):
        for _ in range(3):
            with lock:
                fn(*args)

    with contextlib.redirect_stdout(Locking()):
        threads = [threading.Thread(target=locked if i % 2 else work, args=CALLS[i % len(CALLS)])
                   for i in range(8)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()

    # Daemon threads still inside calls when the interpreter exits.
    def forever():
        while True:
            tv.euclidean([0.0] * 2000, [1.0] * 2000)

    sys.stdout = Yielding()
    for _ in range(3):
        threading.Thread(target=forever, daemon=True).start()
    time.sleep(0.2)
    sys.stderr.write("done\\n")
"""


def tsan_runtime():
    cxx = shutil.which("g++") or shutil.which("c++")
    if cxx is None:
        return None
    path = subprocess.run([cxx, "-print-file-name=libtsan.so"], capture_output=True, text=True).stdout.strip()
    return path if os.path.isabs(path) and os.path.exists(path) else None


@pytest.mark.slow
@pytest.mark.skipif(tsan_runtime() is None, reason="no ThreadSanitizer runtime")
def test_eight_threads_under_thread_sanitizer():
    build = os.path.join(ROOT, "build-tsan")
    cmake = shutil.which("cmake", path=os.path.dirname(sys.executable) + os.pathsep + os.environ.get("PATH", ""))
    pybind11_dir = subprocess.run([sys.executable, "-m", "pybind11", "--cmakedir"], capture_output=True,
                                  text=True, check=True).stdout.strip()
    generator = ["-G", "Ninja"] if shutil.which("ninja") else []
    subprocess.run([cmake, "-S", ROOT, "-B", build, *generator, "-DCMAKE_BUILD_TYPE=Release",
                    f"-Dpybind11_DIR={pybind11_dir}", f"-DPython_EXECUTABLE={sys.executable}",
                    "-DTOLVANEX_EXTRA_FLAGS=-fsanitize=thread;-g", "-DTOLVANEX_EXTRA_LINK_FLAGS=-fsanitize=thread"],
                   check=True, capture_output=True, timeout=600, env=without_sanitizers())
    subprocess.run([cmake, "--build", build, "-j2"], check=True, capture_output=True, timeout=3600,
                   env=without_sanitizers())
    env = child_env()
    env["PYTHONPATH"] = build
    env["LD_PRELOAD"] = tsan_runtime()
    supp = os.path.join(os.path.dirname(__file__), "tsan.supp")
    env["TSAN_OPTIONS"] = f"suppressions={supp}:halt_on_error=0:exitcode=66"
    out = subprocess.run([sys.executable, "-c", textwrap.dedent(STRESS)], env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True, timeout=600)
    assert "ThreadSanitizer" not in out.stderr, out.stderr
    assert out.returncode == 0 and out.stderr == "done\n", out.stderr


@pytest.mark.parametrize("unbuffered", [False, True], ids=["buffered", "unbuffered"])
def test_a_closed_stdout_refuses_the_trace_as_it_refuses_print(unbuffered):
    code = """
        import sys, tolvanex as tv
        sys.stdout.close()
        for call in (lambda: print("x"), lambda: tv.euclidean([0, 0], [3, 4])):
            try:
                call()
                sys.stderr.write("returned ")
            except ValueError as e:
                sys.stderr.write(f"{type(e).__name__} ")
    """
    out = run_child(code, unbuffered, capture_output=True, text=True, timeout=60)
    assert out.stdout == ""
    assert out.stderr.split() == ["ValueError", "ValueError"]
