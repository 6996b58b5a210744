"""Sphinx settings of the tolvanex site.

Build it with tools/build-docs, not sphinx-build on this folder: the tool
stages these sources with the lessons beside them (executed), the function
index made from reference/groups.toml and the bundled MathJax, and runs the
examples first.
"""
project = "tolvanex"
author = "the tolvanex authors"
copyright = "the tolvanex authors"

extensions = ["myst_nb"]

# The sources read as plain Markdown on a code host too: definition lists,
# dollar math and heading anchors are the only extensions the pages use.
myst_enable_extensions = ["deflist", "dollarmath"]
myst_heading_anchors = 3
myst_heading_slug_func = "github"
myst_dmath_double_inline = True

# The lessons arrive executed (tools/build-docs runs them in a kernel, or
# takes the notebooks the lesson tests ran); nothing runs here.
nb_execution_mode = "off"
nb_merge_streams = True

exclude_patterns = ["_build"]

html_theme = "pydata_sphinx_theme"
html_title = "tolvanex"
html_static_path = ["_static"]
html_css_files = ["tolvanex.css"]
html_copy_source = False
html_show_sourcelink = False
html_last_updated_fmt = None
html_theme_options = {
    "navbar_end": ["theme-switcher"],
    "footer_start": ["copyright"],
    "footer_end": [],
    "secondary_sidebar_items": ["page-toc"],
    "show_toc_level": 2,
    "navigation_with_keys": False,
    "header_links_before_dropdown": 4,
}
html_sidebars = {"index": []}
# The theme reads the colour mode from here on a first visit.
html_context = {"default_mode": "auto"}

# MathJax from the build, never a CDN: the SVG output carries its glyphs in
# the script, so there are no font files to fetch and formulas print as drawn.
# No menu: its speech and explorer options would load components from a CDN.
mathjax_path = "mathjax/tex-svg.js"
mathjax3_config = {
    "options": {"enableMenu": False},
    "svg": {"fontCache": "global"},
}


def setup(app):
    from docutils import nodes

    def trim_code_blocks(app, doctree):
        # A doctest example ends with a blank line so that its expected output
        # ends there; the box on the page need not show it.
        for block in doctree.findall(nodes.literal_block):
            text = block.astext()
            if text != text.rstrip("\n") and len(block.children) == 1:
                block[0] = nodes.Text(text.rstrip("\n"))
                block.rawsource = text.rstrip("\n")  # still highlighted, as a plain block

    app.connect("doctree-read", trim_code_blocks)
    return {"parallel_read_safe": True}
