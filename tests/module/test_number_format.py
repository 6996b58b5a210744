"""The trace's number formatting writes exactly what the stream writes.

number_format_diff.cpp formats doubles of every kind (random bit patterns,
integers, powers of ten and their neighbours, exact and near ties at the sixth
digit, subnormals, NaN payloads) and integers and characters at their limits,
through the header and through a default-flag stream, and stops at the first
difference. It is built here with the module's own compiler flags.
"""
import hashlib
import os
import pathlib
import re
import shutil
import signal
import subprocess

import pytest

from support import without_sanitizers

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = pathlib.Path(__file__).with_name("number_format_diff.cpp")
CXX = os.environ.get("CXX", "c++")

pytestmark = pytest.mark.skipif(shutil.which(CXX) is None, reason="no C++ compiler")


def module_flags():
    text = (ROOT / "CMakeLists.txt").read_text()
    return re.search(r"set\(TOLVANEX_EXACT_FLAGS([^)]*)\)", text).group(1).split()


# Built programs are kept between runs (git ignores build-*), named by what
# they are built from: the two sources, the compiler and its flags.
PROGRAMS = ROOT / "build-number-format"
HEADER = ROOT / "src" / "module" / "trace" / "number_format.hpp"


@pytest.fixture(scope="module")
def build():
    compiler = subprocess.run([CXX, "--version"], capture_output=True, text=True).stdout

    def compile_with(*defines):
        command = [CXX, "-std=c++17", *module_flags(), *defines]
        key = hashlib.sha256("\0".join([compiler, *command]).encode() + SOURCE.read_bytes()
                             + HEADER.read_bytes()).hexdigest()[:16]
        program = PROGRAMS / f"diff-{key}"
        if not program.exists():
            PROGRAMS.mkdir(exist_ok=True)
            # Built under a name of its own, then renamed: runs side by side
            # never see half a program.
            part = PROGRAMS / f"diff-{key}.{os.getpid()}"
            subprocess.run([*command, "-o", str(part), str(SOURCE)], check=True)
            os.replace(part, program)
        return program

    return compile_with


def run(program, *args, timeout=600):
    # A plain build: no sanitizer runtime preloaded into it (under tools/sanitize
    # it would take the deliberate abort below for a finding).
    return subprocess.run([str(program), *map(str, args)], capture_output=True, text=True,
                          timeout=timeout, env=without_sanitizers())


def test_every_kind_of_value_formats_as_the_stream_does(build):
    out = run(build(), 1_000_000)
    assert out.returncode == 0, out.stdout + out.stderr
    assert "formatted alike" in out.stdout


@pytest.mark.slow
def test_a_hundred_million_values_format_as_the_stream_does(build):
    out = run(build(), 50_000_000, 7, timeout=3600)
    assert out.returncode == 0, out.stdout + out.stderr


def test_check_mode_stops_on_a_difference(build):
    # A stream whose decimal point is ',' no longer agrees with the header: the
    # checking build must notice and stop, the plain build must not check.
    checking = run(build("-DTOLVANEX_CHECK_NUMBER_FORMAT"), "locale")
    assert checking.returncode == -signal.SIGABRT
    assert 'stream wrote "0,25", format_number wrote "0.25"' in checking.stderr
    plain = run(build(), "locale")
    assert (plain.returncode, plain.stdout) == (0, "0.25\n")
