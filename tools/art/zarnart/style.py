"""The look shared by every image: colours, gradients, suit shapes, buttons."""

from .svg import doc, fit_text, fit_lines, LANG_FONT

# Palette: green felt, warm wood, ivory cards, gold trim.
FELT_DARK = "#0b4a2e"
FELT = "#136b42"
FELT_LIGHT = "#1f8a56"
WOOD_DARK = "#3a1d0b"
WOOD = "#6b3a17"
WOOD_LIGHT = "#9a5f2c"
GOLD_DARK = "#9a6d17"
GOLD = "#d8a73a"
GOLD_LIGHT = "#f6dc8c"
IVORY = "#fffcf3"
CREAM = "#fff3d6"
INK_BROWN = "#3b2208"
RED = "#c4162b"
BLACK = "#1c1c22"
# The four-colour deck: spades black, hearts red, diamonds blue, clubs green.
BLUE = "#1b4fb4"
GREEN = "#137a36"
PARCHMENT = "#f3e5c4"
PARCHMENT_DARK = "#e2cc9c"

# Suit shapes in a 100 x 100 box; index 0 diamonds, 1 clubs, 2 hearts, 3 spades.
SUIT_PATHS = {
    0: "M50 3 C60 20 74 36 88 50 C74 64 60 80 50 97 C40 80 26 64 12 50 C26 36 40 20 50 3 Z",
    1: ("M50 8 A19 19 0 1 1 49.9 8 Z M28 40 A19 19 0 1 1 27.9 40 Z "
        "M72 40 A19 19 0 1 1 71.9 40 Z M50 42 A12 12 0 1 1 49.9 42 Z "
        "M46 56 C46 74 40 86 30 96 L70 96 C60 86 54 74 54 56 Z"),
    2: ("M50 93 C22 70 4 52 5 31 C6 13 19 4 32 5 C41 6 47 12 50 21 "
        "C53 12 59 6 68 5 C81 4 94 13 95 31 C96 52 78 70 50 93 Z"),
    3: ("M50 4 C62 24 95 40 94 62 C93 77 80 84 68 80 C61 78 56 73 53 67 "
        "C54 79 59 88 69 96 L31 96 C41 88 46 79 47 67 C44 73 39 78 32 80 "
        "C20 84 7 77 6 62 C5 40 38 24 50 4 Z"),
}
SUIT_RED = {0: True, 1: False, 2: True, 3: False}


FOUR_COLOURS = {0: BLUE, 1: GREEN, 2: RED, 3: BLACK}


def suit_colour(suit, four=False):
    if four:
        return FOUR_COLOURS[suit]
    return RED if SUIT_RED[suit] else BLACK


def suit(s, cx, cy, size, fill=None, rotate=False, extra=""):
    """A suit shape of the given width centred on (cx, cy)."""
    k = size / 100.0
    rot = " rotate(180 50 50)" if rotate else ""
    return ('<path transform="translate(%.2f %.2f) scale(%.4f)%s" d="%s" fill="%s" %s/>'
            % (cx - 50 * k, cy - 50 * k, k, rot, SUIT_PATHS[s], fill or suit_colour(s), extra))


def lin(gid, stops, x1=0, y1=0, x2=0, y2=1):
    st = "".join('<stop offset="%s" stop-color="%s"%s/>'
                 % (o, c, (' stop-opacity="%s"' % a) if a is not None else "")
                 for o, c, a in [(s + (None,))[:3] for s in stops])
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, x1, y1, x2, y2, st))


def rad(gid, stops, cx=0.5, cy=0.5, r=0.5, units=None, fx=None, fy=None):
    st = "".join('<stop offset="%s" stop-color="%s"%s/>'
                 % (o, c, (' stop-opacity="%s"' % a) if a is not None else "")
                 for o, c, a in [(s + (None,))[:3] for s in stops])
    u = ' gradientUnits="%s"' % units if units else ""
    f = ""
    if fx is not None:
        f = ' fx="%s" fy="%s"' % (fx, fy)
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
            % (gid, cx, cy, r, f, u, st))


def blur(fid, std, dx=0, dy=0, opacity=0.5, colour="#000"):
    """Drop-shadow filter: a blurred, offset, tinted copy under the source."""
    return ('<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="%s"/>'
            '<feOffset dx="%s" dy="%s" result="b"/>'
            '<feFlood flood-color="%s" flood-opacity="%s"/>'
            '<feComposite in2="b" operator="in" result="s"/>'
            '<feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge>'
            '</filter>' % (fid, std, dx, dy, colour, opacity))


def rrect(x, y, w, h, r, attrs):
    return ('<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" ry="%.2f" %s/>'
            % (x, y, w, h, r, r, attrs))


