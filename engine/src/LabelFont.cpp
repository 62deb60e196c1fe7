/*
 * Finds a font face for a family, text and language, and opens it at a pixel size. resolve() works
 * out the language from the CJK characters, lets match() search the bundled faces or else
 * fontconfig, and remembers the answer; open() turns a face into an SDL_ttf font, kept for later
 * calls and read from a mapped file where possible. Both libraries start on first need. shutdown()
 * undoes it all in reverse order of dependence and leaves the object ready to start again.
 */
#include "zge/LabelFont.h"

#include "zge/Director.h"
#include "zge/LabelLayout.h"
#include "zge/Log.h"

#include <SDL_ttf.h>
#ifndef ZGE_NO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace zge {

namespace {

std::string guessLanguage(const std::vector<uint32_t> &cps)
{
    // Han characters don't settle the language, so the scan passes over them to the first kana or
    // Hangul: Han followed by hiragana gives "ja", Han alone "zh-cn".
    for (uint32_t cp : cps) {
        if (cp >= 0x3040 && cp <= 0x30FF)
            return "ja";
        if ((cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x1100 && cp <= 0x11FF))
            return "ko";
    }
    return "zh-cn";
}

#ifndef ZGE_NO_FONTCONFIG
std::string patternString(FcPattern *p, const char *object)
{
    // The string belongs to the pattern, so it is returned as a copy that outlives it.
    FcChar8 *s = nullptr;
    if (FcPatternGetString(p, object, 0, &s) == FcResultMatch && s)
        return reinterpret_cast<const char *>(s);
    return "";
}
#endif

} // namespace

LabelFonts &LabelFonts::instance()
{
    static LabelFonts *fonts = new LabelFonts(); // outlives static destructors
    return *fonts;
}

void LabelFonts::setAliasRules(const std::string &fontconfigXml)
{
    _aliasRules = fontconfigXml;
    _aliasesLoaded = false;
    // Faces found under the old rules may no longer be right. If fontconfig hasn't started yet,
    // the rules wait for ensureFontconfig() to load them.
    _faces.clear();
    if (_fcReady)
        loadAliasRules();
}

void LabelFonts::loadAliasRules()
{
#ifndef ZGE_NO_FONTCONFIG
    if (_aliasRules.empty())
        return;
    _aliasesLoaded =
        FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8 *>(_aliasRules.c_str()),
                                       FcTrue) == FcTrue;
    if (!_aliasesLoaded)
        logOnce("font:aliases", "fontconfig refused the application's font aliases");
#endif
}

void LabelFonts::addBundledFace(const std::string &family, const std::string &lang, const FontFace &face)
{
    _bundled[{family, lang}] = face;
    // An earlier answer, even a failed one, might now be met by the new face.
    _faces.clear();
}

void LabelFonts::clearBundledFaces()
{
    _bundled.clear();
    _faces.clear();
}

bool LabelFonts::ensureFontconfig()
{
    if (_fcReady)
        return true;
#ifdef ZGE_NO_FONTCONFIG
    logOnce("font:fcinit", "this build has no fontconfig: labels use the bundled faces only");
    return false;
#else
    if (!FcInit()) {
        logOnce("font:fcinit", "fontconfig could not start: labels draw no text");
        return false;
    }
    _fcReady = true;
    loadAliasRules();
    // ensureTtf() shares this flag: whichever library starts first registers the one hook that
    // shuts down both.
    if (!_hookRegistered) {
        _hookRegistered = true;
        Director::getInstance()->addShutdownHook([] { LabelFonts::instance().shutdown(); });
    }
    return true;
#endif
}

bool LabelFonts::ensureTtf()
{
    if (_ttfReady)
        return true;
    if (TTF_Init() != 0) {
        logOnce("font:ttfinit", std::string("SDL_ttf could not start: ") + TTF_GetError());
        return false;
    }
    _ttfReady = true;
    if (!_hookRegistered) {
        _hookRegistered = true;
        Director::getInstance()->addShutdownHook([] { LabelFonts::instance().shutdown(); });
    }
    return true;
}

FontFace LabelFonts::match(const std::string &family, const std::string &lang, const std::vector<unsigned> &mustCover,
                           bool bold, bool *covers)
{
    FontFace face;
    *covers = false;
    // Once there are bundled faces the system's fonts aren't consulted, and a miss returns an
    // empty face. The search goes from the exact pair to any family in the language, then the
    // family without a language, then the general entry.
    if (!_bundled.empty()) {
        for (const auto &k : {std::make_pair(family, lang), std::make_pair(std::string(), lang),
                              std::make_pair(family, std::string()), std::make_pair(std::string(), std::string())}) {
            auto it = _bundled.find(k);
            if (it == _bundled.end())
                continue;
            // A bundled face is cut to the game's own texts: trust it to cover them.
            *covers = true;
            return it->second;
        }
        return face;
    }
#ifdef ZGE_NO_FONTCONFIG
    (void)mustCover;
    (void)bold;
    return face;
#else
    FcPattern *pattern = FcPatternCreate();
    if (!pattern)
        return face;
    // The family goes in as a value, not parsed, so names with ':' or '-' mean nothing special.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
    if (!lang.empty())
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8 *>(lang.c_str()));
    if (bold)
        FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    // FcFontMatch expects a pattern that has been through both substitutions; the first one
    // applies the alias rules.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *m = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!m)
        return face;
    // Fontconfig returns its nearest match, so this family may differ from the one asked for.
    face.file = patternString(m, FC_FILE);
    face.family = patternString(m, FC_FAMILY);
    int index = 0;
    if (FcPatternGetInteger(m, FC_INDEX, 0, &index) == FcResultMatch)
        face.index = index;
    int weight = FC_WEIGHT_REGULAR;
    // Tells whether the face found is bold, not whether bold was requested; the label emboldens
    // the font itself if it isn't.
    face.bold = FcPatternGetInteger(m, FC_WEIGHT, 0, &weight) == FcResultMatch && weight >= FC_WEIGHT_BOLD;
    // The charset belongs to the match, so it must be tested before the pattern is destroyed. With
    // nothing to cover, the test succeeds.
    FcCharSet *charset = nullptr;
    if (FcPatternGetCharSet(m, FC_CHARSET, 0, &charset) == FcResultMatch && charset) {
        *covers = std::all_of(mustCover.begin(), mustCover.end(),
                              [&](unsigned cp) { return FcCharSetHasChar(charset, cp) == FcTrue; });
    }
    FcPatternDestroy(m);
    return face;
