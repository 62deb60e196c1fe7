"""Symbols drawn on buttons, each in a 100 x 100 box scaled to size."""

from .svg import doc
from . import style as S


def _g(cx, cy, size, inner):
    k = size / 100.0
    return '<g transform="translate(%.2f %.2f) scale(%.4f)">%s</g>' % (
        cx - 50 * k, cy - 50 * k, k, inner)


def gear(cx, cy, size, c):
    import math
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = (i / (teeth * 4.0)) * 2 * math.pi
        r = 46 if (i % 4) in (1, 2) else 35
        pts.append("%.2f %.2f" % (50 + r * math.cos(a), 50 + r * math.sin(a)))
    inner = '<path d="M%s Z M50 32 A18 18 0 1 0 50.01 32 Z" fill="%s" fill-rule="evenodd"/>' % (
        " L".join(pts), c)
    return _g(cx, cy, size, inner)


def speaker(cx, cy, size, c, on=True):
    inner = '<path d="M10 38 L28 38 L52 16 L52 84 L28 62 L10 62 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (c, c)
    if on:
        inner += ('<path d="M62 36 Q72 50 62 64" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
                  '<path d="M71 24 Q89 50 71 76" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
                  % (c, c))
    else:
        inner += ('<path d="M64 36 L90 64 M90 36 L64 64" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
                  % "#e04040")
    return _g(cx, cy, size, inner)


def exit_door(cx, cy, size, c):
    inner = ('<path d="M58 34 L58 10 L14 10 L14 90 L58 90 L58 66" fill="none" stroke="%s" '
             'stroke-width="8" stroke-linejoin="round" stroke-linecap="round"/>'
             '<path d="M36 50 L88 50 M72 32 L90 50 L72 68" fill="none" stroke="%s" '
             'stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>' % (c, c))
    return _g(cx, cy, size, inner)


def trophy(cx, cy, size, c):
    inner = ('<path d="M28 10 L72 10 L72 40 C72 56 62 64 50 64 C38 64 28 56 28 40 Z" fill="%s"/>'
             '<path d="M28 18 L14 18 C12 34 20 44 30 46 M72 18 L86 18 C88 34 80 44 70 46" '
             'fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
             '<rect x="45" y="62" width="10" height="16" fill="%s"/>'
             '<rect x="30" y="78" width="40" height="12" rx="3" fill="%s"/>' % (c, c, c, c))
    return _g(cx, cy, size, inner)


def back_arrow(cx, cy, size, c):
    inner = ('<path d="M40 22 L14 48 L40 74" fill="none" stroke="%s" stroke-width="11" '
             'stroke-linecap="round" stroke-linejoin="round"/>'
             '<path d="M16 48 L62 48 C78 48 88 58 88 72 C88 80 86 84 84 88" fill="none" stroke="%s" '
             'stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>' % (c, c))
    return _g(cx, cy, size, inner)


def question(cx, cy, size, c):
    inner = ('<circle cx="50" cy="50" r="44" fill="none" stroke="%s" stroke-width="7"/>'
             '<path d="M35 38 C35 24 46 19 52 19 C62 19 68 27 68 35 C68 47 52 49 52 60 L52 63" '
             'fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/>'
             '<circle cx="52" cy="77" r="6" fill="%s"/>' % (c, c, c))
    return _g(cx, cy, size, inner)


def card_fan(cx, cy, size, c):
    card = '<rect x="34" y="14" width="36" height="52" rx="5" fill="%s" stroke="%s" stroke-width="3"/>'
    inner = ""
    for ang, fill in ((-24, "#fffdf4"), (0, "#fffdf4"), (24, "#fffdf4")):
        inner += '<g transform="rotate(%d 50 88)">%s%s</g>' % (
            ang, card % (fill, c),
            S.suit({-24: 3, 0: 2, 24: 1}[ang], 52, 40, 22))
    return _g(cx, cy, size, inner)


def chip_stack(cx, cy, size, c):
    inner = ""
    for i, y in enumerate((76, 62, 48)):
        inner += ('<ellipse cx="50" cy="%d" rx="36" ry="12" fill="%s" stroke="%s" stroke-width="3"/>'
                  % (y + 6, "#7a1016", c))
        inner += ('<ellipse cx="50" cy="%d" rx="36" ry="12" fill="%s" stroke="%s" stroke-width="3"/>'
                  % (y, "#c4222d", c))
    inner += '<ellipse cx="50" cy="48" rx="16" ry="5" fill="none" stroke="%s" stroke-width="3"/>' % c
    return _g(cx, cy, size, inner)


def resume(cx, cy, size, c):
    """A card with a play mark: the deal goes on."""
    inner = ('<g transform="rotate(-10 50 50)"><rect x="24" y="10" width="52" height="76" rx="7" fill="#fffdf4" '
             'stroke="%s" stroke-width="4"/></g>'
             '<path d="M40 30 L70 50 L40 70 Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
             % (c, "#b0242c", "#b0242c"))
    return _g(cx, cy, size, inner)


def round_button(size, icon, state, style="wood"):
    """A round plate with a symbol: up, down (pressed) or gray."""
    st = S.GRAY if state == "gray" else S.BUTTON_STYLES[style]
    r = size / 2.0 - 2
    sh = size * 0.04
    c = size / 2.0
    cy = c - sh / 2 + (sh * 0.8 if state == "down" else 0)
    top, bottom = (st["down_top"], st["down_bottom"]) if state == "down" else (st["top"], st["bottom"])
    defs = S.rad("rb", [(0, top), (1, bottom)], cx=0.5, cy=0.35, r=0.7)
    defs += S.lin("rr", [(0, "#fff2bf"), (0.5, S.GOLD), (1, "#6a4208")])
    body = ""
    if state != "down":
        body += '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#000" fill-opacity="0.35"/>' % (c, cy + sh, r - sh / 2)
    body += '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#rr)"/>' % (c, cy, r - sh / 2)
    body += '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#rb)"/>' % (c, cy, r - sh / 2 - size * 0.05)
    colour = S.GOLD_LIGHT if state != "gray" else "#d9d3c6"
    if state == "down":
        colour = S.GOLD
    body += icon(c, cy, size * 0.5, colour)
    return doc(int(size), int(size), body, defs)
