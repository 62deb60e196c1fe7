/*
 * Turns a string into textures and draws them as a node. Setters that affect measurement call
 * relayout(), which picks the font, wraps the text and sets the content size at once; alignment
 * setters just mark the picture as stale. The picture itself is made in draw(), when render() puts
 * the lines on one canvas and cuts it into tiles. Glyphs are rendered white, so colour and opacity
 * are applied at drawing time and need no new render.
 */
#include "zge/Label.h"

#include "zge/Backend.h"
#include "zge/Director.h"
#include "zge/LabelLayout.h"
#include "zge/Log.h"
#include "zge/Renderer.h"
#include "zge/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace zge {

namespace {
// Tiles keep every texture within what any renderer accepts.
constexpr int kMaxTile = 2048;
constexpr int kMaxPixelSize = 1024;

int maxTileSize()
{
    int limit = kMaxTile;
    Backend *b = Director::getInstance()->getBackend();
    SDL_RendererInfo info;
    // A reported size of 0 sets no limit and is skipped. A renderer that allows 4096 still gets
    // 2048.
    if (b && b->getSdlRenderer() && SDL_GetRendererInfo(b->getSdlRenderer(), &info) == 0) {
        if (info.max_texture_width > 0)
            limit = std::min(limit, info.max_texture_width);
        if (info.max_texture_height > 0)
            limit = std::min(limit, info.max_texture_height);
    }
    return limit;
}
} // namespace

Label *Label::create(const std::string &text, const std::string &fontFamily, float fontSize, const Size &dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign)
{
    return createAndInit<Label>(text, fontFamily, fontSize, dimensions, hAlign, vAlign);
}

Label::Label() = default;

Label::~Label()
{
    releaseTiles();
}

bool Label::init()
{
    setAnchorPoint({0.5f, 0.5f});
    relayout();
    return true;
}

bool Label::init(const std::string &text, const std::string &fontFamily, float fontSize, const Size &dimensions,
                 TextHAlignment hAlign, TextVAlignment vAlign)
{
    setAnchorPoint({0.5f, 0.5f});
    // The fields are set directly, not through their setters, so that the layout runs once, at the
    // end.
    _text = sanitizeUtf8(text);
    _family = fontFamily;
    _dimensions = {std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height)};
    _hAlign = hAlign;
    _vAlign = vAlign;
    setFontSize(fontSize); // lays out
    return true;
}

void Label::setString(const std::string &text)
{
    // Compared after cleaning, so input that cleans to the present text costs no layout.
    std::string clean = sanitizeUtf8(text);
    if (clean == _text)
        return;
    _text = std::move(clean);
    relayout();
}

void Label::setFontFamily(const std::string &family)
{
    if (family == _family)
        return;
    _family = family;
    relayout();
}

void Label::setFontSize(float size)
{
    _fontSize = size;
    // The size is capped before rounding, so a huge value can't overflow. 23.6 gives 24; 5000
    // gives 1024, 0.3 gives 1 and NaN gives 1, and these three are logged.
    int px = std::isfinite(size) ? int(std::lround(std::min(size, float(kMaxPixelSize)))) : 1;
    if (px < 1 || !(size <= float(kMaxPixelSize)))
        logOnce("label:size", "label font size " + std::to_string(size) + " is out of range; using " +
                                  std::to_string(std::clamp(px, 1, kMaxPixelSize)));
    _pixelSize = std::clamp(px, 1, kMaxPixelSize);
    relayout();
}

void Label::setLanguageHint(const std::string &lang)
{
    if (lang == _langHint)
        return;
    _langHint = lang;
    relayout();
}

void Label::setBold(bool bold)
{
    if (bold == _bold)
        return;
    _bold = bold;
    relayout();
}

void Label::setDimensions(const Size &dimensions)
{
    // Negative sides become 0, and a side of 0 takes its length from the text in relayout().
    Size d{std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height)};
    if (d == _dimensions)
        return;
    _dimensions = d;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment a)
{
    if (a == _hAlign)
        return;
    _hAlign = a;
    // Alignment moves the lines within the box but changes neither wrapping nor size, so a new
    // render is enough.
    _renderDirty = true;
    noteSceneChange();
}

void Label::setVerticalAlignment(TextVAlignment a)
{
    if (a == _vAlign)
        return;
    _vAlign = a;
    _renderDirty = true;
    noteSceneChange();
}