# Button looks: body gradient (top, bottom), rim, caption fill, caption outline.
BUTTON_STYLES = {
    "gold": dict(top="#fbe39a", mid="#e3b24a", bottom="#b9821f", rim="#7a4f0e",
                 text="#3b2208", outline="#fff3c4", down_top="#d9ad4c", down_bottom="#9b6a14"),
    "wood": dict(top="#a5642e", mid="#7b4119", bottom="#53270b", rim="#e0b050",
                 text="#fff1cf", outline="#3a1a06", down_top="#6e3915", down_bottom="#421e07"),
    "green": dict(top="#4fb877", mid="#23864c", bottom="#125b31", rim="#e0b050",
                  text="#fff6dc", outline="#0b3a1f", down_top="#1f7442", down_bottom="#0d4524"),
    "red": dict(top="#e35a50", mid="#b8222a", bottom="#7d1117", rim="#f0c560",
                text="#fff3dc", outline="#4a070b", down_top="#a51e25", down_bottom="#650c11"),
}
GRAY = dict(top="#b9b3a6", mid="#9a9486", bottom="#77726a", rim="#5e5a52",
            text="#e4e0d6", outline="#6a655c")


def button_body(w, h, state, style, pid, radius=None, shadow=True):
    """Defs and body of a push-button plate w x h: 'up', 'down' or 'gray'.
    A margin at the bottom holds the drop shadow of the raised states; the
    pressed plate sits lower, in that margin, with no shadow."""
    st = GRAY if state == "gray" else BUTTON_STYLES[style]
    sh = round(h * 0.05) if shadow else 0
    bh = h - sh - 2
    r = radius if radius is not None else bh * 0.28
    rim = max(3.0, h * 0.028)
    y0 = 1.0
    if state == "down":
        y0 += sh * 0.8
        top, bottom, mid = st["down_top"], st["down_bottom"], st["down_bottom"]
    else:
        top, mid, bottom = st["top"], st["mid"], st["bottom"]
    defs = lin(pid + "g", [(0, top), (0.55, mid), (1, bottom)])
    defs += lin(pid + "r", [(0, "#fff2bf"), (0.5, st["rim"]), (1, "#5a3608")]) \
        if style in ("wood", "green", "red") and state != "gray" else \
        lin(pid + "r", [(0, st["rim"]), (1, st["rim"])])
    defs += lin(pid + "h", [(0, "#ffffff", 0.55), (1, "#ffffff", 0.0)])
    body = ""
    if state != "down" and sh:
        body += rrect(2, y0 + sh, w - 4, bh, r, 'fill="#000" fill-opacity="0.35"')
    body += rrect(1, y0, w - 2, bh, r, 'fill="url(#%sr)"' % pid)
    body += rrect(1 + rim, y0 + rim, w - 2 - 2 * rim, bh - 2 * rim, max(1, r - rim),
                  'fill="url(#%sg)"' % pid)
    if state == "up":
        body += rrect(1 + rim * 2, y0 + rim * 1.6, w - 2 - 4 * rim, bh * 0.42, max(1, r - 2 * rim),
                      'fill="url(#%sh)"' % pid)
    elif state == "down":
        body += rrect(1 + rim, y0 + rim, w - 2 - 2 * rim, bh * 0.25, max(1, r - rim),
                      'fill="#000" fill-opacity="0.18"')
    area = (1 + rim * 2, y0 + rim, w - 2 - 4 * rim, bh - 2 * rim)   # x, y, w, h for the caption
    return defs, body, area, st


def caption(text, lang, area, st, size_ratio=0.5, max_w_ratio=0.86, lines=None, dx=0):
    x, y, w, h = area
    cx = x + w / 2.0 + dx
    cy = y + h / 2.0
    stroke = max(2.0, h * 0.035)
    attrs = ('fill="%s" stroke="%s" stroke-width="%.1f" stroke-linejoin="round" '
             'paint-order="stroke"' % (st["text"], st["outline"], stroke))
    family = LANG_FONT[lang]
    if lines:
        return fit_lines(lines, family, cx, cy, w * max_w_ratio, h * 0.8, h * size_ratio,
                         attrs=attrs)
    return fit_text(text, family, cx, cy, w * max_w_ratio, h * size_ratio * 0.78,
                    h * size_ratio, attrs=attrs)


def text_button(w, h, text, lang, state, style, radius=None, size_ratio=0.5, icon=None,
                icon_w=0.0):
    """A plate with a caption; icon(x, y, size, state) draws an optional
    symbol at the left, icon_w being its share of the width."""
    pid = "b"
    defs, body, area, st = button_body(w, h, state, style, pid, radius)
    x, y, aw, ah = area
    cap_area = area
    if icon:
        iw = aw * icon_w
        isz = min(iw, ah) * 0.78
        body += icon(x + iw * 0.55, y + ah / 2.0, isz, state)
        cap_area = (x + iw * 0.9, y, aw - iw * 0.9, ah)
    body += caption(text, lang, cap_area, st, size_ratio)
    return doc(w, h, body, defs)
