"""Images of what the desktop game adds outside classic mode: the statistics and deal-code
buttons of the main menu, the statistics' reset button and its question, the sort control beside
the hand, the "Play this deal again" button, and the keys of the deal-code panel."""

from .svg import doc, fit_lines, LANG_FONT
from .strings import T
from . import style as S
from . import icons
from .settings import DIALOG_MSG
from .table import ACTION_BTN, READY_BTN, ROUND_BTN

LANGS = (0, 1, 2)

MENU_SMALL_BTN = (1350, 320)    # "Enter a deal code" under the mode column: drawn at the menu scale
PANEL_BTN = (1100, 300)         # the panels' own buttons (reset, play this deal)
SORT_BTN = (560, ACTION_BTN[1])  # beside the action buttons, at their scale
REPLAY_BTN = (1000, READY_BTN[1])
KEY = (200, 200)                 # a key of the deal-code panel


def bar_chart(cx, cy, size, c):
    inner = ('<rect x="12" y="52" width="18" height="36" rx="3" fill="%s"/>'
             '<rect x="41" y="30" width="18" height="58" rx="3" fill="%s"/>'
             '<rect x="70" y="12" width="18" height="76" rx="3" fill="%s"/>'
             '<rect x="6" y="90" width="88" height="6" rx="3" fill="%s"/>' % (c, c, c, c))
    return icons._g(cx, cy, size, inner)


def sort_icon(by_suit):
    """Three bars getting shorter (by value) or four suit marks (by suit)."""
    def draw(x, y, size, colour):
        k = size / 100.0
        if by_suit:
            out = ""
            for i in range(4):
                out += S.suit(3 - i, x + (i % 2 - 0.5) * 44 * k, y + (i // 2 - 0.5) * 44 * k, 38 * k, fill=colour)
            return out
        out = ""
        for i, w in enumerate((78, 58, 38)):
            out += S.rrect(x - 39 * k, y - 30 * k + 24 * k * i, w * k, 12 * k, 5 * k, 'fill="%s"' % colour)
        return out
    return draw


def backspace(cx, cy, size, c):
    inner = ('<path d="M30 22 L90 22 L90 78 L30 78 L8 50 Z" fill="none" stroke="%s" stroke-width="8" '
             'stroke-linejoin="round"/>'
             '<path d="M46 36 L72 64 M72 36 L46 64" stroke="%s" stroke-width="9" stroke-linecap="round"/>' % (c, c))
    return icons._g(cx, cy, size, inner)


def button(w, h, text, lang, state, style, size_ratio, icon=None, icon_w=0.0):
    """A plate with a caption of one line (a string) or several (a list), and an optional symbol
    at the left as S.text_button draws it."""
    defs, body, area, st = S.button_body(w, h, state, style, "b")
    x, y, aw, ah = area
    cap_area = area
    if icon:
        iw = aw * icon_w
        body += icon(x + iw * 0.55, y + ah / 2.0, min(iw, ah) * 0.78, state)
        cap_area = (x + iw * 0.9, y, aw - iw * 0.9, ah)
    if isinstance(text, list):
        body += S.caption(None, lang, cap_area, st, size_ratio, lines=text)
    else:
        body += S.caption(text, lang, cap_area, st, size_ratio)
    return doc(w, h, body, defs)


def key_svg(state, icon=None):
    w, h = KEY
    defs, body, area, st = S.button_body(w, h, state, "wood", "k", radius=h * 0.2)
    if icon:
        x, y, aw, ah = area
        body += icon(x + aw / 2, y + ah / 2, ah * 0.7, S.GOLD_LIGHT if state == "up" else S.GOLD)
    return doc(w, h, body, defs)


def message_svg(key, lang):
    w, h = DIALOG_MSG
    return doc(w, h, fit_lines(T[key][lang], LANG_FONT[lang], w / 2, h / 2, w * 0.96, h * 0.9, 118,
                               attrs='fill="%s"' % S.INK_BROWN))


def assets():
    out = []
    for state in ("up", "down"):
        out.append(("stats_btn_%s.png" % state, ROUND_BTN, ROUND_BTN,
                    (lambda s=state: icons.round_button(ROUND_BTN, bar_chart, s))))
        out.append(("key_%s.png" % state, KEY[0], KEY[1], (lambda s=state: key_svg(s))))
        out.append(("key_back_%s.png" % state, KEY[0], KEY[1], (lambda s=state: key_svg(s, backspace))))
    for lang in LANGS:
        for state in ("up", "down"):
            mw, mh = MENU_SMALL_BTN
            out.append(("dealcode_btn_%s_%d.png" % (state, lang), mw, mh,
                        (lambda l=lang, s=state: S.text_button(mw, mh, T["dealcode_btn"][l], l, s, "wood",
                                                               size_ratio=0.42))))
            pw, ph = PANEL_BTN
            out.append(("stats_reset_%s_%d.png" % (state, lang), pw, ph,
                        (lambda l=lang, s=state: S.text_button(pw, ph, T["stats_reset"][l], l, s, "red",
                                                               size_ratio=0.4))))
            out.append(("dealcode_play_%s_%d.png" % (state, lang), pw, ph,
                        (lambda l=lang, s=state: S.text_button(pw, ph, T["dealcode_play"][l], l, s, "gold",
                                                               size_ratio=0.42))))
            rw, rh = REPLAY_BTN
            out.append(("replay_%s_%d.png" % (state, lang), rw, rh,
                        (lambda l=lang, s=state: button(rw, rh, T["replay"][l], l, s, "wood", 0.36))))
            sw, sh = SORT_BTN
            for order in ("value", "suit"):
                key = "sort_" + order
                out.append(("%s_%s_%d.png" % (key, state, lang), sw, sh,
                            (lambda l=lang, s=state, k=key, o=order:
                             button(sw, sh, T[k][l], l, s, "wood", 0.27,
                                    icon=lambda x, y, size, st, o=o: sort_icon(o == "suit")(
                                        x, y, size, S.GOLD_LIGHT if st != "down" else S.GOLD),
                                    icon_w=0.42))))
        out.append(("stats_reset_msg_%d.png" % lang, DIALOG_MSG[0], DIALOG_MSG[1],
                    (lambda l=lang: message_svg("stats_reset_msg", l))))
    return out
