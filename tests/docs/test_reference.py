"""Every function has a reference page in the fixed format; its examples pass as
doctests; every trace label its C++ source can print is quoted on it; its links
to the lessons land on a heading; and the stub's docstrings are made from it."""
import ast
import codecs
import importlib.machinery
import importlib.util
import re
import subprocess
import sys
from pathlib import Path

import pytest
import tolvanex

from function_table import NAMES, NUMBERS, TABLE

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import reference_pages  # noqa: E402

STUB = ROOT / "src" / "module" / "tolvanex.pyi"
FUNCTIONS = sorted(n for n in dir(tolvanex) if not n.startswith("_") and callable(getattr(tolvanex, n)))
SILENT = {f.name for f in TABLE if f.silent}
BARE_NUMBERS = {f.name for f in TABLE if f.prints == NUMBERS}


def load_tool(name):
    loader = importlib.machinery.SourceFileLoader(name.replace("-", "_"), str(ROOT / "tools" / name))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


def stub_functions():
    return {n.name: n for n in ast.parse(STUB.read_text(encoding="utf-8")).body if isinstance(n, ast.FunctionDef)}


def test_every_function_has_a_page_in_the_format():
    assert FUNCTIONS == sorted(NAMES)
    assert reference_pages.page_names() == FUNCTIONS
    stub = stub_functions()
    for name in FUNCTIONS:
        page = reference_pages.read(name)  # PageError names the section that is missing or out of order
        node = stub[name]
        assert page.parameters == [a.arg for a in node.args.posonlyargs], name
        assert page.returns == ast.unparse(node.returns), name
        terms = [t for t, _ in reference_pages.definitions(page.sections["Parameters"])]
        assert [re.match(r"`([^`]+)`", t)[1] for t in terms] == page.parameters, name
        assert re.search(r"^```python\n>>> import tolvanex$", page.sections["Example"], re.M), name
        says_nothing = page.sections["Trace"].startswith("Prints nothing.")
        assert says_nothing == (name in SILENT), name


@pytest.mark.parametrize("names, stub", [
    ("naivebayes", ["unused", "x", "y", "unused_words", "index"]),
    ("pca", ["xs", "ys", "unused1", "unused2"]),
    ("maxpool1D", ["values", "unused", "stride", "rule"]),
])
def test_ignored_parameters_are_named_so(names, stub):
    assert [a.arg for a in stub_functions()[names].args.posonlyargs] == stub


def test_pages_and_guides_pass_python_m_doctest():
    files = sorted(p.relative_to(ROOT) for p in (ROOT / "docs").rglob("*.md"))
    run = subprocess.run([sys.executable, "-m", "doctest", *map(str, files)], cwd=ROOT,
                         capture_output=True, text=True, timeout=120)
    assert run.returncode == 0, run.stdout[-5000:] + run.stderr[-2000:]


def test_links_land_on_a_file_and_a_lesson_heading(tmp_path):
    # The anchors are MyST's own; the docs extra brings it.
    pytest.importorskip("myst_parser", reason="the docs extra is not installed: pip install '.[docs]'")
    build = load_tool("build-docs")
    build.STAGE = tmp_path
    build.STAGED.add(tmp_path / "reference" / "index.md")  # made from groups.toml
    for path in sorted((ROOT / "docs").rglob("*.md")):
        staged = tmp_path / path.relative_to(ROOT / "docs")
        build.rewrite_links(path.read_text(encoding="utf-8"), path, staged, build.heading_anchors)
    # The README is no page of the site, but links into it.
    readme = ROOT / "README.md"
    build.rewrite_links(readme.read_text(encoding="utf-8"), readme, tmp_path / "README.md", build.heading_anchors)
    with pytest.raises(build.BuildError, match="no heading with the anchor #the-medians"):
        page = ROOT / "docs" / "reference" / "median.md"
        build.rewrite_links("[x](../../lessons/01-describing-a-class.ipynb#the-medians)", page,
                            tmp_path / "reference" / "median.md", build.heading_anchors)


# ------------------------------------------------------- the trace labels

