"""The squares and fourth powers behind variance, stdev, kurtosis and pca.

They must be the C library's pow(d, 2.0) and pow(d, 4.0) to the last bit,
although most values are taken from the rounded product instead of a call.
Every case below is compared with pow called through ctypes.
"""
import math
import platform
import random
from fractions import Fraction

import pytest

import _tolvanex_probe as probe
from support import INF, NAN, c_pow, same

up, down = (lambda x: math.nextafter(x, INF)), (lambda x: math.nextafter(x, -INF))


def off_by(x, k):
    """How far x**k lies from its rounded value, in units of the last place."""
    exact = Fraction(x) ** k
    rounded = float(exact)
    return abs(exact - Fraction(rounded)) / Fraction(math.ulp(rounded))


def agree_with_pow(values):
    for k, fn in ((2, probe.powers.pow2), (4, probe.powers.pow4)):
        got = fn(values)
        wrong = [(x, g) for x, g in zip(values, got) if not same(g, c_pow(x, float(k)))]
        assert not wrong, f"pow(x, {k}) differs for {wrong[:5]}"


EDGES = [
    0.0, -0.0, 5e-324, -5e-324, 2.2250738585072014e-308, 1e-200, -1e-200,
    2.0**-64, down(2.0**-64), up(2.0**-64), 2.0**64, down(2.0**64), -down(2.0**64),
    2.0**-32, down(2.0**-32), 2.0**32, down(2.0**32), up(2.0**32),
    1e154, 1.3407807929942596e154, 1e200, -1e200, 1.7976931348623157e308,
    INF, -INF, NAN,
    1.0, -1.0, down(1.0), up(1.0), 2.0, 0.5, 3.0, -3.0, 0.1, math.sqrt(2.0), down(math.sqrt(2.0)),
    up(math.sqrt(2.0)), math.sqrt(0.5), 8 / 41, 33 / 41,
]


def test_edges_and_values_out_of_range():
    agree_with_pow(EDGES + [-x for x in EDGES])


@pytest.fixture(scope="module")
def near():
    """Values whose square or fourth power lies near the midpoint between two
    doubles, where pow may return the other neighbour; the product is only
    taken well inside. Among them are values where pow and the plain product
    differ, so a pow folded into a product by the compiler cannot pass."""
    rng = random.Random(20261215)
    found = {2: [], 4: []}
    while min(len(v) for v in found.values()) < 400:
        x = math.ldexp(1.0 + rng.random(), rng.randrange(-40, 40))
        for k in (2, 4):
            if off_by(x, k) > 0.40:
                found[k].append(-x if rng.random() < 0.5 else x)
    assert any(c_pow(x, 2.0) != x * x for x in found[2])
    assert any(c_pow(x, 4.0) != (x * x) * (x * x) for x in found[4])
    return found[2] + found[4]


def test_values_whose_power_lies_near_a_rounding_boundary(near):
    agree_with_pow(near)


def test_sums_take_each_power_from_pow(near):
    # One value among zeros: each sum is that value's power alone, at every
    # position of a full block and of a shorter last block.
    for i, x in enumerate(near):
        x_list = [0.0] * (256 + 44)
        x_list[(i * 37) % len(x_list)] = x
        assert same(probe.powers.sums(x_list, 0.0), [c_pow(x, 2.0), c_pow(x, 4.0), c_pow(x, 2.0)])


def test_random_values_over_the_whole_range():
    rng = random.Random(7)
    values = [math.ldexp(rng.uniform(-1.0, 1.0), rng.randrange(-1074, 1024)) for _ in range(20_000)]
    values += [math.ldexp(rng.uniform(-1.0, 1.0), rng.randrange(-70, 70)) for _ in range(100_000)]
    agree_with_pow(values)


@pytest.mark.parametrize("n", [0, 1, 2, 255, 256, 257, 600, 1000])
def test_sums_add_in_index_order(n):
    rng = random.Random(n)
    x = [rng.uniform(-5.0, 5.0) * 10.0 ** rng.randrange(-3, 4) for _ in range(n)]
    if n > 10:
        x[3], x[n - 2] = NAN, INF
    m = 0.75

    def in_order(values):
        s2 = s4 = 0.0
        for e in values:
            s2 += c_pow(e - m, 2.0)
            s4 += c_pow(e - m, 4.0)
        return [s2, s4, s2]

    assert same(probe.powers.sums(x, m), in_order(x))
    # Without the special values the sums are finite and still exact.
    y = [e for e in x if math.isfinite(e)]
    assert same(probe.powers.sums(y, m), in_order(y))


def glibc_with_stated_bound():
    name, version = platform.libc_ver()
    return name == "glibc" and tuple(int(p) for p in version.split(".")[:2]) >= (2, 29)


def test_the_product_is_taken_only_with_glibc_2_29_or_later():
    # glibc states pow's error bound from 2.29 on; elsewhere every value is a call.
    assert probe.powers.shortcut == (glibc_with_stated_bound() and not probe.powers.always_call_pow)
