"""Images of the game table: background quarter, digit sets, score panel and
labels, icons, pass bubbles, action and ready buttons, the game-over panel."""

from .svg import doc, fit_text, fit_lines, text_on_baseline, measure, LANG_FONT, FONT_LATIN, FONT_SERIF
from .strings import T
from . import style as S
from . import icons

LANGS = (0, 1, 2)

# ---- sizes (pixels of the image files) -------------------------------------
DESKTOP = (1280, 720)
PAI_NUM = (100, 150)            # card counts, drawn at 1.2 x the interface scale
MONEY_NUM = (50, 72)            # coins and panel numbers, drawn at 1.36 x
MONEY_MINUS = (36, 72)
CAL_NUM = (110, 150)            # points after a match, drawn at 1 x
CAL_SIGN = (90, 150)
ICON = (120, 96)                # coin and chip icon (the coin 88 px, centred)
PANEL_W = 900
PANEL_ROW = 109                 # one row of the score panel
PANEL_PAD = 14                  # below the last row
LABEL_H = 72                    # row labels, drawn at 1.36 x: 98 of the 109 px of a row
WINLOST_W = 190                 # every "win_%d" and "lost_%d" label
TOPSCORE_W = 240                # every "topScore_%d" label
LABEL_INSET = 14                # label text starts this far from the panel's left edge
BUBBLE = (420, 300)             # body 420 x 250 at the top, the tail below it
BUBBLE_BODY_H = 250
PASS_TEXT = (320, 130)
ROUND_BTN = 210                 # exit, settings, sound (and leaderboard in the menu)
ACTION_BTN = (640, 400)
READY_BTN = (800, 400)
GAMEOVER_BG = (1400, 1300)
GAMEOVER_TITLE = (1360, 280)    # centred 377 px above the panel's centre
GAMEOVER_BTN = (760, 220)
NEW_RECORD = (1000, 260)         # centred 609 px below the panel's centre

LABEL_SCALE = 1.36              # labels and money digits against the panel


def number_x_free():
    """Centre of the first glyph of a free-mode panel number, in panel pixels."""
    return WINLOST_W * LABEL_SCALE / 2 + WINLOST_W * LABEL_SCALE


def number_x_chip():
    return TOPSCORE_W * LABEL_SCALE / 2 + TOPSCORE_W * LABEL_SCALE / 1.5


# ---- background -------------------------------------------------------------
# The table's rim, in pixels of the quarter (drawn at half the screen, so 0.75 of these on
# 1080 lines). The rail along the top (and, mirrored, the bottom) is deeper than the sides: the
# exit, settings and sound buttons stand in it, touching the screen's top edge and 0.0586 of
# the screen's height tall (84 of these pixels), clear of the gold edge.
RIM_SIDE = 46
RIM_TOP = 100


