"""Images of the main menu and its pull-down panel."""

from .svg import doc, fit_text, LANG_FONT, FONT_SERIF
from .strings import T, LANGUAGE_BUTTONS
from . import style as S
from . import icons

MAIN_BG = (1920, 1080)
LOGO = (2600, 1444)        # drawn in an 1800 x 1000 box
LOGO_BOX = (1800, 1000)
MODE_BTN = (1350, 450)     # "freemode_btn_up_0.png" sets the menu scale: one eighth of the screen high
BACK_BTN = (360, 240)


# The menu background's wooden bands, in pixels of its 1080 lines (it is stretched to the
# screen, so they scale with the screen's height like everything laid over them):
# - the header holds the sound, leaderboard and settings buttons (63 px from 6 px below the
#   top edge) and ends above the help text, which starts one twelfth of the height down;
# - the footer holds the back button of the help and chip panels (72 px high, centred 72 px
#   above the bottom) and ends below the help text's lowest line, one sixth of the height up;
# - nothing at the sides: the help text runs the whole width.
HEADER_H = 80
FOOTER_H = 124


def _band(w, y, h, gid, edge_y, medallion_y):
    """A wooden band across the picture with a gold edge towards the felt at edge_y."""
    body = '<rect x="0" y="%d" width="%d" height="%d" fill="url(#%s)"/>' % (y, w, h, gid)
    for i, o in enumerate((0.22, 0.41, 0.63, 0.82)):
        gy = y + h * o
        body += ('<path d="M0 %.1f C%d %.1f %d %.1f %d %.1f" fill="none" stroke="%s" stroke-opacity="0.22" '
                 'stroke-width="%d"/>' % (gy, w * 0.3, gy - 6, w * 0.7, gy + 6, w, gy,
                                          "#2a1204" if i % 2 else "#b07a45", 2 + i % 2))
    body += '<rect x="0" y="%.1f" width="%d" height="5" fill="%s"/>' % (edge_y - 2.5, w, S.GOLD)
    body += S.rrect(w / 2 - 150, medallion_y - 24, 300, 48, 24, 'fill="#4a260e" stroke="%s" stroke-width="3"' % S.GOLD)
    for k in range(4):
        body += S.suit(k, w / 2 - 96 + 64 * k, medallion_y, 34, fill=S.GOLD_LIGHT)
    return body


def felt_background(w, h, frame=True, pattern_opacity=0.05):
    defs = S.rad("mbg", [(0, "#1d8752"), (0.6, "#11603a"), (1, "#07331f")], cx=0.5, cy=0.45, r=0.75)
    defs += ('<pattern id="dia" patternUnits="userSpaceOnUse" width="90" height="90">'
             '<path d="M45 8 L82 45 L45 82 L8 45 Z" fill="none" stroke="#f6dc8c" stroke-width="2"/>'
             '</pattern>')
    body = '<rect width="%d" height="%d" fill="url(#mbg)"/>' % (w, h)
    body += '<rect width="%d" height="%d" fill="url(#dia)" opacity="%s"/>' % (w, h, pattern_opacity)
    if frame:
        defs += S.lin("hwood", [(0, "#2c1406"), (0.45, "#5e3112"), (1, "#4a260e")])
        defs += S.lin("fwood", [(0, "#4a260e"), (0.55, "#5e3112"), (1, "#2c1406")])
        defs += S.lin("hshade", [(0, "#000", 0.35), (1, "#000", 0)])
        # soft shadows the bands cast on the felt
        body += '<rect x="0" y="%d" width="%d" height="8" fill="url(#hshade)"/>' % (HEADER_H, w)
        body += ('<rect x="0" y="%d" width="%d" height="8" fill="url(#hshade)" transform="rotate(180 %d %d)"/>'
                 % (h - FOOTER_H, w, w / 2, h - FOOTER_H - 4))
        body += _band(w, 0, HEADER_H, "hwood", HEADER_H - 2.5, HEADER_H / 2)
        body += _band(w, h - FOOTER_H, FOOTER_H, "fwood", h - FOOTER_H + 2.5, h - FOOTER_H / 2)
    return defs, body


def main_bg_svg():
    w, h = MAIN_BG
    defs, body = felt_background(w, h)
    return doc(w, h, body, defs)


def _mini_card(x, y, angle, suit, rank, scale=1.0):
    w, h = 150 * scale, 214 * scale
    colour = S.suit_colour(suit)
    g = S.rrect(-w / 2, -h / 2, w, h, 12 * scale, 'fill="%s" stroke="#b7ae9b" stroke-width="3"' % S.IVORY)
    g += fit_text(rank, FONT_SERIF, -w / 2 + 28 * scale, -h / 2 + 36 * scale, 44 * scale, 44 * scale,
                  60 * scale, stretch="condensed", attrs='fill="%s"' % colour)
    g += S.suit(suit, -w / 2 + 28 * scale, -h / 2 + 76 * scale, 28 * scale)
    g += S.suit(suit, 8 * scale, 16 * scale, 74 * scale)
    return '<g transform="translate(%.1f %.1f) rotate(%.1f)">%s</g>' % (x, y, angle, g)