#endif
}

FontFace LabelFonts::resolve(const std::string &family, const std::string &text, const std::string &langHint, bool bold)
{
    // Bundled faces work without fontconfig. A failed start isn't remembered as a face, so the
    // next call tries again.
    if (_bundled.empty() && !ensureFontconfig())
        return {};
    std::vector<uint32_t> cps = decodeUtf8(text);
    // Up to 32 distinct characters serve as a sample, which keeps the coverage check short for
    // long texts.
    std::vector<unsigned> cjk;
    for (uint32_t cp : cps)
        if (isCjkCodePoint(cp) && cjk.size() < 32 && std::find(cjk.begin(), cjk.end(), cp) == cjk.end())
            cjk.push_back(cp);
    const std::string name = family.empty() ? "sans-serif" : family;
    // The hint counts only when there is CJK text: "Play" with the hint "ja" is looked up without
    // a language.
    const std::string lang = cjk.empty() ? "" : (langHint.empty() ? guessLanguage(cps) : langHint);
    const std::string key = name + '\n' + lang + (bold ? "\nbold" : "");
    auto it = _faces.find(key);
    if (it != _faces.end())
        return it->second;

    bool covers = false;
    FontFace face = match(name, lang, cjk, bold, &covers);
    if (!cjk.empty() && !covers) {
        // The family has no CJK glyphs here: any face of the language does better.
        bool anyCovers = false;
        FontFace fallback = match("sans-serif", lang, cjk, bold, &anyCovers);
        // If the fallback doesn't cover the text either, the family's own face stays, so its other
        // characters keep their look.
        if (anyCovers)
            face = fallback;
        else
            logOnce("font:cjk:" + key, "no installed font covers the CJK text of family \"" + name +
                                           "\"; install fonts-noto-cjk or fonts-wqy-microhei");
    }
    if (!face.found())
        logOnce("font:none:" + key, "no font found for family \"" + name + "\"");
    // A face that wasn't found is stored too, which saves repeating the search until the faces are
    // dropped.
    _faces.emplace(key, face);
    return face;
}

TTF_Font *LabelFonts::open(const FontFace &face, int pixelSize, bool embolden)
{
    if (!face.found() || pixelSize <= 0 || !ensureTtf())
        return nullptr;
    // Bold is a style set on the font object, so plain and emboldened text need separate fonts and
    // the flag is part of the key.
    auto key = std::make_tuple(face.file, face.index, pixelSize, embolden);
    auto it = _fonts.find(key);
    if (it != _fonts.end())
        return it->second;
    // Fonts read from a mapping of the file: shaping and glyph loads then cost no system calls.
    TTF_Font *font = nullptr;
    if (const Mapping *m = map(face.file)) {
        // The 1 makes SDL_ttf close the stream itself. The font goes on reading from the mapping,
        // which must therefore stay until the font is closed. The cast fits because map() takes
        // only files under 1 << 30 bytes.
        if (SDL_RWops *rw = SDL_RWFromConstMem(m->data, int(m->size)))
            font = TTF_OpenFontIndexRW(rw, 1, pixelSize, face.index);
    }
    // Reached when the file couldn't be mapped or the mapped data couldn't be opened.
    if (!font)
        font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!font) {
        logOnce("font:open:" + face.file, "cannot open font \"" + face.file + "\": " + TTF_GetError());
        return nullptr;
    }
    if (embolden)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    _fonts.emplace(key, font);
    return font;
}

const LabelFonts::Mapping *LabelFonts::map(const std::string &file)
{
    auto it = _mappings.find(file);
    // An entry without data records a failed attempt, so the file isn't opened and mapped again.
    if (it != _mappings.end())
        return it->second.data ? &it->second : nullptr;
    Mapping m;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    // An empty file can't be mapped, so size 0 is treated as a failure.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < (1 << 30)) {
        void *p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            m.data = p;
            m.size = size_t(st.st_size);
        }
    }
    // The mapping stays valid after its descriptor is closed.
    if (fd >= 0)
        ::close(fd);
    auto &slot = _mappings[file] = m;
    return slot.data ? &slot : nullptr;
}

void LabelFonts::shutdown()
{
    // Fonts read from the mappings, so they are closed before the files are unmapped, and before
    // TTF_Quit().
    for (auto &kv : _fonts)
        TTF_CloseFont(kv.second);
    _fonts.clear();
    for (auto &kv : _mappings)
        if (kv.second.data)
            ::munmap(kv.second.data, kv.second.size);
    _mappings.clear();
    _faces.clear();
    if (_ttfReady)
        TTF_Quit();
    _ttfReady = false;
#ifndef ZGE_NO_FONTCONFIG
    if (_fcReady)
        FcFini();
#endif
    _fcReady = false;
    _aliasesLoaded = false;
    // Lets a later start register the hook again. The alias rules and bundled faces are kept for
    // it.
    _hookRegistered = false;
}

} // namespace zge