def desktop_svg():
    w, h = DESKTOP
    rx, ry = RIM_SIDE, RIM_TOP
    cr = 150                  # outer corner radius
    defs = S.rad("felt", [(0, "#23925a"), (0.55, "#167445"), (1, "#0a4a2b")],
                 cx=w, cy=h, r=w * 1.12, units="userSpaceOnUse")
    defs += S.lin("wood", [(0, "#2c1406"), (0.35, "#7a4419"), (0.7, "#5a2e10"), (1, "#3a1b07")])
    defs += S.lin("woodv", [(0, "#2c1406"), (0.35, "#7a4419"), (0.7, "#5a2e10"), (1, "#3a1b07")],
                  x2=1, y2=0)
    defs += S.rad("vig", [(0, "#000", 0), (0.7, "#000", 0), (1, "#000", 0.35)],
                  cx=w, cy=h, r=w * 1.15, units="userSpaceOnUse")
    body = '<rect width="%d" height="%d" fill="#160a03"/>' % (w, h)
    # the wooden rim: a big rounded rectangle whose far corner lies off the picture
    body += S.rrect(4, 4, w * 2, h * 2, cr, 'fill="#5e3112"')
    body += S.rrect(4, 4, w * 2, h * 2, cr, 'fill="url(#wood)" fill-opacity="0.55"')
    body += S.rrect(4, 4, w * 2, h * 2, cr, 'fill="url(#woodv)" fill-opacity="0.45"')
    # wood grain: a few soft lines following the rim, spread over its depth
    for i, f in enumerate((0.26, 0.43, 0.67, 0.85)):
        ox, oy = 4 + (rx - 4) * f, 4 + (ry - 4) * f
        body += ('<rect x="%.1f" y="%.1f" width="%d" height="%d" rx="%.1f" ry="%.1f" fill="none" stroke="%s" '
                 'stroke-opacity="0.22" stroke-width="%d"/>'
                 % (ox, oy, w * 2, h * 2, cr - (ox - 4), cr - (oy - 4) * 0.5,
                    "#2a1204" if i % 2 else "#b07a45", 2 + i % 2))
    inner_r = cr - rx + 8
    body += S.rrect(rx, ry, w * 2, h * 2, inner_r, 'fill="none" stroke="%s" stroke-width="7"' % S.GOLD)
    body += S.rrect(rx + 4, ry + 4, w * 2, h * 2, inner_r - 4, 'fill="url(#felt)"')
    body += S.rrect(rx + 4, ry + 4, w * 2, h * 2, inner_r - 4, 'fill="url(#vig)"')
    # a stitched line round the playing area, and a ring round the centre
    body += S.rrect(rx + 34, ry + 34, w * 2, h * 2, inner_r - 28,
                    'fill="none" stroke="#e9d28a" stroke-opacity="0.35" stroke-width="3" '
                    'stroke-dasharray="14 10"')
    body += ('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="none" stroke="#e9d28a" '
             'stroke-opacity="0.22" stroke-width="5"/>' % (w, h, 560, 330))
    body += ('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="none" stroke="#e9d28a" '
             'stroke-opacity="0.14" stroke-width="2"/>' % (w, h, 540, 312))
    return doc(w, h, body, defs)


# ---- digit sets --------------------------------------------------------------
def _digit_svg(d, size, fill, stroke, stroke_w, font, font_size, baseline, shadow=True,
               stretch=None):
    w, h = size
    attrs = ('fill="%s" stroke="%s" stroke-width="%.1f" stroke-linejoin="round" paint-order="stroke"'
             % (fill, stroke, stroke_w))
    defs = S.blur("sh", h * 0.02, 0, h * 0.025, 0.55) if shadow else ""
    t = text_on_baseline(str(d), font, w / 2.0, baseline, font_size, stretch=stretch, attrs=attrs)
    body = '<g filter="url(#sh)">%s</g>' % t if shadow else t
    return doc(w, h, body, defs)


def _digit_fit(size, font, margin, stretch=None):
    """Font size and base line that make the tallest digit fill the cell
    height less the margin, with every digit on one base line."""
    w, h = size
    tallest = 0
    top = 0
    widest = 0
    for d in range(10):
        dx, dy, iw, ih = measure(str(d), font, "bold", stretch)
        tallest = max(tallest, ih)
        top = min(top, dy)
        widest = max(widest, iw)
    fs = min(100.0 * (h - 2 * margin) / tallest, 100.0 * (w - 2 * margin) / widest)
    ink_h = tallest * fs / 100.0
    baseline = (h - ink_h) / 2.0 + (-top) * fs / 100.0
    return fs, baseline


def _bar_svg(size, digit_h, fill, stroke, plus, bar_ratio=0.16, len_ratio=0.74):
    """A minus or plus sign, drawn as bars centred at mid-height."""
    w, h = size
    t = digit_h * bar_ratio
    length = min(w * len_ratio, digit_h * 0.62)
    cx, cy = w / 2.0, h / 2.0
    sw = max(2.0, h * 0.03)
    defs = S.blur("sh", h * 0.02, 0, h * 0.025, 0.55)
    shape = S.rrect(cx - length / 2, cy - t / 2, length, t, t * 0.3, "")
    if plus:
        shape += S.rrect(cx - t / 2, cy - length / 2, t, length, t * 0.3, "")
    body = ('<g filter="url(#sh)"><g fill="%s" stroke="%s" stroke-width="%.1f" paint-order="stroke" '
            'stroke-linejoin="round">%s</g></g>' % (fill, stroke, sw * 2, shape))
    return doc(w, h, body, defs)