def logo_svg(lang):
    w, h = LOGO_BOX
    defs = S.lin("lg", [(0, "#fff3b8"), (0.45, "#f0c44e"), (0.55, "#d59a26"), (1, "#a36c12")])
    defs += S.blur("sh", 10, 0, 14, 0.6)
    body = ""
    # a fan of four cards behind the name
    fan = ""
    for i, (suit, rank) in enumerate([(0, "A"), (1, "K"), (2, "Q"), (3, "2")]):
        ang = -30 + i * 20
        fan += '<g transform="rotate(%d %d %d)">%s</g>' % (ang, w / 2, 760, _mini_card(w / 2, 300, 0, suit, rank, 1.9))
    body += '<g filter="url(#sh)">%s</g>' % fan
    name = fit_text("Zarn", FONT_SERIF, w / 2, 610, w * 0.9, 420, 480,
                    attrs='fill="url(#lg)" stroke="#2a1204" stroke-width="22" stroke-linejoin="round" paint-order="stroke"')
    body += '<g filter="url(#sh)">%s</g>' % name
    # subtitle on a dark band
    band_y = 900
    body += S.rrect(w * 0.14, band_y - 70, w * 0.72, 140, 70,
                    'fill="#2a1204" fill-opacity="0.85" stroke="%s" stroke-width="6"' % S.GOLD)
    body += fit_text(T["logo_sub"][lang], LANG_FONT[lang], w / 2, band_y, w * 0.62, 72, 82,
                     attrs='fill="%s"' % S.GOLD_LIGHT)
    return doc(w, h, body, defs)


ICON_FOR = {"freemode": icons.card_fan, "chipmode": icons.chip_stack, "help": icons.question, "resume": icons.resume}


def mode_button(key, lang, state):
    w, h = MODE_BTN
    ic = ICON_FOR.get(key)

    def draw_icon(x, y, size, st):
        return ic(x, y, size * 1.1, S.GOLD_LIGHT if st != "gray" else "#d9d3c6")
    return S.text_button(w, h, T[key][lang] if key in T else key, lang, state, "wood",
                         size_ratio=0.46, icon=draw_icon if ic else None, icon_w=0.26 if ic else 0)


def back_button(state):
    w, h = BACK_BTN
    defs, body, area, st = S.button_body(w, h, state, "wood", "k")
    x, y, aw, ah = area
    body += icons.back_arrow(x + aw / 2, y + ah / 2, ah * 0.78, S.GOLD_LIGHT if state == "up" else S.GOLD)
    return doc(w, h, body, defs)


def assets():
    out = [("main_bg.png", MAIN_BG[0], MAIN_BG[1], main_bg_svg)]
    for lang in (0, 1, 2):
        out.append(("game_logo_%d.png" % lang, LOGO[0], LOGO[1], (lambda l=lang: logo_svg(l))))
    mw, mh = MODE_BTN
    # both Chinese languages share the free-mode images, so there is no index 2
    for lang in (0, 1):
        for state in ("up", "down"):
            out.append(("freemode_btn_%s_%d.png" % (state, lang), mw, mh,
                        (lambda l=lang, s=state: mode_button("freemode", l, s))))
    for lang in (0, 1, 2):
        for state in ("up", "down"):
            out.append(("chipmode_btn_%s_%d.png" % (state, lang), mw, mh,
                        (lambda l=lang, s=state: mode_button("chipmode", l, s))))
            out.append(("help_%s_%d.png" % (state, lang), mw, mh,
                        (lambda l=lang, s=state: mode_button("help", l, s))))
            # in a mode button's place while a deal in progress is kept
            out.append(("resume_btn_%s_%d.png" % (state, lang), mw, mh,
                        (lambda l=lang, s=state: mode_button("resume", l, s))))
            out.append(("startgame_%s_%d.png" % (state, lang), mw, mh,
                        (lambda l=lang, s=state: S.text_button(mw, mh, T["startgame"][l], l, s, "gold",
                                                               size_ratio=0.42))))
        for state in ("up", "down", "gray"):
            out.append(("continue_%s_%d.png" % (state, lang), mw, mh,
                        (lambda l=lang, s=state: S.text_button(mw, mh, T["continue"][l], l, s, "wood",
                                                               size_ratio=0.42))))
    for base, text, lang in LANGUAGE_BUTTONS:
        for state in ("up", "down"):
            out.append(("%s_%s.png" % (base, state), mw, mh,
                        (lambda t=text, l=lang, s=state: S.text_button(mw, mh, t, l, s, "wood",
                                                                       size_ratio=0.44))))
    for state in ("up", "down"):
        out.append(("back_btn_%s_0.png" % state, BACK_BTN[0], BACK_BTN[1], (lambda s=state: back_button(s))))
    return out