void Label::relayout()
{
    noteSceneChange();
    _renderDirty = true;
    // Old results go first: with no font or an empty text the label is left without lines, and
    // render() then makes no tiles.
    _lines.clear();
    _lineWidths.clear();
    _textHeight = 0;
    _face = LabelFonts::instance().resolve(_family, _text, _langHint, _bold);
    // Emboldening is asked for only when the face found isn't bold itself, or the strokes would be
    // thickened twice. render() must use the same arguments to get the font measured here.
    TTF_Font *font = LabelFonts::instance().open(_face, _pixelSize, _bold && !_face.bold);
    if (font && !_text.empty()) {
        _lineSkip = float(TTF_FontLineSkip(font));
        _fontHeight = float(TTF_FontHeight(font));
        auto measure = [font](const std::string &s) {
            int w = 0, h = 0;
            if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0)
                return 0.0f;
            return float(w);
        };
        // Each code point is measured once per layout, however often it occurs. One without
        // metrics counts as zero wide.
        std::unordered_map<uint32_t, float> advances;
        auto advance = [font, &advances](uint32_t cp) {
            auto it = advances.find(cp);
            if (it != advances.end())
                return it->second;
            int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
            if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv) != 0)
                adv = 0;
            return advances[cp] = float(adv);
        };
        _lines = wrapText(_text, _dimensions.width, measure, advance);
        for (const std::string &line : _lines)
            _lineWidths.push_back(measure(line));
        // Line tops are one skip apart and the last line needs its full height: 3 lines with skip
        // 30 and height 28 take 2 × 30 + 28 = 88.
        _textHeight = float(_lines.size() - 1) * _lineSkip + _fontHeight;
    }
    float widest = _lineWidths.empty() ? 0.0f : *std::max_element(_lineWidths.begin(), _lineWidths.end());
    // The qualified call goes straight to Node's version, whatever Label does with its own.
    Node::setContentSize({_dimensions.width > 0 ? _dimensions.width : widest,
                          _dimensions.height > 0 ? _dimensions.height : _textHeight});
}

void Label::releaseTiles()
{
    for (Tile &t : _tiles)
        if (t.texture)
            t.texture->release();
    _tiles.clear();
}

bool Label::render()
{
    releaseTiles();
    const Size &size = getContentSize();
    // Rounded up so that a fractional size doesn't lose its last row or column of pixels.
    int w = int(std::ceil(size.width)), h = int(std::ceil(size.height));
    if (_lines.empty() || w <= 0 || h <= 0)
        return true;
    TTF_Font *font = LabelFonts::instance().open(_face, _pixelSize, _bold && !_face.bold);
    if (!font)
        return false;
    SDL_Surface *canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) {
        logOnce("label:canvas", std::string("cannot make a label surface: ") + SDL_GetError());
        return false;
    }
    // White, fully transparent: blended glyph edges keep their colour.
    SDL_FillRect(canvas, nullptr, 0x00FFFFFFu);
    // With height 100 and text 60 high, top is 0, 20 or 40. Text taller than the box makes this
    // negative: centred text is then cut at both ends, bottom-aligned text at its start.
    float free = float(h) - _textHeight;
    float top = _vAlign == TextVAlignment::Top ? 0.0f : _vAlign == TextVAlignment::Center ? free / 2 : free;
    for (size_t i = 0; i < _lines.size(); ++i) {
        if (_lines[i].empty())
            continue;
        SDL_Surface *line = TTF_RenderUTF8_Blended(font, _lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!line)
            continue;
        float lw = float(line->w);
        float x = 0;
        // A line wider than the canvas stays at 0 whatever the alignment, so its beginning shows
        // and its end is clipped.
        if (lw < float(w))
            x = _hAlign == TextHAlignment::Left     ? 0.0f
                : _hAlign == TextHAlignment::Center ? std::floor((float(w) - lw) / 2)
                                                    : float(w) - lw;
        SDL_Rect dst{int(x), int(std::floor(top + float(i) * _lineSkip)), line->w, line->h};
        // Where the boxes of two lines overlap, blending keeps the upper line's pixels; a plain
        // copy would wipe them with clear ones.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(line, nullptr, canvas, &dst);
        SDL_FreeSurface(line);
    }
    const int tile = maxTileSize();
    bool ok = true;
    for (int ty = 0; ty < h && ok; ty += tile) {
        for (int tx = 0; tx < w && ok; tx += tile) {
            int tw = std::min(tile, w - tx), th = std::min(tile, h - ty);
            // The part borrows the canvas's pixels and pitch without copying, so the canvas must
            // outlive it. A canvas 3000 wide with tiles of 2048 gives parts of 2048 and 952.
            SDL_Surface *part = SDL_CreateRGBSurfaceWithFormatFrom(
                static_cast<uint8_t *>(canvas->pixels) + size_t(ty) * size_t(canvas->pitch) + size_t(tx) * 4, tw, th,
                32, canvas->pitch, SDL_PIXELFORMAT_ARGB8888);
            Texture *t = part ? Texture::createWithSurface(part) : nullptr;
            if (part)
                SDL_FreeSurface(part);
            if (!t) {
                ok = false;
                break;
            }
            t->retain();
            _tiles.push_back({t, Rect(float(tx), float(ty), float(tw), float(th))});
        }
    }
    SDL_FreeSurface(canvas);
    ++_renderCount;
    return ok;
}

void Label::draw(Renderer &renderer, const DrawContext &ctx)
{
    if (_renderDirty) {
        render();
        // Cleared whatever render() returned, so a failed render isn't repeated on each frame.
        _renderDirty = false;
    }
    if (_tiles.empty() || ctx.opacity == 0)
        return;
    const float height = getContentSize().height;
    bool fx = ctx.toWorld.sx < 0, fy = ctx.toWorld.sy < 0;
    for (const Tile &t : _tiles) {
        // Tiles are measured from the top, local coordinates from the bottom: in a label 3000
        // high, the first tile of 2048 lies at y = 952 and the second, 952 high, at 0.
        Rect local(t.area.origin.x, height - t.area.origin.y - t.area.size.height, t.area.size.width,
                   t.area.size.height);
        renderer.drawTexture(t.texture, {0, 0, t.area.size.width, t.area.size.height}, ctx.toWorld.applyRect(local), fx,
                             fy, ctx.color, ctx.opacity);
    }
}

} // namespace zge