def digit_assets():
    out = []
    # card counts: white on the dark medallion of the card back
    fs, bl = _digit_fit(PAI_NUM, FONT_LATIN, 14)
    for d in range(10):
        out.append(("pai_num_%d.png" % d, PAI_NUM[0], PAI_NUM[1],
                    (lambda d=d, fs=fs, bl=bl: _digit_svg(d, PAI_NUM, "#ffffff", "#241006", 9,
                                                           FONT_LATIN, fs, bl))))
    # money: gold with a dark outline, on the panel and on the felt
    fs, bl = _digit_fit(MONEY_NUM, FONT_LATIN, 7)
    for d in range(10):
        out.append(("jinqian_num_%d.png" % d, MONEY_NUM[0], MONEY_NUM[1],
                    (lambda d=d, fs=fs, bl=bl: _digit_svg(d, MONEY_NUM, "#ffd968", "#2a1405", 5,
                                                           FONT_LATIN, fs, bl, shadow=False))))
    out.append(("jinqian_minus.png", MONEY_MINUS[0], MONEY_MINUS[1],
                lambda: _bar_svg(MONEY_MINUS, MONEY_NUM[1] - 14, "#ffd968", "#2a1405", False,
                                 bar_ratio=0.17, len_ratio=0.8)))
    # points after a match: red for the winner, blue for the others
    fs, bl = _digit_fit(CAL_NUM, FONT_SERIF, 12, stretch="condensed")
    for d in range(10):
        out.append(("cal_num_hong_%d.png" % d, CAL_NUM[0], CAL_NUM[1],
                    (lambda d=d, fs=fs, bl=bl: _digit_svg(d, CAL_NUM, "#ff4b3a", "#fff1c8", 9,
                                                           FONT_SERIF, fs, bl, stretch="condensed"))))
        out.append(("cal_num_lan_%d.png" % d, CAL_NUM[0], CAL_NUM[1],
                    (lambda d=d, fs=fs, bl=bl: _digit_svg(d, CAL_NUM, "#3f8cff", "#eaf2ff", 9,
                                                           FONT_SERIF, fs, bl, stretch="condensed"))))
    # the plus goes with the winner's red digits, the minus with the blue ones
    out.append(("cal_jia.png", CAL_SIGN[0], CAL_SIGN[1],
                lambda: _bar_svg(CAL_SIGN, CAL_NUM[1] - 24, "#ff4b3a", "#fff1c8", True)))
    out.append(("cal_jian.png", CAL_SIGN[0], CAL_SIGN[1],
                lambda: _bar_svg(CAL_SIGN, CAL_NUM[1] - 24, "#3f8cff", "#eaf2ff", False)))
    return out


# ---- icons -------------------------------------------------------------------
def coin_svg():
    w, h = ICON
    cx, cy, r = w / 2.0, h / 2.0, 44
    defs = S.rad("cg", [(0, "#fff1b0"), (0.6, "#e8b640"), (1, "#a8741a")], cx=0.4, cy=0.35, r=0.7)
    body = '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#7a4f0e"/>' % (cx, cy + 2, r)
    body += '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#cg)" stroke="#8a5b10" stroke-width="3"/>' % (cx, cy, r - 2)
    body += '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" stroke="#b07d20" stroke-width="3"/>' % (cx, cy, r - 10)
    body += fit_text("Z", FONT_SERIF, cx, cy, 40, 46, 60,
                     attrs='fill="#9a6a12" stroke="#fff0b8" stroke-width="1.5" paint-order="stroke"')
    return doc(w, h, body, defs)


def chip_svg():
    import math
    w, h = ICON
    cx, cy, r = w / 2.0, h / 2.0, 44
    body = '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#5a0a10"/>' % (cx, cy + 2, r)
    body += '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#c4222d"/>' % (cx, cy, r - 2)
    for i in range(6):
        a = i * math.pi / 3
        x, y = cx + (r - 8) * math.cos(a), cy + (r - 8) * math.sin(a)
        body += ('<rect x="%.1f" y="%.1f" width="14" height="10" fill="#fff4dc" '
                 'transform="rotate(%.1f %.1f %.1f)"/>' % (x - 7, y - 5, math.degrees(a) + 90, x, y))
    body += '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#e9e2d0" stroke="%s" stroke-width="3"/>' % (
        cx, cy, r - 17, S.GOLD)
    body += S.suit(3, cx, cy, 30, fill="#c4222d")
    return doc(w, h, body)


