"""Every lesson and its solutions run in a real Jupyter kernel, show each trace in the
cell that made it, draw their pictures, and render to pages that headless Chromium
can show."""
import ast
import html
import json
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

import browser as devtools
from function_table import TABLE

pytestmark = pytest.mark.slow

ROOT = Path(__file__).resolve().parents[2]
LESSONS = ROOT / "lessons"
NOTEBOOKS = sorted(LESSONS.glob("*.ipynb")) + sorted((LESSONS / "solutions").glob("*.ipynb"))
PATHS = {p.stem: p for p in NOTEBOOKS}
IDS = list(PATHS)
# CPU seconds to start a kernel, run one notebook and render its page, whatever
# the machine's load (5 to 8 s each when measured; the wall-clock limit of the
# render below only catches a hang).
CPU_SECONDS_PER_NOTEBOOK = 20

# The functions that print nothing; every other module function writes a trace.
SILENT = {f.name for f in TABLE if f.silent}

for module in ("nbclient", "nbformat", "nbconvert", "matplotlib", "ipykernel"):
    pytest.importorskip(module, reason=f"the lessons extra is not installed ({module} is missing): "
                                       "pip install '.[lessons]'")

import nbformat  # noqa: E402
import tolvanex  # noqa: E402

PRINTING = {
    name for name in dir(tolvanex)
    if not name.startswith("_") and callable(getattr(tolvanex, name)) and name not in SILENT
}


def executed(rendered, name):
    run = rendered(name)["run"]
    assert run.returncode == 0, f"{name} failed:\n{run.stderr[-5000:]}"
    return nbformat.read(rendered(name)["executed"], as_version=4)


def code_cells(nb):
    return [cell for cell in nb.cells if cell.cell_type == "code"]


def stdout_text(cell):
    return "".join(o.text for o in cell.outputs if o.output_type == "stream" and o.name == "stdout")


def calls_printing_function(source):
    for node in ast.walk(ast.parse(source)):
        if (isinstance(node, ast.Call) and isinstance(node.func, ast.Attribute)
                and isinstance(node.func.value, ast.Name) and node.func.value.id == "tv"
                and node.func.attr in PRINTING):
            return True
    return False


@pytest.mark.parametrize("name", IDS)
def test_runs_without_error_in_time(rendered, name):
    nb = executed(rendered, name)
    assert all(cell.execution_count is not None for cell in code_cells(nb))
    errors = [o for cell in code_cells(nb) for o in cell.outputs if o.output_type == "error"]
    assert not errors
    render = rendered(name)
    print(f"{name}: {render['cpu']:.1f} s CPU, {render['seconds']:.1f} s wall")
    assert render["cpu"] < CPU_SECONDS_PER_NOTEBOOK, (
        f"{name} took {render['cpu']:.1f} s CPU ({render['seconds']:.1f} s wall) to run and render")
    assert "without encryption" not in render["run"].stderr, render["run"].stderr


@pytest.mark.parametrize("name", IDS)
def test_every_plotting_cell_draws(rendered, name):
    nb = executed(rendered, name)
    plotting = [cell for cell in code_cells(nb) if "plt.show()" in cell.source]
    if PATHS[name].parent == LESSONS:
        assert plotting, f"{name} draws nothing"
    for cell in plotting:
        images = [o for o in cell.outputs
                  if o.output_type == "display_data" and "image/png" in o.get("data", {})]
        assert images, f"no image from:\n{cell.source}"


MARK = "\x1e{}\x1e"


def script_output(nb, folder):
    """Run the notebook's code as a plain script writing to a pipe; return each cell's stdout."""
    cells = code_cells(nb)
    script = "\n".join(
        f"print({MARK.format(i)!r}, end='')\n{cell.source}" for i, cell in enumerate(cells)
    )
    env = dict(os.environ, MPLBACKEND="Agg")
    env.pop("PYTHONUNBUFFERED", None)
    run = subprocess.run([sys.executable, "-c", script], cwd=folder, env=env,
                         capture_output=True, timeout=120)
    assert run.returncode == 0, run.stderr.decode(errors="replace")[-3000:]
    pieces = re.split("\x1e(\\d+)\x1e", run.stdout.decode())
    assert pieces[0] == ""
    return {int(i): text for i, text in zip(pieces[1::2], pieces[2::2])}


