import pathlib
import runpy
import shutil
import subprocess
import sys

import pytest
import tolvanex as tv

from function_table import TABLE as FUNCTIONS

TOOLS = pathlib.Path(__file__).parents[2] / "tools"

# Registration order, documentation string and signature of every function.
TABLE = [(f.name, f.doc, f.types, f.returns) for f in FUNCTIONS]


def test_module_has_no_documentation():
    assert tv.__doc__ is None


def test_exactly_the_registered_names_in_registration_order():
    public = [name for name in vars(tv) if not name.startswith("__")]
    assert public == [row[0] for row in TABLE]
    # The one count written in the tests: every other comes from the table.
    assert len(public) == 52
    assert sorted(n for n in dir(tv) if n.startswith("__")) == sorted(
        ["__doc__", "__file__", "__loader__", "__name__", "__package__", "__spec__"]
    )


@pytest.mark.parametrize("name, doc, params, result", TABLE, ids=[row[0] for row in TABLE])
def test_documentation_is_signature_line_then_doc_string(name, doc, params, result):
    args = ", ".join(f"arg{i}: {t}" for i, t in enumerate(params))
    assert getattr(tv, name).__doc__ == f"{name}({args}) -> {result}\n\n{doc}\n"


def test_mean_doc_exactly():
    assert tv.mean.__doc__ == "mean(arg0: List[float]) -> float\n\nMean of a list of numbers\n"


def test_int_is_accepted_for_a_float_parameter(traced):
    assert traced(tv.exposmooth, [1, 2], 1) == ([1.0, 2.0], "AplhaAct: 2 + 0\n")


def test_sequences_convert_to_number_lists(traced):
    assert traced(tv.mean, (1, 2, 3, 4)) == (2.5, "")
    assert traced(tv.mean, range(5)) == (2.0, "")
    assert traced(tv.max, (True, 0.5)) == (1, "The max value is: ")


class NotConvertible:
    pass


@pytest.mark.parametrize(
    "fn, args, kwargs",
    [
        (tv.mean, ("1234",), {}),
        (tv.mean, (b"12",), {}),
        (tv.mean, ([1, "2"],), {}),
        (tv.mean, ([1, None],), {}),
        (tv.mean, ([[1.0]],), {}),
        (tv.mean, (None,), {}),
        (tv.max, ([NotConvertible()],), {}),
        (tv.mean, (), {"arg0": [1.0]}),
        (tv.mean, (), {"values": [1.0]}),
        (tv.mean, ([1.0],), {"extra": 1}),
        (tv.mean, (), {}),
        (tv.median, ([1.0], [2.0]), {}),
        (tv.range, ([1.0], 1), {}),
        (tv.vrange, (1.0, 2, 3), {}),
        (tv.vrange, (0, 2**31, 1), {}),
        (tv.vrange, (-(2**31) - 1, 0, 1), {}),
        (tv.vrange, (0, 2), {}),
        (tv.hamming, (None, "a"), {}),
        (tv.tokenize, ([1],), {}),
    ],
)
def test_conversion_failures_raise_type_error_and_print_nothing(refused, fn, args, kwargs):
    err = refused(TypeError, fn, *args, **kwargs)
    assert str(err).startswith(f"{fn.__name__}(): incompatible function arguments")


def test_callers_list_is_not_changed():
    values = [3.0, 1.0, 2.0, 2.0]
    for fn in (tv.mean, tv.max, tv.min, tv.range, tv.median, tv.mode):
        fn(values)
    assert values == [3.0, 1.0, 2.0, 2.0]


def _other_interpreters():
    """Installed CPython interpreters of another minor version than this one,
    found through pyenv and PATH as tools/test-other-interpreters finds them."""
    path = TOOLS / "interpreters.py"
    if not path.exists():
        pytest.skip("tools/interpreters.py is not in this tree")
    installed = runpy.run_path(str(path))["installed"]
    return [found for minor, found in installed().items() if minor != sys.version_info.minor]


def test_foreign_interpreter_is_refused(tmp_path):
    others = _other_interpreters()
    if not others:
        pytest.skip("no CPython interpreter of another minor version is installed")
    shutil.copy(tv.__file__, tmp_path / "tolvanex.so")
    built_for = f"{sys.version_info.major}.{sys.version_info.minor}"
    script = (
        "try:\n"
        "    import tolvanex\n"
        "except ImportError as e:\n"
        "    print(e)\n"
        "else:\n"
        "    print('imported')\n"
    )
    guarded = []
    for exe, version in others:
        out = subprocess.run([exe, "-c", script], cwd=tmp_path, capture_output=True, text=True, timeout=60)
        assert out.returncode == 0, out.stderr
        message = out.stdout.rstrip("\n")
        if "undefined symbol" in message:
            # The dynamic loader refuses before the entry function can run: the
            # interpreter lacks a function the module links against.
            continue
        assert message == (
            f"Python version mismatch: module was compiled for Python {built_for}, "
            f"but the interpreter version is incompatible: {version}."
        ), exe
        guarded.append(exe)
    if not guarded:
        pytest.skip("every other interpreter found is refused by the dynamic loader first")