# ---- score panel and its labels ---------------------------------------------
def panel_svg(rows):
    w = PANEL_W
    h = rows * PANEL_ROW + PANEL_PAD
    nx = number_x_free() if rows == 3 else number_x_chip()
    well_x = nx - MONEY_NUM[0] * LABEL_SCALE / 2 - 16
    defs = S.lin("pg", [(0, "#3a1e0c"), (1, "#1f0f05")])
    # The panel hangs from the screen's top edge, where its first row starts: its plate and rims
    # run up past the picture's top, so no border crosses that row; the rim shows at the sides
    # and along the bottom, under the last row.
    over = 40
    body = S.rrect(2, -over, w - 4, h - 2 + over, 26,
                   'fill="url(#pg)" fill-opacity="0.88" stroke="%s" stroke-width="4"' % S.GOLD)
    body += S.rrect(9, -over, w - 18, h - 9 + over, 20,
                    'fill="none" stroke="%s" stroke-opacity="0.5" stroke-width="2"' % S.GOLD_LIGHT)
    for i in range(rows):
        y = i * PANEL_ROW
        body += S.rrect(well_x, y + 12, w - well_x - 18, PANEL_ROW - 24, 14,
                        'fill="#000" fill-opacity="0.35" stroke="%s" stroke-opacity="0.45" stroke-width="2"' % S.GOLD)
        if i:
            body += ('<line x1="24" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-opacity="0.45" stroke-width="2"/>'
                     % (y, well_x - 12, y, S.GOLD))
    return doc(w, h, body, defs)


def label_svg(key, lang, width):
    h = LABEL_H
    text = T[key][lang]
    attrs = 'fill="%s" stroke="#1a0b03" stroke-width="4" paint-order="stroke" stroke-linejoin="round"' % S.GOLD_LIGHT
    # ends well before the number field that follows it on the panel
    body = fit_text(text, LANG_FONT[lang], 0, h / 2.0, width - LABEL_INSET - 16, h * 0.8, h * 0.9,
                    attrs=attrs, left=LABEL_INSET)
    return doc(width, h, body)


# ---- pass bubble -------------------------------------------------------------
def bubble_svg(right):
    w, h = BUBBLE
    bh = BUBBLE_BODY_H
    m, r = 6, 70
    t0, t1, tip = w * 0.62, w * 0.80, (w * 0.9, h - 6)
    d = ("M{a} {m} L{b} {m} A{r} {r} 0 0 1 {wm} {ar} L{wm} {br} A{r} {r} 0 0 1 {b} {bm} "
         "L{t1} {bm} L{tx} {ty} L{t0} {bm} L{a} {bm} A{r} {r} 0 0 1 {m} {br} L{m} {ar} "
         "A{r} {r} 0 0 1 {a} {m} Z").format(
        a=m + r, b=w - m - r, m=m, r=r, wm=w - m, ar=m + r, br=bh - m - r, bm=bh - m,
        t0=t0, t1=t1, tx=tip[0], ty=tip[1])
    defs = S.blur("sh", 4, 0, 4, 0.4)
    defs += S.lin("bg", [(0, "#fffdf4"), (1, "#f1e4c2")], y2=h / float(bh))
    g = ('<path d="%s" fill="url(#bg)" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
         % (d, S.GOLD_DARK))
    if not right:
        g = '<g transform="translate(%d 0) scale(-1 1)">%s</g>' % (w, g)
    return doc(w, h, '<g filter="url(#sh)">%s</g>' % g, defs)


def pass_text_svg(lang):
    w, h = PASS_TEXT
    body = fit_text(T["pass_text"][lang], LANG_FONT[lang], w / 2.0, h / 2.0, w * 0.92, h * 0.7, h * 0.8,
                    attrs='fill="%s"' % S.INK_BROWN)
    return doc(w, h, body)


# ---- buttons -----------------------------------------------------------------
ACTION_STYLE = {"prompt": "green", "reselect": "wood", "pass": "red", "play": "gold"}