@pytest.mark.parametrize("name", IDS)
def test_trace_shows_in_its_own_cell(rendered, name):
    nb = executed(rendered, name)
    expected = script_output(nb, PATHS[name].parent)
    traced = 0
    for i, cell in enumerate(code_cells(nb)):
        shown = stdout_text(cell)
        assert shown == expected[i], f"cell {i} of {name}:\n{cell.source}"
        if calls_printing_function(cell.source):
            assert shown, f"no trace shown by:\n{cell.source}"
            traced += 1
    assert traced, f"{name} calls no printing function"


def chromium():
    for command in ("chromium", "chromium-browser"):
        if shutil.which(command):
            return command
    pytest.skip("headless Chromium is not installed (Debian package chromium)")


def browse(browser, page, tmp_path, *args):
    command = [browser, "--headless", "--no-sandbox", "--disable-gpu",
               "--disable-dev-shm-usage", "--hide-scrollbars",
               f"--user-data-dir={tmp_path / 'profile'}", *args, page.as_uri()]
    return subprocess.run(command, capture_output=True, text=True, timeout=120)


@pytest.mark.parametrize("name", IDS)
def test_page_shows_title_and_pictures(rendered, name, tmp_path):
    browser = chromium()
    nb = executed(rendered, name)
    page = rendered(name)["page"]
    shot = page.with_suffix(".png")
    browse(browser, page, tmp_path, "--window-size=1100,1400", f"--screenshot={shot}")
    assert shot.exists() and shot.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n", f"no screenshot of {page}"
    dom = browse(browser, page, tmp_path, "--dump-dom").stdout
    title = nb.metadata["title"]
    assert re.search(r"<title>(.*?)</title>", dom).group(1) == html.escape(title, quote=False)
    assert f">{html.escape(title, quote=False)}<" in dom  # the heading, not only the tab
    drawn = sum("image/png" in o.get("data", {}) for cell in code_cells(nb) for o in cell.outputs)
    assert len(re.findall(r'<img[^>]+src="data:image/png;base64,', dom)) == drawn
    assert drawn >= 1 or PATHS[name].parent != LESSONS
    # Self-contained: nothing is fetched from elsewhere.
    assert not re.findall(r'<(?:script|link|img)[^>]+(?:src|href)="(?:https?:)?//', dom)


# Run in the page: how every output block lays out its text.
LAYOUT_PROBE = """<script>
window.addEventListener("load", () => {
  const report = [...document.querySelectorAll(".jp-OutputArea-output pre")].map(pre => {
    const style = getComputedStyle(pre);
    return [style.whiteSpace, style.overflowX, pre.scrollWidth > pre.clientWidth].join(" ");
  });
  const out = document.createElement("div");
  out.id = "layout-probe";
  out.textContent = JSON.stringify(report);
  document.body.appendChild(out);
});
</script>"""


@pytest.mark.parametrize("name", ["05-time-series-and-text"])
def test_long_output_lines_scroll_rather_than_wrap(rendered, name, tmp_path):
    browser = chromium()
    executed(rendered, name)
    page = tmp_path / "probed.html"
    page.write_text(rendered(name)["page"].read_text(encoding="utf-8").replace(
        "</body>", LAYOUT_PROBE + "</body>"), encoding="utf-8")
    dom = browse(browser, page, tmp_path, "--window-size=700,1000", "--dump-dom").stdout
    report = json.loads(html.unescape(re.search(r'<div id="layout-probe">(.*?)</div>', dom).group(1)))
    assert report and all(r.startswith("pre auto ") for r in report), report
    # The 20 rounded averages make a line wider than the page: it scrolls.
    assert any(r.endswith(" true") for r in report), report


# Run in the page: the code and output blocks wider than their box, which paper cuts off.
CUT_OFF = "[...document.querySelectorAll('pre')].filter(p => p.scrollWidth > p.clientWidth + 1).length"


def test_printed_pages_wrap_every_block(rendered):
    if devtools.chromium() is None:
        pytest.skip("headless Chromium is not installed (Debian package chromium)")
    pages = {name: rendered(name)["page"] for name in IDS}
    cut = {}
    # 700 px: narrower than the text of an A4 or Letter page.
    with devtools.Browser(width=700) as browser:
        for name, page in pages.items():
            opened = browser.open(page, media="print")
            cut[name] = opened.evaluate(CUT_OFF)
            assert opened.evaluate("document.querySelectorAll('pre').length") > 0
            opened.close()
    assert not any(cut.values()), cut
