// System fonts for labels: a family name resolved to a font file through fontconfig, and
// open font handles shared per (file, face index, pixel size).
//
// Family names fontconfig does not know are mapped by the application's aliases
// (setAliasRules). Text holding CJK characters is also matched with a
// language ("zh-cn" unless a hint says otherwise), since a plain family query may settle on
// a Latin face. Everything is released at Director::purge().
#ifndef ZGE_LABEL_FONT_H
#define ZGE_LABEL_FONT_H

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace zge {

struct FontFace
{
    std::string file; // empty: nothing found
    int index = 0;    // face index inside a collection (.ttc)
    std::string family;
    bool bold = false; // the face itself is of a bold weight
    bool found() const { return !file.empty(); }
};

class LabelFonts
{
public:
    static LabelFonts &instance();

    // The face for a family and the text it will show. langHint ("zh-cn", "zh-tw", "ja", ...)
    // is used for CJK text; empty: guessed from the text. bold asks for a bold weight of the
    // family (the face says whether it has one). Results are cached.
    FontFace resolve(const std::string &family, const std::string &text, const std::string &langHint = "",
                     bool bold = false);
    // An open handle (owned by the cache; valid until shutdown), null with a message on failure.
    // embolden: the glyphs are drawn thicker (for a bold weight the face does not have).
    TTF_Font *open(const FontFace &face, int pixelSize, bool embolden = false);

    // Closes every handle and shuts down SDL_ttf and fontconfig.
    void shutdown();
    size_t openHandleCount() const { return _fonts.size(); }
    // Family aliases of the application (a fontconfig XML document), loaded into fontconfig
    // now or when it starts, and again after a shutdown; faces resolved before are forgotten.
    void setAliasRules(const std::string &fontconfigXml);
    // Whether the application's alias rules were accepted by fontconfig.
    bool aliasesLoaded() const { return _aliasesLoaded; }

    // Faces shipped with the game, for platforms without fontconfig (the browser). When any are
    // given, resolve() picks among them only: the entry for (family, language) first, then
    // ("", language), then (family, ""), then ("", ""). Language is "" for text without CJK.
    void addBundledFace(const std::string &family, const std::string &lang, const FontFace &face);
    void clearBundledFaces();

private:
    LabelFonts() = default;
    bool ensureFontconfig();
    void loadAliasRules();
    bool ensureTtf();
    FontFace match(const std::string &family, const std::string &lang, const std::vector<unsigned> &mustCover,
                   bool bold, bool *covers);

    struct Mapping
    {
        void *data = nullptr;
        size_t size = 0;
    };
    // The file mapped read-only (kept until shutdown); null when it cannot be mapped.
    const Mapping *map(const std::string &file);

    bool _fcReady = false;
    bool _ttfReady = false;
    bool _hookRegistered = false;
    bool _aliasesLoaded = false;
    std::string _aliasRules;
    std::map<std::string, FontFace> _faces;                               // family|lang -> face
    std::map<std::tuple<std::string, int, int, bool>, TTF_Font *> _fonts; // (file, index, size, emboldened)
    std::map<std::string, Mapping> _mappings;                             // file -> its mapping
    std::map<std::pair<std::string, std::string>, FontFace> _bundled;     // (family, lang) -> face
};

} // namespace zge

#endif