STRING = r'"(?:\\.|[^"\\])*"'
TRACE_CALLS = ("trace", "line", "text", "result_label")


def masked(source):
    """The source with comments blanked and string contents replaced, same length, for finding structure."""
    def blank(m):
        if m[0].startswith(("//", "/*")):
            return re.sub(r"[^\n]", " ", m[0])
        return m[0][0] + "x" * (len(m[0]) - 2) + m[0][-1]
    return re.sub(rf"//[^\n]*|/\*.*?\*/|{STRING}|'(?:\\.|[^'\\])*'", blank, source, flags=re.S)


def closing(text, start, pair="()"):
    depth = 0
    for i in range(start, len(text)):
        depth += {pair[0]: 1, pair[1]: -1}.get(text[i], 0)
        if depth == 0:
            return i
    raise ValueError("unbalanced")


def split_args(source, mask, start, end):
    """The arguments between two parentheses, split at top-level commas: (original, masked) pairs."""
    args, depth, begin = [], 0, start
    for i in range(start, end):
        c = mask[i]
        depth += {"(": 1, "[": 1, "{": 1, ")": -1, "]": -1, "}": -1}.get(c, 0)
        if c == "," and depth == 0:
            args.append((source[begin:i].strip(), mask[begin:i].strip()))
            begin = i + 1
    if source[begin:end].strip():
        args.append((source[begin:end].strip(), mask[begin:end].strip()))
    return args


def literals(arg):
    """The text of an argument made of string literals only (adjacent ones joined), else None."""
    parts = re.fullmatch(rf"(?:\s*{STRING})+\s*", arg) and re.findall(STRING, arg)
    return "".join(codecs.decode(p[1:-1], "unicode_escape") for p in parts) if parts else None


class Function:
    def __init__(self, name, params, body, source, mask, constants):
        self.name, self.params, self.body, self.source, self.mask = name, params, body, source, mask
        self.constants = constants


def functions_of(path):
    source = path.read_text(encoding="utf-8")
    mask = masked(source)
    # Labels a file names once: const char* const kName = "...";
    constants = {name: literals(text) for name, text in re.findall(
        rf"(?m)^\s*(?:static\s+)?(?:constexpr\s+)?const\s+char\s*\*\s*(?:const\s+)?(\w+)\s*=\s*((?:{STRING}\s*)+);",
        source)}
    found = {}
    for m in re.finditer(r"(?m)^[ \t]*(?:[\w:<>&*]+[ \t]+)+[&*]?(\w+)\(", mask):
        if m[1] in ("if", "for", "while", "switch", "return"):
            continue
        close = closing(mask, m.end() - 1)
        after = re.match(r"\s*(?:const\s*)?(?:noexcept\s*)?\{", mask[close + 1:])
        if not after:
            continue
        open_brace = close + after.end()
        end = closing(mask, open_brace, "{}")
        params = [re.findall(r"\w+", a)[-1] for a, _ in split_args(source, mask, m.end(), close) if a]
        found[m[1]] = Function(m[1], params, (open_brace, end), source, mask, constants)
    return found


def printed_labels(function, bound, everything, seen=()):
    """Every literal piece `function` can print, given literals bound to its parameters."""
    source, mask = function.source, function.mask
    start, end = function.body
    body = mask[start:end]
    strings = {v: literals(s) for v, s in re.findall(rf"std::string\s+(\w+)\s*=\s*({STRING})",
                                                      source[start:end])}
    out = set()
    for m in re.finditer(r"\b(\w+)\s*\(", body):
        callee = m[1]
        if callee not in TRACE_CALLS and (callee not in everything or callee in seen):
            continue
        open_at = start + m.end() - 1
        args = split_args(source, mask, open_at + 1, closing(mask, open_at))
        values = []
        for arg, _ in args:
            text = literals(arg)
            if text is not None:
                values.append({text})
            elif arg in bound:
                values.append(bound[arg])
            elif arg in function.constants:
                values.append({function.constants[arg]})
            elif arg in strings:
                # A line kept as a string whose ? marks are overwritten with one byte each.
                values.append({piece for piece in strings[arg].split("?") if piece})
            else:
                values.append(set())
        if callee in TRACE_CALLS:
            out |= set().union(*values) if values else set()
        else:
            helper = everything[callee]
            out |= printed_labels(helper, dict(zip(helper.params, values)), everything, seen + (callee,))
    return out


