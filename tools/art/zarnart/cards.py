"""Card faces "<suit>_<value>.png", the four-colour faces "four_<suit>_<value>.png" and the card
back "poker_back.png"."""

from .svg import doc, fit_text, FONT_SERIF
from . import style as S

FACE_W, FACE_H = 252, 360          # aspect 0.7, as the back
BACK_W, BACK_H = 756, 1080

SUIT_NAMES = ["fangpian", "meihua", "hongtao", "heitao"]
VALUE_NAMES = ["3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "1", "2"]
RANK_TEXT = ["3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"]

# The index column: a card in a hand or on the desk shows only its left part
# (at least a third of its width), so rank and suit stay inside x < 80.
IDX_CX = 39
IDX_RANK_CY = 56
IDX_RANK_H = 66
IDX_RANK_W = 66
IDX_SUIT_CY = 118
IDX_SUIT_W = 46

# Pip grid between the two index columns.
PIP_X = {"L": 102, "C": 126, "R": 150}
PIP_TOP, PIP_BOTTOM = 70, 290
PIP_W = 41

LAYOUTS = {
    "2": [("C", 0), ("C", 1)],
    "3": [("C", 0), ("C", 0.5), ("C", 1)],
    "4": [("L", 0), ("R", 0), ("L", 1), ("R", 1)],
    "5": [("L", 0), ("R", 0), ("C", 0.5), ("L", 1), ("R", 1)],
    "6": [("L", 0), ("R", 0), ("L", 0.5), ("R", 0.5), ("L", 1), ("R", 1)],
    "7": [("L", 0), ("R", 0), ("C", 0.25), ("L", 0.5), ("R", 0.5), ("L", 1), ("R", 1)],
    "8": [("L", 0), ("R", 0), ("C", 0.25), ("L", 0.5), ("R", 0.5), ("C", 0.75),
          ("L", 1), ("R", 1)],
    "9": [("L", 0), ("R", 0), ("L", 1 / 3.0), ("R", 1 / 3.0), ("C", 0.5),
          ("L", 2 / 3.0), ("R", 2 / 3.0), ("L", 1), ("R", 1)],
    "10": [("L", 0), ("R", 0), ("C", 1 / 6.0), ("L", 1 / 3.0), ("R", 1 / 3.0),
           ("L", 2 / 3.0), ("R", 2 / 3.0), ("C", 5 / 6.0), ("L", 1), ("R", 1)],
}


def _index(rank, suit, colour):
    t = fit_text(rank, FONT_SERIF, IDX_CX, IDX_RANK_CY, IDX_RANK_W, IDX_RANK_H, 96,
                 stretch="condensed", squeeze=0.78, attrs='fill="%s"' % colour)
    return t + S.suit(suit, IDX_CX, IDX_SUIT_CY, IDX_SUIT_W, fill=colour)


def _court(rank, suit, colour):
    """J, Q and K: a gold-framed panel with a crown, the letter and the suit."""
    x0, x1, y0, y1 = 80, 172, 28, 332
    body = S.rrect(x0, y0, x1 - x0, y1 - y0, 10,
                   'fill="url(#court)" stroke="%s" stroke-width="3"' % S.GOLD_DARK)
    body += S.rrect(x0 + 6, y0 + 6, x1 - x0 - 12, y1 - y0 - 12, 6,
                    'fill="none" stroke="%s" stroke-width="1.5"' % S.GOLD)
    cx = (x0 + x1) / 2.0
    # crown (K), tiara (Q) or plume (J)
    if rank == "K":
        crown = ("M%.1f 92 L%.1f 60 L%.1f 78 L%.1f 52 L%.1f 78 L%.1f 60 L%.1f 92 Z"
                 % (cx - 32, cx - 34, cx - 16, cx, cx + 16, cx + 34, cx + 32))
        body += '<path d="%s" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (
            crown, S.GOLD, S.GOLD_DARK)
        for px in (-34, 0, 34):
            body += '<circle cx="%.1f" cy="%d" r="5" fill="%s"/>' % (cx + px, 56 if px else 48, colour)
    elif rank == "Q":
        tiara = ("M%.1f 90 Q%.1f 58 %.1f 62 Q%.1f 48 %.1f 62 Q%.1f 58 %.1f 90 Z"
                 % (cx - 32, cx - 30, cx - 14, cx, cx + 14, cx + 30, cx + 32))
        body += '<path d="%s" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (
            tiara, S.GOLD, S.GOLD_DARK)
        body += '<circle cx="%.1f" cy="52" r="7" fill="%s"/>' % (cx, colour)
    else:
        plume = ("M%.1f 92 C%.1f 70 %.1f 56 %.1f 46 C%.1f 60 %.1f 72 %.1f 92 Z"
                 % (cx - 22, cx - 20, cx - 4, cx + 18, cx + 8, cx + 10, cx + 22))
        body += '<path d="%s" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (
            plume, S.GOLD, S.GOLD_DARK)
        body += S.rrect(cx - 26, 86, 52, 10, 4, 'fill="%s"' % S.GOLD_DARK)
    body += fit_text(rank, FONT_SERIF, cx, 178, 74, 112, 150, stretch="condensed",
                     attrs='fill="%s" stroke="%s" stroke-width="2" paint-order="stroke"'
                     % (colour, S.GOLD_DARK))
    body += S.suit(suit, cx, 268, 54, fill=colour)
    body += S.suit(suit, cx - 26, 306, 18, fill=colour)
    body += S.suit(suit, cx + 26, 306, 18, fill=colour)
    return body


