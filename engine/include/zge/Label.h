// Label: text in a system font found by family name, centre-anchored like a sprite.
//
// Size: with no width limit the content size is the text's own size (the widest line by
// the lines' height). With a width limit the text wraps to it (see LabelLayout.h) and the
// content width is the limit. A height of 0 means "as high as the text"; a fixed height
// places the text block by the vertical alignment and cuts what does not fit.
// Lines are aligned inside the content width by the horizontal alignment.
//
// The text is drawn in the node's colour (setColor), with its opacity; changing them does
// not redraw the text. Text, font, size, limits and alignment changes lay it out again at
// once (so getContentSize() measures) and render it again on the next draw.
//
// When no font can be found or opened, the label keeps its text, measures 0 × 0 and draws
// nothing; the reason is reported once.
#ifndef ZGE_LABEL_H
#define ZGE_LABEL_H

#include "zge/LabelFont.h"
#include "zge/Node.h"

#include <string>
#include <vector>

namespace zge {

class Texture;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node
{
public:
    // dimensions: (width limit, fixed height); 0 leaves either free.
    static Label *create(const std::string &text, const std::string &fontFamily, float fontSize,
                         const Size &dimensions = Size(0, 0), TextHAlignment hAlign = TextHAlignment::Left,
                         TextVAlignment vAlign = TextVAlignment::Top);
    ZGE_CREATE_FUNC(Label)

    Label();
    ~Label() override;
    bool init() override;
    bool init(const std::string &text, const std::string &fontFamily, float fontSize, const Size &dimensions,
              TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string &text);
    const std::string &getString() const { return _text; }
    void setFontFamily(const std::string &family);
    const std::string &getFontFamily() const { return _family; }
    // Font size in layout units (rounded to whole pixels, at least 1).
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    // Language of CJK text for choosing the face ("zh-cn", "zh-tw", "ja", "ko"); empty: guessed.
    void setLanguageHint(const std::string &lang);
    // A bold weight: the family's bold face, or its glyphs drawn thicker when it has none.
    void setBold(bool bold);
    bool isBold() const { return _bold; }

    void setDimensions(const Size &dimensions);
    const Size &getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions({width, _dimensions.height}); }
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return _vAlign; }

    // The lines after wrapping, and each one's width.
    const std::vector<std::string> &getLines() const { return _lines; }
    const std::vector<float> &getLineWidths() const { return _lineWidths; }
    size_t getLineCount() const { return _lines.size(); }
    float getLineHeight() const { return _lineSkip; }
    // The face in use (empty file when none was found).
    const FontFace &getFontFace() const { return _face; }
    // How many times the text has been rendered into textures.
    unsigned getRenderCount() const { return _renderCount; }

    // A content size other than the layout's is ignored: the label sizes itself.
    void setContentSize(const Size &) override {}

    void draw(Renderer &renderer, const DrawContext &ctx) override;

private:
    struct Tile
    {
        Texture *texture = nullptr; // retained
        Rect area;                  // in the label's pixels, top-left origin
    };
    void relayout();
    bool render();
    void releaseTiles();

    std::string _text;
    std::string _family;
    std::string _langHint;
    bool _bold = false;
    float _fontSize = 12.0f;
    Size _dimensions;
    TextHAlignment _hAlign = TextHAlignment::Left;
    TextVAlignment _vAlign = TextVAlignment::Top;

    FontFace _face;
    int _pixelSize = 12;
    float _lineSkip = 0;
    float _fontHeight = 0;
    std::vector<std::string> _lines;
    std::vector<float> _lineWidths;
    float _textHeight = 0;

    std::vector<Tile> _tiles;
    bool _renderDirty = true;
    unsigned _renderCount = 0;
};

} // namespace zge

#endif
