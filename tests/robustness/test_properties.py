"""Generated calls of every function: each returns a value of its declared type
and shape, or raises one of the documented exceptions having printed nothing.

TOLVANEX_FUZZ_EXAMPLES sets the number of generated calls per function (150 by
default, which the run with --run-slow uses; the everyday run sets 40, the
sanitizer command's long run 2000). The examples are
derandomized, so every run makes the same calls.
"""

import pytest
import tolvanex as tv
from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st

import catalog as cat
from catalog import FUNCTIONS, Either, Refused
from support import FULL_FUZZ_EXAMPLES, fuzz_examples

EXAMPLES = fuzz_examples(FULL_FUZZ_EXAMPLES)

fuzz = settings(
    max_examples=EXAMPLES,
    derandomize=True,
    database=None,
    deadline=None,
    print_blob=True,
    suppress_health_check=[HealthCheck.too_slow, HealthCheck.data_too_large, HealthCheck.filter_too_much],
)

# What the module itself raises; a UnicodeDecodeError (also a ValueError) is the
# binding layer's, raised on a result text after the trace was written.
REFUSALS = (ValueError, IndexError, OverflowError, TypeError)


def judge(fn, args, out, scratch):
    rule = fn.refusal(args)
    err = out.error
    if err is None:
        assert not isinstance(rule, Refused), f"returned {out.result!r:.200}, expected {rule.exc}"
        fn.result(args, out.result)
        if fn.silent:
            assert out.written == 0, f"a silent function wrote {out.written} bytes"
        return
    assert isinstance(rule, (Refused, Either)), f"refused a valid call: {err!r:.300}"
    assert type(err) in rule.exc, f"raised {err!r:.300}, expected one of {rule.exc}"
    if type(err) is not UnicodeDecodeError:
        assert out.written == 0, f"wrote {out.written} bytes before refusing: {scratch.text()!r}"
        assert str(err).startswith(fn.name + ":"), f"the message does not name the function: {err}"


@pytest.mark.parametrize("fn", FUNCTIONS, ids=str)
@fuzz
@given(data=st.data())
def test_generated_calls_return_the_declared_shape_or_refuse_cleanly(fn, data, scratch):
    args = data.draw(fn.args, label="args")
    judge(fn, args, scratch.call(getattr(tv, fn.name), args), scratch)


def _wrong_calls(fn):
    """Each parameter in turn replaced by every wrong value of its kind, then
    the wrong counts of arguments and keyword arguments."""
    for i, kind in enumerate(fn.params):
        for bad in cat.WRONG[kind]:
            yield f"arg{i}={bad!r:.40}", fn.sample[:i] + (bad,) + fn.sample[i + 1:], {}, (TypeError,)
        if kind == "L":
            for bad in cat.RAISING_SEQUENCES:
                # The binding layer lets the sequence's own error through.
                yield f"arg{i}={type(bad).__name__}", fn.sample[:i] + (bad,) + fn.sample[i + 1:], {}, (cat.Boom,)
    yield "one argument too few", fn.sample[:-1], {}, (TypeError,)
    yield "one argument too many", fn.sample + (fn.sample[-1],), {}, (TypeError,)
    yield "keyword arg0", fn.sample[1:], {"arg0": fn.sample[0]}, (TypeError,)
    yield "keyword extra", fn.sample, {"extra": 1}, (TypeError,)


@pytest.mark.parametrize("fn", FUNCTIONS, ids=str)
def test_wrong_arguments_raise_before_anything_is_printed(fn, scratch):
    f = getattr(tv, fn.name)
    good = scratch.call(f, fn.sample)
    assert good.error is None, f"the sample call fails: {good.error!r}"
    failures = []
    for what, args, kwargs, expected in _wrong_calls(fn):
        out = scratch.call(f, args, kwargs)
        if type(out.error) not in expected or out.written:
            failures.append(f"{what}: {out.error!r:.120} after writing {out.written} bytes")
    assert not failures, "\n".join(failures)


def test_every_function_is_in_the_table():
    assert sorted(f.name for f in FUNCTIONS) == sorted(n for n in vars(tv) if not n.startswith("__"))