def trace_labels():
    """Python name -> every literal its C++ source passes to trace, line, text or result_label."""
    registered = dict(re.findall(r'&tv::(\w+)>*\(m, "(\w+)"',
                                 (ROOT / "src" / "module" / "binding" / "module.cpp").read_text()))
    everything = {}
    for path in sorted((ROOT / "src").glob("*/*.[ch]pp")):
        if path.parent.name != "module":
            everything.update(functions_of(path))
    return {registered[name]: printed_labels(f, {}, everything, (name,))
            for name, f in everything.items() if name in registered}


def quoted(page_text):
    """Every double-quoted text inside a code span of the page."""
    spans = re.findall(r"(`+)(.+?)\1", page_text, re.S)
    return {q for _, span in spans for q in re.findall(r'"((?:[^"\\]|\\.)*)"', span.replace("\n", " "))}


def test_every_trace_label_is_quoted_on_its_page():
    labels = trace_labels()
    assert sorted(labels) == FUNCTIONS
    # A function that prints bare numbers only has no label to find.
    assert sorted(n for n, found in labels.items() if found) == sorted(set(FUNCTIONS) - SILENT - BARE_NUMBERS)
    assert {"Cluster 1 values: ", "Matched Characters are: ", " and ", "Mean of X: "} <= \
        labels["kmeans"] | labels["hamming"] | labels["rmspropslope"]
    missing = {}
    for name, wanted in labels.items():
        trace = reference_pages.read(name).sections["Trace"]
        absent = sorted(label for label in wanted if label not in quoted(trace))
        if absent:
            missing[name] = absent
    assert not missing, f"labels not quoted, as `\"label\"`, in the Trace section: {missing}"


# ----------------------------------------------------------------- stubs

def test_stub_docstrings_are_made_from_the_pages():
    stub = stub_functions()
    stale = [name for name in FUNCTIONS
             if ast.get_docstring(stub[name]) != reference_pages.docstring(reference_pages.read(name)).rstrip("\n")]
    assert not stale, f"run tools/build-stubs: the stub's docstrings of {stale} are not their pages'"


def test_docstring_layout():
    text = reference_pages.docstring(reference_pages.read("mape"))
    summary, rest = text.split("\n\n", 1)
    assert "\n" not in summary and summary.endswith(".")
    headings = re.findall(r"^(\w[\w ]*)\n(-+)$", rest, re.M)
    assert all(len(h) == len(u) for h, u in headings)
    assert [h for h, _ in headings] == ["Parameters", "Returns", "Raises", "Notes", "Examples"]
    assert "actual : list of float\n    " in text
    assert "$" not in text and "](" not in text      # no TeX, no Markdown links
    assert "The difference between actual and predicted values: " in text


@pytest.mark.parametrize("tex, text", [
    (r"\frac{1}{n}\sum_{i=0}^{n-1} e_i", "1/n Σᵢ₌₀ⁿ⁻¹ eᵢ"),
    (r"\sqrt{\sum_i (x_i - m_x)^2}", "√(Σᵢ (xᵢ - mₓ)²)"),
    (r"\frac{2}{e^{(-v_i) + (-v_i)} + 1} - 1", "2/(e^((-vᵢ) + (-vᵢ)) + 1) - 1"),
    (r"\left\lfloor \max_i v_i \right\rfloor", "⌊ maxᵢ vᵢ ⌋"),
    (r"\operatorname{trunc}(v_0)", "trunc(v₀)"),
    (r"S \mathrel{+}= x \bmod s", "S += x mod s"),
    (r"f = \begin{cases} a & x > 0 \\ b & \text{otherwise} \end{cases}", "f =\n  a, if x > 0\n  b, otherwise"),
])
def test_formulas_become_plain_text(tex, text):
    assert reference_pages.tex_to_text(tex) == text
