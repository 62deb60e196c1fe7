"""Images of the settings view and of the confirmation dialog."""

from .svg import doc, fit_lines, LANG_FONT
from .strings import T
from . import style as S
from . import icons

SET_BG = (1920, 1200)       # the table of rows spans y 182 to 1046 counted from the bottom
TABLE_BOTTOM, TABLE_TOP = 182, 1046
BAR = (1920, 162)           # one row: 162 x the settings scale
TRACK = (640, 44)
THUMB = 96
SWITCH = (330, 130)
SEGMENT = (300, 120)
DIALOG = (1800, 1100)
DIALOG_BTN = (700, 260)
DIALOG_MSG = (1600, 420)


def set_background_svg():
    w, h = SET_BG
    top = h - TABLE_TOP          # top edge of the table, from the top of the image
    bottom = h - TABLE_BOTTOM
    defs = S.lin("wd", [(0, "#6b3a17"), (0.5, "#4a250d"), (1, "#2e1506")])
    defs += S.lin("pp", [(0, "#f8edd2"), (1, "#ead8ae")])
    body = '<rect width="%d" height="%d" fill="url(#wd)"/>' % (w, h)
    for i in range(0, h, 38):     # wood grain
        body += ('<path d="M0 %d C %d %d %d %d %d %d" fill="none" stroke="%s" stroke-opacity="0.12" stroke-width="3"/>'
                 % (i, w * 0.3, i + 14, w * 0.6, i - 12, w, i + 6, "#1a0a02" if (i // 38) % 2 else "#c08850"))
    # header: a gold rule with the gear emblem
    body += '<rect x="0" y="%d" width="%d" height="6" fill="%s"/>' % (top - 24, w, S.GOLD)
    body += '<circle cx="%d" cy="%d" r="66" fill="#2e1506" stroke="%s" stroke-width="8"/>' % (w / 2, top / 2 - 4, S.GOLD)
    body += icons.gear(w / 2, top / 2 - 4, 84, S.GOLD_LIGHT)
    for k, x in enumerate((w / 2 - 190, w / 2 - 120, w / 2 + 120, w / 2 + 190)):
        body += S.suit(k, x, top / 2 - 4, 40, fill=S.GOLD, extra='fill-opacity="0.7"')
    # the parchment under the table
    body += '<rect x="0" y="%d" width="%d" height="%d" fill="url(#pp)"/>' % (top - 18, w, bottom - top + 36)
    body += '<rect x="0" y="%d" width="%d" height="4" fill="%s"/>' % (top - 18, w, S.GOLD_DARK)
    body += '<rect x="0" y="%d" width="%d" height="4" fill="%s"/>' % (bottom + 14, w, S.GOLD_DARK)
    body += '<rect x="0" y="%d" width="%d" height="6" fill="%s"/>' % (bottom + 24, w, S.GOLD)
    return doc(w, h, body, defs)


def bar_svg(odd):
    w, h = BAR
    top, bottom = ("#f3e3bd", "#ead5a6") if odd else ("#fbf2dc", "#f3e6c6")
    defs = S.lin("br", [(0, top), (1, bottom)])
    body = '<rect width="%d" height="%d" fill="url(#br)"/>' % (w, h)
    body += '<rect x="0" y="%d" width="%d" height="3" fill="%s" fill-opacity="0.55"/>' % (h - 3, w, S.GOLD_DARK)
    body += '<rect x="0" y="0" width="%d" height="2" fill="#ffffff" fill-opacity="0.6"/>' % w
    return doc(w, h, body, defs)


def track_svg(on):
    w, h = TRACK
    r = h / 2.0
    if on:
        defs = S.lin("tr", [(0, "#f8d77a"), (1, "#c48a1e")])
        body = S.rrect(1, 1, w - 2, h - 2, r - 1, 'fill="url(#tr)" stroke="#7a4f0e" stroke-width="3"')
        body += S.rrect(8, 6, w - 16, h * 0.3, r * 0.3, 'fill="#ffffff" fill-opacity="0.35"')
    else:
        defs = S.lin("tr", [(0, "#6b4a2e"), (1, "#a88a66")])
        body = S.rrect(1, 1, w - 2, h - 2, r - 1, 'fill="url(#tr)" stroke="#4a2a10" stroke-width="3"')
    return doc(w, h, body, defs)


def thumb_svg(size):
    c = size / 2.0
    defs = S.rad("th", [(0, "#fff3c2"), (0.6, "#e2b04a"), (1, "#9a6a14")], cx=0.4, cy=0.35, r=0.7)
    body = '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#000" fill-opacity="0.3"/>' % (c, c + 3, c - 4)
    body += '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#th)" stroke="#6a4208" stroke-width="4"/>' % (c, c, c - 5)
    body += '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#6b3a17"/>' % (c, c, c * 0.28)
    return doc(int(size), int(size), body, defs)


def switch_svg(kind):
    w, h = SWITCH
    r = h / 2.0
    if kind == "mask":
        return doc(w, h, S.rrect(0, 0, w, h, r, 'fill="#ffffff"'))
    if kind == "on":
        defs = S.lin("sw", [(0, "#2f8a52"), (1, "#17603a")])
        stroke = "#0d3d22"
    else:
        defs = S.lin("sw", [(0, "#d9c7a2"), (1, "#f4e8cc")])
        stroke = "#8a6a40"
    body = S.rrect(1.5, 1.5, w - 3, h - 3, r - 1.5, 'fill="url(#sw)" stroke="%s" stroke-width="3"' % stroke)
    return doc(w, h, body, defs)


def segment_svg(selected):
    w, h = SEGMENT
    if selected:
        defs = S.lin("sg", [(0, "#8a2a16"), (1, "#5a1608")])
        stroke = "#3a0c04"
    else:
        defs = S.lin("sg", [(0, "#fffaf0"), (1, "#ecdcb8")])
        stroke = "#9a7a4a"
    body = S.rrect(2, 2, w - 4, h - 4, 16, 'fill="url(#sg)" stroke="%s" stroke-width="4"' % stroke)
    if selected:
        body += S.rrect(8, 8, w - 16, h * 0.2, 8, 'fill="#000" fill-opacity="0.2"')
    else:
        body += S.rrect(8, 6, w - 16, h * 0.3, 8, 'fill="#ffffff" fill-opacity="0.6"')
    return doc(w, h, body, defs)


def dialog_panel_svg():
    w, h = DIALOG
    defs = S.lin("dp", [(0, "#fbf1d9"), (1, "#ecd9ae")])
    defs += S.lin("dw", [(0, "#7b4119"), (1, "#4a220a")])
    defs += S.blur("sh", 12, 0, 14, 0.5)
    body = S.rrect(20, 14, w - 40, h - 44, 70, 'fill="url(#dw)" stroke="%s" stroke-width="10"' % S.GOLD)
    body += S.rrect(58, 52, w - 116, h - 120, 42, 'fill="url(#dp)" stroke="%s" stroke-width="5"' % S.GOLD_DARK)
    body += S.rrect(76, 70, w - 152, h - 156, 30, 'fill="none" stroke="%s" stroke-opacity="0.5" stroke-width="3"' % S.GOLD)
    body += ('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-opacity="0.55" stroke-width="3"/>'
             % (w * 0.2, h / 2, w * 0.8, h / 2, S.GOLD_DARK))
    for k, x in enumerate((w / 2 - 60, w / 2 - 20, w / 2 + 20, w / 2 + 60)):
        body += S.suit(k, x, h / 2, 26, fill=S.GOLD_DARK)
    return doc(w, h, '<g filter="url(#sh)">%s</g>' % body, defs)


def message_svg(key, lang):
    w, h = DIALOG_MSG
    return doc(w, h, fit_lines(T[key][lang], LANG_FONT[lang], w / 2, h / 2, w * 0.96, h * 0.9, 118,
                               attrs='fill="%s"' % S.INK_BROWN))


def assets():
    out = [("set_background.png", SET_BG[0], SET_BG[1], set_background_svg),
           ("set_table_bar_0.png", BAR[0], BAR[1], lambda: bar_svg(False)),
           ("set_table_bar_1.png", BAR[0], BAR[1], lambda: bar_svg(True)),
           ("radio_bg_off.png", TRACK[0], TRACK[1], lambda: track_svg(False)),
           ("radio_bg_on.png", TRACK[0], TRACK[1], lambda: track_svg(True)),
           ("radio_circle_on.png", THUMB, THUMB, lambda: thumb_svg(THUMB)),
           ("switch_bg_mask.png", SWITCH[0], SWITCH[1], lambda: switch_svg("mask")),
           ("switch_bg_on.png", SWITCH[0], SWITCH[1], lambda: switch_svg("on")),
           ("switch_bg_off.png", SWITCH[0], SWITCH[1], lambda: switch_svg("off")),
           ("switch_circle_on.png", SWITCH[1], SWITCH[1], lambda: thumb_svg(SWITCH[1])),
           ("segmentedUp.png", SEGMENT[0], SEGMENT[1], lambda: segment_svg(False)),
           ("segmentedDown.png", SEGMENT[0], SEGMENT[1], lambda: segment_svg(True)),
           ("inquiry_pannel.png", DIALOG[0], DIALOG[1], dialog_panel_svg)]
    bw, bh = DIALOG_BTN
    for lang in (0, 1, 2):
        for state in ("up", "down"):
            out.append(("inquiry_ok_%s_%d.png" % (state, lang), bw, bh,
                        (lambda l=lang, s=state: S.text_button(bw, bh, T["inquiry_ok"][l], l, s, "gold",
                                                               size_ratio=0.6))))
        for key in ("quit_inquiry_msg", "clear_inquiry_msg"):
            out.append(("%s_%d.png" % (key, lang), DIALOG_MSG[0], DIALOG_MSG[1],
                        (lambda k=key, l=lang: message_svg(k, l))))
    # both Chinese languages share the cancel images, so there is no index 2
    for lang in (0, 1):
        for state in ("up", "down"):
            out.append(("inquiry_cancel_%s_%d.png" % (state, lang), bw, bh,
                        (lambda l=lang, s=state: S.text_button(bw, bh, T["inquiry_cancel"][l], l, s, "wood",
                                                               size_ratio=0.6))))
    return out