def assets():
    out = [("desktop.png", DESKTOP[0], DESKTOP[1], desktop_svg)]
    out += digit_assets()
    out.append(("coinIcon.png", ICON[0], ICON[1], coin_svg))
    out.append(("chipIcon.png", ICON[0], ICON[1], chip_svg))
    out.append(("jifen_pannel_3.png", PANEL_W, 3 * PANEL_ROW + PANEL_PAD, lambda: panel_svg(3)))
    out.append(("jifen_pannel_2.png", PANEL_W, 2 * PANEL_ROW + PANEL_PAD, lambda: panel_svg(2)))
    for lang in LANGS:
        out.append(("win_%d.png" % lang, WINLOST_W, LABEL_H, (lambda l=lang: label_svg("win", l, WINLOST_W))))
        out.append(("lost_%d.png" % lang, WINLOST_W, LABEL_H, (lambda l=lang: label_svg("lost", l, WINLOST_W))))
        out.append(("topScore_%d.png" % lang, TOPSCORE_W, LABEL_H,
                    (lambda l=lang: label_svg("topScore", l, TOPSCORE_W))))
        out.append(("pass_%d.png" % lang, PASS_TEXT[0], PASS_TEXT[1], (lambda l=lang: pass_text_svg(l))))
    out.append(("bubble_you.png", BUBBLE[0], BUBBLE[1], lambda: bubble_svg(True)))
    out.append(("bubble_zuo.png", BUBBLE[0], BUBBLE[1], lambda: bubble_svg(False)))
    # fixed buttons of the table (the settings and sound buttons serve the menu too)
    for name, icon, state in (("exit_btn_up", icons.exit_door, "up"), ("exit_btn_down", icons.exit_door, "down"),
                              ("set_btn_up", icons.gear, "up"), ("set_btn_down", icons.gear, "down"),
                              ("sound_btn_on", lambda x, y, s, c: icons.speaker(x, y, s, c, True), "up"),
                              ("sound_btn_off", lambda x, y, s, c: icons.speaker(x, y, s, c, False), "up"),
                              ("gamecenter_up", icons.trophy, "up"), ("gamecenter_down", icons.trophy, "down")):
        out.append((name + ".png", ROUND_BTN, ROUND_BTN,
                    (lambda i=icon, s=state: icons.round_button(ROUND_BTN, i, s))))
    # the human's four action buttons and the ready button
    for key, st in ACTION_STYLE.items():
        for lang in LANGS:
            for state in ("up", "down", "gray"):
                out.append(("%s_%s_%d.png" % (key, state, lang), ACTION_BTN[0], ACTION_BTN[1],
                            (lambda k=key, l=lang, s=state, st=st:
                             S.text_button(ACTION_BTN[0], ACTION_BTN[1], T[k][l], l, s, st, size_ratio=0.5))))
    for lang in LANGS:
        for state in ("up", "down"):
            out.append(("ready_%s_%d.png" % (state, lang), READY_BTN[0], READY_BTN[1],
                        (lambda l=lang, s=state:
                         S.text_button(READY_BTN[0], READY_BTN[1], T["ready"][l], l, s, "gold", size_ratio=0.52))))
    out += gameover_assets()
    return out


# ---- chip-match game-over panel ---------------------------------------------
def gameover_bg_svg(success):
    import math
    w, h = GAMEOVER_BG
    cx = w / 2.0
    trim = S.GOLD if success else "#a9b3bd"
    trim_light = S.GOLD_LIGHT if success else "#dfe6ec"
    defs = S.lin("gb", [(0, "#4a250e"), (1, "#24100a")] if success else [(0, "#2d3238"), (1, "#15181c")])
    defs += S.rad("glow", [(0, trim_light, 0.55), (1, trim_light, 0)], cx=0.5, cy=0.5, r=0.5)
    top = 110                     # room above the panel for the emblem
    body = ""
    if success:
        # rays behind the emblem
        rays = ""
        for i in range(16):
            a0 = math.radians(i * 22.5 - 5)
            a1 = math.radians(i * 22.5 + 5)
            rays += "M%.1f %.1f L%.1f %.1f L%.1f %.1f Z " % (
                cx, 150, cx + 420 * math.cos(a0), 150 + 420 * math.sin(a0),
                cx + 420 * math.cos(a1), 150 + 420 * math.sin(a1))
        body += '<path d="%s" fill="%s" fill-opacity="0.18"/>' % (rays, S.GOLD_LIGHT)
    body += S.rrect(40, top, w - 80, h - top - 60, 60,
                    'fill="url(#gb)" stroke="%s" stroke-width="12"' % trim)
    body += S.rrect(66, top + 26, w - 132, h - top - 112, 42,
                    'fill="none" stroke="%s" stroke-opacity="0.6" stroke-width="4"' % trim_light)
    # emblem at the top: a trophy for a won chip match, a cracked chip otherwise
    body += '<circle cx="%.1f" cy="150" r="120" fill="url(#glow)"/>' % cx
    body += '<circle cx="%.1f" cy="150" r="92" fill="%s" stroke="%s" stroke-width="10"/>' % (
        cx, "#3a1d0b" if success else "#23272c", trim)
    if success:
        body += icons.trophy(cx, 150, 120, S.GOLD_LIGHT)
    else:
        body += icons.chip_stack(cx, 150, 120, "#dfe6ec")
        body += ('<path d="M%.1f 92 L%.1f 132 L%.1f 150 L%.1f 196" fill="none" stroke="#15181c" '
                 'stroke-width="8" stroke-linejoin="round"/>' % (cx + 6, cx - 10, cx + 12, cx - 4))
    # corner suits
    for k, (x, y) in enumerate([(130, top + 100), (w - 130, top + 100), (130, h - 160), (w - 130, h - 160)]):
        body += S.suit(k, x, y, 60, fill=trim, extra='fill-opacity="0.55"')
    return doc(w, h, body, defs)


