"""SVG building blocks, text measurement and rendering to optimised PNG."""

import os
import re
import shutil
import subprocess
import tempfile
import threading

RSVG = "rsvg-convert"
MAGICK = "/usr/bin/convert"   # ImageMagick itself, by its full path
PNGQUANT = "pngquant"

# Font families, resolved by fontconfig when librsvg lays out the text.
FONT_LATIN = "Noto Sans CJK SC"        # Latin captions (the Latin part of Noto Sans CJK)
FONT_TC = "Noto Sans CJK TC"           # traditional Chinese captions
FONT_SC = "Noto Sans CJK SC"           # simplified Chinese captions
FONT_SERIF = "DejaVu Serif"            # card indices and digit sets (condensed bold)

LANG_FONT = {0: FONT_LATIN, 1: FONT_TC, 2: FONT_SC}

_tmp = tempfile.mkdtemp(prefix="zarnart-")
_lock = threading.Lock()
_measure_cache = {}
_counter = [0]


def cleanup():
    shutil.rmtree(_tmp, ignore_errors=True)


def _tmpname(suffix):
    with _lock:
        _counter[0] += 1
        n = _counter[0]
    return os.path.join(_tmp, "f%06d%s" % (n, suffix))


def esc(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;")
            .replace(">", "&gt;").replace('"', "&quot;"))


def doc(w, h, body, defs=""):
    """An SVG document drawn in a w x h coordinate box (the rendered size may differ)."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" '
            'xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs>%s</defs>%s</svg>' % (w, h, w, h, defs, body))


def font_attrs(family, weight="bold", stretch=None):
    a = 'font-family="%s" font-weight="%s"' % (family, weight)
    if stretch:
        a += ' font-stretch="%s"' % stretch
    return a


def measure(text, family, weight="bold", stretch=None):
    """Ink box (dx, dy, w, h) of text at font size 100, relative to its
    start point on the base line (dy is negative above the base line)."""
    key = (text, family, weight, stretch)
    with _lock:
        if key in _measure_cache:
            return _measure_cache[key]
    pad = 60
    width = int(100 * 1.3 * max(1, len(text))) + 2 * pad
    height = 260
    base = 170
    svg = doc(width, height,
              '<text x="%d" y="%d" font-size="100" %s fill="#000">%s</text>'
              % (pad, base, font_attrs(family, weight, stretch), esc(text)))
    src = _tmpname(".svg")
    png = _tmpname(".png")
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg)
    subprocess.run([RSVG, src, "-o", png], check=True)
    out = subprocess.run([MAGICK, png, "-alpha", "extract", "-format", "%@", "info:"],
                         check=True, capture_output=True, text=True).stdout
    m = re.match(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", out.strip())
    if not m:
        raise RuntimeError("cannot measure %r: %r" % (text, out))
    w, h, x, y = (int(v) for v in m.groups())
    res = (x - pad, y - base, w, h)
    with _lock:
        _measure_cache[key] = res
    return res


def fit_text(text, family, cx, cy, max_w, max_h, size, weight="bold", stretch=None,
             squeeze=1.0, attrs="", left=None):
    """A <text> element whose ink box is centred on (cx, cy), at most size
    (font size), shrunk to fit max_w x max_h. squeeze < 1 allows narrowing the
    glyphs horizontally down to that ratio before the size is reduced."""
    dx, dy, w, h = measure(text, family, weight, stretch)
    s = size / 100.0
    sx = 1.0
    if w * s > max_w:
        sx = max(squeeze, max_w / (w * s))
    if w * s * sx > max_w:
        s = max_w / (w * sx)
    if h * s > max_h:
        s = max_h / h
    # ink centre relative to the start point, at this size
    icx = (dx + w / 2.0) * s * sx
    icy = (dy + h / 2.0) * s
    x = cx - icx
    if left is not None:      # ink box starts at x = left instead of being centred
        x = left - dx * s * sx
    y = cy - icy
    fa = font_attrs(family, weight, stretch)
    if sx != 1.0:
        return ('<text transform="translate(%.2f %.2f) scale(%.4f 1)" x="0" y="0" '
                'font-size="%.2f" %s %s>%s</text>' % (x, y, sx, s * 100, fa, attrs, esc(text)))
    return ('<text x="%.2f" y="%.2f" font-size="%.2f" %s %s>%s</text>'
            % (x, y, s * 100, fa, attrs, esc(text)))


def text_on_baseline(text, family, cx, baseline, size, weight="bold", stretch=None,
                     attrs=""):
    """Text at a given size and base line, its ink centred on x = cx."""
    dx, dy, w, h = measure(text, family, weight, stretch)
    s = size / 100.0
    x = cx - (dx + w / 2.0) * s
    return ('<text x="%.2f" y="%.2f" font-size="%.2f" %s %s>%s</text>'
            % (x, baseline, size, font_attrs(family, weight, stretch), attrs, esc(text)))


def fit_lines(lines, family, cx, cy, max_w, max_h, size, line_gap=1.35, **kw):
    """Several centred lines of one size, the block centred on (cx, cy)."""
    n = len(lines)
    # a common size: the smallest that lets every line fit its share
    s = size
    for ln in lines:
        dx, dy, w, h = measure(ln, family, kw.get("weight", "bold"), kw.get("stretch"))
        s = min(s, 100.0 * max_w / w)
    s = min(s, max_h / (line_gap * (n - 1) + 1.0) / 1.05)
    step = s * line_gap
    out = []
    for i, ln in enumerate(lines):
        y = cy + (i - (n - 1) / 2.0) * step
        out.append(fit_text(ln, family, cx, y, max_w, s * 1.2, s, **kw))
    return "".join(out)


def render(svg, path, w, h, quantize=True, colors=256):
    """Render SVG to PNG at w x h; palette-optimise unless told not to."""
    src = _tmpname(".svg")
    raw = _tmpname(".png")
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg)
    subprocess.run([RSVG, "-w", str(w), "-h", str(h), src, "-o", raw], check=True)
    if quantize:
        q = _tmpname(".png")
        r = subprocess.run([PNGQUANT, "--speed", "1", "--strip", "--force",
                            "--output", q, str(colors), raw])
        if r.returncode == 0:
            raw = q
    # strip text chunks and times so that the output is byte-for-byte repeatable
    tmp_out = path + ".tmp.png"
    subprocess.run([MAGICK, raw, "-strip", "-define", "png:exclude-chunks=date,time",
                    tmp_out] if not quantize else ["cp", raw, tmp_out], check=True)
    os.replace(tmp_out, path)
