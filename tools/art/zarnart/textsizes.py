"""tools/art/text-sizes.txt: the smallest text drawn in each image, in the image's own pixels.

The screens' layout checks read it to tell how large an image's caption shows on screen: its
font size (what a page's CSS font-size would be) and the ink height of its shortest glyph row
(for the card faces: the rank of the index)."""

import html
import re

from .svg import measure

_VIEWBOX = re.compile(r'viewBox="0 0 ([0-9.]+) ([0-9.]+)"')
_TEXT = re.compile(r"<text\b([^>]*)>(.*?)</text>", re.S)


def _attr(attrs, name):
    m = re.search(r'\b%s="([^"]*)"' % name, attrs)
    return m.group(1) if m else None


def text_sizes(svg, width, height):
    """(font size, ink height) of the smallest text of an SVG document rendered at
    width x height, or None when it draws no text."""
    m = _VIEWBOX.search(svg)
    k = height / float(m.group(2)) if m else 1.0
    best = None
    for attrs, body in _TEXT.findall(svg):
        size = _attr(attrs, "font-size")
        text = html.unescape(re.sub(r"<[^>]*>", "", body)).strip()
        if size is None or not text:
            continue
        family = _attr(attrs, "font-family")
        weight = _attr(attrs, "font-weight") or "bold"
        stretch = _attr(attrs, "font-stretch")
        font = float(size) * k
        ink = measure(text, family, weight, stretch)[3] * float(size) / 100.0 * k
        if best is None or font < best[0]:
            best = (font, ink if best is None else min(best[1], ink))
        else:
            best = (best[0], min(best[1], ink))
    return best


def write(path, images):
    """images: (name, width, height, build) as the generator renders them."""
    lines = ["# name font-px ink-px: the smallest text of each image with text, in its own pixels\n"]
    for name, w, h, build in sorted(images, key=lambda i: i[0]):
        sizes = text_sizes(build(), w, h)
        if sizes:
            lines.append("%s %.1f %.1f\n" % (name, sizes[0], sizes[1]))
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(lines))
