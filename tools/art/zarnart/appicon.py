"""The installable web app's icons (host/web/icons/zarn-192.png, zarn-512.png): the logo's fan of
cards and the name on the felt, full bleed, everything that matters inside the central 80 % so
that a launcher may cut it to a circle or a rounded square ("maskable")."""

from .svg import doc, fit_text, FONT_SERIF
from . import style as S
from .menu import _mini_card

BOX = 1000
SIZES = (192, 512)


def icon_svg():
    w = h = BOX
    defs = S.rad("felt", [(0, S.FELT_LIGHT), (0.7, S.FELT), (1, S.FELT_DARK)])
    defs += S.lin("lg", [(0, "#fff3b8"), (0.45, "#f0c44e"), (0.55, "#d59a26"), (1, "#a36c12")])
    defs += S.blur("sh", 8, 0, 10, 0.55)
    body = '<rect x="0" y="0" width="%d" height="%d" fill="url(#felt)"/>' % (w, h)
    # a gold ring just inside the safe zone
    body += ('<circle cx="%d" cy="%d" r="%d" fill="none" stroke="%s" stroke-width="14" stroke-opacity="0.9"/>'
             % (w / 2, h / 2, 0.4 * w, S.GOLD))
    fan = ""
    for i, (suit, rank) in enumerate([(0, "A"), (1, "K"), (2, "Q"), (3, "2")]):
        ang = -30 + i * 20
        fan += '<g transform="rotate(%d %d %d)">%s</g>' % (ang, w / 2, 640, _mini_card(w / 2, 330, 0, suit, rank, 1.25))
    body += '<g filter="url(#sh)">%s</g>' % fan
    name = fit_text("Zarn", FONT_SERIF, w / 2, 600, w * 0.62, 240, 300,
                    attrs='fill="url(#lg)" stroke="#2a1204" stroke-width="14" stroke-linejoin="round" paint-order="stroke"')
    body += '<g filter="url(#sh)">%s</g>' % name
    return doc(w, h, body, defs)


def assets():
    """(file name, width, height, build) for each size."""
    return [("zarn-%d.png" % s, s, s, icon_svg) for s in SIZES]