def ribbon_svg(w, h, text, lang, fill_top, fill_bottom, edge, text_fill, text_stroke):
    defs = S.lin("rg", [(0, fill_top), (1, fill_bottom)])
    defs += S.blur("sh", 6, 0, 6, 0.5)
    tail = h * 0.22
    y0, y1 = h * 0.14, h * 0.80
    body = ""
    # folded ends
    for side in (0, 1):
        x_out = 4 if side == 0 else w - 4
        x_in = tail * 2.2 if side == 0 else w - tail * 2.2
        body += ('<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="%s" stroke="%s" stroke-width="4"/>'
                 % (x_out, y0 + tail, x_in, y0 + tail, x_in, y1 + tail, x_out, y1 + tail,
                    x_out + (tail if side == 0 else -tail), (y0 + y1) / 2 + tail, fill_bottom, edge))
    body += S.rrect(tail * 1.2, y0, w - tail * 2.4, y1 - y0, 12,
                    'fill="url(#rg)" stroke="%s" stroke-width="6"' % edge)
    body += S.rrect(tail * 1.2 + 12, y0 + 12, w - tail * 2.4 - 24, y1 - y0 - 24, 8,
                    'fill="none" stroke="%s" stroke-opacity="0.6" stroke-width="3"' % text_stroke)
    attrs = ('fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round" paint-order="stroke"'
             % (text_fill, text_stroke))
    body += fit_text(text, LANG_FONT[lang], w / 2.0, (y0 + y1) / 2, w - tail * 2.4 - 80, (y1 - y0) * 0.62,
                     (y1 - y0) * 0.68, attrs=attrs)
    return doc(w, h, '<g filter="url(#sh)">%s</g>' % body, defs)


def gameover_assets():
    out = [("gameover_successful.png", GAMEOVER_BG[0], GAMEOVER_BG[1], lambda: gameover_bg_svg(True)),
           ("gameover_failed.png", GAMEOVER_BG[0], GAMEOVER_BG[1], lambda: gameover_bg_svg(False))]
    tw, th = GAMEOVER_TITLE
    rw, rh = NEW_RECORD
    bw, bh = GAMEOVER_BTN
    for lang in LANGS:
        out.append(("gameover_successful_%d.png" % lang, tw, th,
                    (lambda l=lang: ribbon_svg(tw, th, T["gameover_successful"][l], l, "#f8dc84", "#c48f25",
                                               "#6f470a", "#5a1a06", "#fff6d0"))))
        out.append(("gameover_failed_%d.png" % lang, tw, th,
                    (lambda l=lang: ribbon_svg(tw, th, T["gameover_failed"][l], l, "#8fa0b0", "#56687a",
                                               "#27313b", "#ffffff", "#1d252d"))))
        out.append(("new_record_%d.png" % lang, rw, rh,
                    (lambda l=lang: ribbon_svg(rw, rh, T["new_record"][l], l, "#e3473f", "#a5161f",
                                               "#f0c560", "#fff3c8", "#5a070c"))))
        out.append(("gameover_return_up_%d.png" % lang, bw, bh,
                    (lambda l=lang: S.text_button(bw, bh, T["gameover_return"][l], l, "up", "wood",
                                                  size_ratio=0.62))))
        out.append(("gameover_newgame_up_%d.png" % lang, bw, bh,
                    (lambda l=lang: S.text_button(bw, bh, T["gameover_newgame"][l], l, "up", "gold",
                                                  size_ratio=0.62))))
    return out