def face_svg(suit, vi, four=False):
    """A face in the two-colour deck, or with `four` in the four-colour one (only the colours
    of the suit's ink differ)."""
    rank = RANK_TEXT[vi]
    colour = S.suit_colour(suit, four)
    defs = S.lin("paper", [(0, "#ffffff"), (1, "#f7f1e3")])
    defs += S.lin("court", [(0, "#fff6dc"), (1, "#f3e1b0")])
    body = S.rrect(1, 1, FACE_W - 2, FACE_H - 2, 17,
                   'fill="url(#paper)" stroke="#b7ae9b" stroke-width="2"')
    idx = _index(rank, suit, colour)
    body += idx
    body += '<g transform="rotate(180 %d %d)">%s</g>' % (FACE_W // 2, FACE_H // 2, idx)
    if rank in LAYOUTS:
        for col, t in LAYOUTS[rank]:
            y = PIP_TOP + (PIP_BOTTOM - PIP_TOP) * t
            body += S.suit(suit, PIP_X[col], y, PIP_W, fill=colour, rotate=t > 0.5)
    elif rank == "A":
        cx, cy = FACE_W / 2.0, FACE_H / 2.0
        if suit == 3:
            body += '<circle cx="%.1f" cy="%.1f" r="50" fill="none" stroke="%s" stroke-width="4"/>' % (
                cx, cy, S.GOLD)
            body += '<circle cx="%.1f" cy="%.1f" r="43" fill="none" stroke="%s" stroke-width="1.5"/>' % (
                cx, cy, S.GOLD_DARK)
            body += S.suit(suit, cx, cy, 66, fill=colour)
        else:
            body += S.suit(suit, cx, cy, 84, fill=colour)
    else:
        body += _court(rank, suit, colour)
    return doc(FACE_W, FACE_H, body, defs)


def back_svg():
    w, h = BACK_W, BACK_H
    r = 52
    m = 34                           # white margin
    defs = S.lin("bk", [(0, "#9c1f2c"), (0.5, "#7d1421"), (1, "#5e0c17")])
    defs += ('<pattern id="lat" patternUnits="userSpaceOnUse" width="56" height="56">'
             '<path d="M28 0 L56 28 L28 56 L0 28 Z" fill="none" stroke="%s" '
             'stroke-width="3" stroke-opacity="0.55"/>'
             '<circle cx="28" cy="28" r="5" fill="%s" fill-opacity="0.6"/>'
             '<circle cx="0" cy="0" r="3" fill="%s" fill-opacity="0.5"/>'
             '<circle cx="56" cy="56" r="3" fill="%s" fill-opacity="0.5"/>'
             '<circle cx="56" cy="0" r="3" fill="%s" fill-opacity="0.5"/>'
             '<circle cx="0" cy="56" r="3" fill="%s" fill-opacity="0.5"/>'
             '</pattern>' % ((S.GOLD,) * 6))
    defs += S.rad("med", [(0, "#4a0a12"), (0.8, "#3a070e"), (1, "#2a0409")])
    body = S.rrect(2, 2, w - 4, h - 4, r, 'fill="%s" stroke="#b7ae9b" stroke-width="5"' % S.IVORY)
    ix, iy, iw, ih = m, m, w - 2 * m, h - 2 * m
    body += S.rrect(ix, iy, iw, ih, r - m / 2, 'fill="url(#bk)"')
    body += S.rrect(ix, iy, iw, ih, r - m / 2, 'fill="url(#lat)"')
    body += S.rrect(ix + 22, iy + 22, iw - 44, ih - 44, r - m / 2 - 10,
                    'fill="none" stroke="%s" stroke-width="8"' % S.GOLD)
    body += S.rrect(ix + 38, iy + 38, iw - 76, ih - 76, r - m / 2 - 18,
                    'fill="none" stroke="%s" stroke-width="3"' % S.GOLD_LIGHT)
    # corner suits
    for k, (cx, cy) in enumerate([(ix + 90, iy + 90), (w - ix - 90, iy + 90),
                                  (ix + 90, h - iy - 90), (w - ix - 90, h - iy - 90)]):
        body += S.suit([3, 2, 1, 0][k], cx, cy, 56, fill=S.GOLD_LIGHT)
    # central medallion: calm and dark, the card count of a seat is drawn over it
    cx, cy = w / 2.0, h / 2.0
    body += '<ellipse cx="%.1f" cy="%.1f" rx="230" ry="300" fill="url(#med)" stroke="%s" stroke-width="14"/>' % (
        cx, cy, S.GOLD)
    body += '<ellipse cx="%.1f" cy="%.1f" rx="204" ry="274" fill="none" stroke="%s" stroke-width="4"/>' % (
        cx, cy, S.GOLD_LIGHT)
    body += fit_text("Z", FONT_SERIF, cx, cy, 300, 330, 420,
                     attrs='fill="%s" fill-opacity="0.22"' % S.GOLD_LIGHT)
    return doc(w, h, body, defs)


def assets():
    """(file name, width, height, svg)."""
    out = [("poker_back.png", BACK_W, BACK_H, back_svg)]
    for si, sn in enumerate(SUIT_NAMES):
        for vi, vn in enumerate(VALUE_NAMES):
            out.append(("%s_%s.png" % (sn, vn), FACE_W, FACE_H,
                        (lambda si=si, vi=vi: face_svg(si, vi))))
    for si, sn in enumerate(SUIT_NAMES):
        for vi, vn in enumerate(VALUE_NAMES):
            out.append(("four_%s_%s.png" % (sn, vn), FACE_W, FACE_H,
                        (lambda si=si, vi=vi: face_svg(si, vi, four=True))))
    return out
