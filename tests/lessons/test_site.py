"""The documentation site builds from the tree with tools/build-docs (every example
run, warnings as errors, the lessons that the lesson tests ran), every link in it
lands on a page and an anchor, and its pages open in headless Chromium with the
network off, loading everything from the build."""
import html
import re
import resource
import subprocess
import sys
import time
from pathlib import Path
from urllib.parse import unquote, urlsplit

import pytest

import browser as devtools
from function_table import NAMES

pytestmark = pytest.mark.slow

ROOT = Path(__file__).resolve().parents[2]
FUNCTIONS = sorted(p.stem for p in (ROOT / "docs" / "reference").glob("*.md"))
LESSONS = [p.stem for p in sorted((ROOT / "lessons").glob("*.ipynb"))
           + sorted((ROOT / "lessons" / "solutions").glob("*.ipynb"))]

for module in ("sphinx", "myst_nb", "pydata_sphinx_theme", "nbclient"):
    pytest.importorskip(module, reason=f"the docs extra is not installed ({module} is missing): pip install '.[docs]'")


@pytest.fixture(scope="module")
def site(rendered, tmp_path_factory):
    """The site built as a fresh clone builds it, from the lessons the lesson tests executed."""
    for name in LESSONS:
        assert rendered(name)["run"].returncode == 0, rendered(name)["run"].stderr[-3000:]
    executed = rendered(LESSONS[0])["executed"].parent
    work = tmp_path_factory.mktemp("docs-work")
    out = work / "site"
    start, before = time.monotonic(), resource.getrusage(resource.RUSAGE_CHILDREN)
    run = subprocess.run([sys.executable, str(ROOT / "tools" / "build-docs"), "--out", str(out),
                          "--work", str(work), "--executed", str(executed)],
                         capture_output=True, text=True, timeout=600)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime
    print(f"tools/build-docs: {cpu:.1f} s CPU, {time.monotonic() - start:.1f} s wall")
    assert run.returncode == 0, run.stdout[-5000:] + run.stderr[-5000:]
    assert "ran in a kernel" not in run.stdout, "the lessons the lesson tests ran were not reused"
    assert re.search(r"\d+ examples in \d+ files pass", run.stdout)
    return out


def test_every_function_has_its_page(site):
    assert FUNCTIONS == sorted(NAMES)
    for name in FUNCTIONS:
        page = (site / "reference" / f"{name}.html").read_text(encoding="utf-8")
        assert f"<h1>{name}" in page, name
    index = (site / "reference" / "index.html").read_text(encoding="utf-8")
    assert all(f'href="{name}.html"' in index for name in FUNCTIONS)


def test_every_local_link_lands_on_a_page_and_an_anchor(site):
    ids = {}
    broken = []
    for page in site.rglob("*.html"):
        text = page.read_text(encoding="utf-8")
        for href in re.findall(r'<a\b[^>]*\bhref="([^"]+)"', text):
            href = html.unescape(href)
            parts = urlsplit(href)
            if parts.scheme or href.startswith("//"):
                continue
            target = (page.parent / unquote(parts.path)).resolve() if parts.path else page
            if not target.exists():
                broken.append(f"{page.relative_to(site)}: {href}")
                continue
            if parts.fragment and target.suffix == ".html":
                if target not in ids:
                    ids[target] = set(re.findall(r'\bid="([^"]+)"', target.read_text(encoding="utf-8")))
                if parts.fragment not in ids[target]:
                    broken.append(f"{page.relative_to(site)}: {href}")
    assert not broken, broken
    median = (site / "reference" / "median.html").read_text(encoding="utf-8")
    assert 'href="../lessons/01-describing-a-class.html#the-median"' in median


# Run in the page: the formulas MathJax drew (and any it could not), the pictures, and
# the blocks wider than their box.
PROBE = """(async () => {
  if (window.MathJax && MathJax.startup) await MathJax.startup.promise;
  return {
    formulas: document.querySelectorAll("mjx-container svg").length,
    failed: document.querySelectorAll("mjx-merror, [data-mjx-error]").length,
    images: [...document.images].map(i => i.complete && i.naturalWidth > 0),
    cut: [...document.querySelectorAll("pre")].filter(p => p.scrollWidth > p.clientWidth + 1).length,
    title: document.title,
  };
})()"""


@pytest.mark.parametrize("page, formulas, images", [
    ("index.html", False, False),
    ("reference/mape.html", True, False),
    ("lessons/02-relationships.html", False, True),
])
def test_page_loads_everything_from_the_build_offline(site, page, formulas, images):
    if devtools.chromium() is None:
        pytest.skip("headless Chromium is not installed (Debian package chromium)")
    with devtools.Browser(width=1280) as browser:
        opened = browser.open(site / page)
        shown = opened.evaluate(PROBE, promise=True)
        requested = set(opened.requests.values())
        failures, errors = opened.failures, opened.errors
    # 700 px: narrower than the text of an A4 or Letter page.
    with devtools.Browser(width=700) as browser:
        printed_cut = browser.open(site / page, media="print").evaluate(PROBE, promise=True)["cut"]
    root = site.resolve().as_uri() + "/"
    elsewhere = sorted(u for u in requested if not u.startswith((root, "data:", "blob:", "about:")))
    assert not elsewhere, elsewhere
    assert not failures, failures
    assert not errors, errors
    assert (site / page).resolve().as_uri() in requested
    assert any(u.endswith(".css") or ".css?" in u for u in requested)
    assert shown["title"].endswith("tolvanex")
    assert (shown["formulas"] > 0) == formulas and shown["failed"] == 0, shown
    if formulas:
        assert any("/_static/mathjax/tex-svg.js" in u for u in requested)
    assert all(shown["images"]) and bool(shown["images"]) == images, shown
    assert printed_cut == 0, f"{printed_cut} blocks of {page} are cut off when printed"
