"""tools/lint passes clean files and fails misformatted ones, for both
languages; --fix mends what it can."""

import os
import pathlib
import re
import subprocess

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
LINT = ROOT / "tools" / "lint"
VENV = pathlib.Path(os.environ.get("TOLVANEX_LINT_VENV", ROOT / ".venv-lint"))


def pinned_tools_present():
    # The test never installs: without the pinned tools in place it is skipped.
    if not LINT.exists():  # an unpacked sdist has no tools/
        return False
    pins = dict(re.findall(r"^(RUFF|CLANG_FORMAT)_VERSION=(\S+)$", LINT.read_text(), re.M))
    try:
        ruff = subprocess.run([VENV / "bin" / "ruff", "--version"], capture_output=True, text=True).stdout
        clang = subprocess.run([VENV / "bin" / "clang-format", "--version"], capture_output=True, text=True).stdout
    except OSError:
        return False
    return ruff.strip() == f"ruff {pins['RUFF']}" and f"version {pins['CLANG_FORMAT']}" in clang


pytestmark = pytest.mark.skipif(not pinned_tools_present(), reason="run tools/lint once to install its pinned tools")

GOOD_CPP = "namespace tolvanex {\n\ninline int next(int a) { return a + 1; }\n\n}  // namespace tolvanex\n"
BAD_CPP = "namespace tolvanex {\n\ninline int next( int a ){return a+1;}\n\n}\n"
GOOD_PY = "import math\n\nprint(math.pi)\n"
BAD_PY = "import os\nimport math\n\nprint(math.pi)\n"  # unused import


def lint(*args):
    return subprocess.run([str(LINT), *map(str, args)], capture_output=True, text=True, timeout=120)


@pytest.mark.parametrize(
    "name, text, clean",
    [("good.cpp", GOOD_CPP, True), ("bad.cpp", BAD_CPP, False), ("good.py", GOOD_PY, True), ("bad.py", BAD_PY, False)],
)
def test_check_passes_clean_files_and_fails_misformatted_ones(tmp_path, name, text, clean):
    path = tmp_path / name
    path.write_text(text)
    result = lint(path)
    assert (result.returncode == 0) == clean, result.stdout + result.stderr
    assert path.read_text() == text  # checking never writes


def test_fix_reformats_cpp_and_removes_what_ruff_can(tmp_path):
    cpp, py = tmp_path / "bad.cpp", tmp_path / "bad.py"
    cpp.write_text(BAD_CPP)
    py.write_text(BAD_PY)
    assert lint("--fix", cpp, py).returncode == 0
    assert cpp.read_text() == GOOD_CPP
    assert py.read_text() == GOOD_PY
