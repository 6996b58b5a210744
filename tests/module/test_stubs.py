import ast
import os
import pathlib
import re
import shutil
import subprocess
import sys

import pytest
import tolvanex as tv

from function_table import NAMES

HERE = pathlib.Path(__file__).parent
SOURCE_STUB = HERE.parents[1] / "src" / "module" / "tolvanex.pyi"
INSTALLED_STUB = pathlib.Path(tv.__file__).parent / "tolvanex-stubs" / "__init__.pyi"

# How each stub annotation reads in the binding layer's signature text.
STUB_TO_SIGNATURE = {
    "Sequence[float] | ArrayLike": "List[float]",
    "list[float]": "List[float]",
    "Sequence[str | bytes | bytearray]": "List[str]",
    "list[str]": "List[str]",
    "str | bytes | bytearray": "str",
    "str": "str",
    "float": "float",
    "int": "int",
    "int | SupportsIndex": "int",
    "None": "None",
}


def stub_path():
    return INSTALLED_STUB if INSTALLED_STUB.exists() else SOURCE_STUB


def stub_functions():
    tree = ast.parse(stub_path().read_text())
    return {node.name: node for node in tree.body if isinstance(node, ast.FunctionDef)}


def test_installed_stub_is_the_source_stub():
    if not INSTALLED_STUB.exists():
        pytest.skip("module not installed from a wheel")
    assert INSTALLED_STUB.read_text() == SOURCE_STUB.read_text()
    assert (pathlib.Path(tv.__file__).parent / "tolvanex.pyi").read_text() == SOURCE_STUB.read_text()


def test_stub_functions_match_the_module():
    functions = stub_functions()
    assert sorted(functions) == sorted(n for n in dir(tv) if not n.startswith("__"))
    for name, node in functions.items():
        signature = getattr(tv, name).__doc__.split("\n", 1)[0]
        params, result = re.fullmatch(rf"{name}\((.*)\) -> (.*)", signature).groups()
        doc_types = [p.split(": ", 1)[1] for p in params.split(", ")] if params else []
        assert not node.args.args and not node.args.kwonlyargs and not node.args.vararg, name
        stub_types = [STUB_TO_SIGNATURE[ast.unparse(a.annotation)] for a in node.args.posonlyargs]
        assert stub_types == doc_types, name
        assert STUB_TO_SIGNATURE[ast.unparse(node.returns)] == result, name
        # The NumPy layout, made from the function's reference page (tests/docs
        # checks that they agree): a one-line summary, then the sections.
        docstring = ast.get_docstring(node)
        summary, _, rest = docstring.partition("\n\n")
        assert "\n" not in summary and summary.endswith("."), name
        sections = re.findall(r"^(\w+)\n-+$", rest, re.M)
        assert sections == ["Parameters", "Returns", "Raises", "Notes", "Examples"], name
        for param in node.args.posonlyargs:
            assert re.search(rf"^{param.arg} : ", rest, re.M), (name, param.arg)


# Kept between runs (git ignores build-*): checking numpy's and pandas' stubs
# from a cold cache costs some fifteen seconds, a warm one about one. mypy checks
# every cached module against its source, so a stale entry is never used.
MYPY_CACHE = HERE.parents[1] / "build-mypy-cache"


def run_mypy(tmp_path, source):
    if shutil.which("mypy") is None and subprocess.run(
        [sys.executable, "-m", "mypy", "--version"], capture_output=True
    ).returncode != 0:
        pytest.skip("mypy is not installed")
    env = dict(os.environ)
    if not INSTALLED_STUB.exists():
        # Not installed from a wheel: point mypy at the source stub.
        (tmp_path / "stubs").mkdir(exist_ok=True)
        shutil.copy(SOURCE_STUB, tmp_path / "stubs" / "tolvanex.pyi")
        env["MYPYPATH"] = str(tmp_path / "stubs")
    return subprocess.run(
        [sys.executable, "-m", "mypy", "--strict", "--no-error-summary",
         "--cache-dir", str(MYPY_CACHE), str(source)],
        capture_output=True, text=True, env=env, cwd=tmp_path, timeout=300,
    )


def test_mypy_accepts_every_function(tmp_path):
    source = HERE / "typing" / "uses_every_function.py"
    called = set(re.findall(r"\btv\.(\w+)\(", source.read_text()))
    # Every function of the table is called there, and nothing else.
    assert called == set(NAMES), (sorted(set(NAMES) - called), sorted(called - set(NAMES)))
    out = run_mypy(tmp_path, source)
    assert out.returncode == 0, out.stdout + out.stderr


def test_mypy_flags_wrong_calls(tmp_path):
    source = HERE / "typing" / "wrong_calls.py"
    out = run_mypy(tmp_path, source)
    assert out.returncode == 1
    flagged = {int(m) for m in re.findall(rf"{re.escape(source.name)}:(\d+): error", out.stdout)}
    calls = {n for n, line in enumerate(source.read_text().splitlines(), 1) if line.startswith(("tv.", "n:"))}
    assert flagged == calls, out.stdout
