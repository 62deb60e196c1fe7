#include "zge/LabelLayout.h"

#include <cstddef>

namespace zge {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Decodes one valid UTF-8 sequence at s[i]; returns its length, 0 when invalid.
size_t decodeOne(const std::string &s, size_t i, uint32_t &cp)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    size_t len;
    uint32_t min;
    if ((c & 0xE0) == 0xC0) {
        len = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size())
        return 0;
    for (size_t k = 1; k < len; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

enum class Cls { Space, Ideo, CloseWide, CloseNarrow, OpenWide, OpenNarrow, Other };

Cls classify(uint32_t cp)
{
    switch (cp) {
    case 0x20:
    case 0x09:
    case 0x3000:
        return Cls::Space;
    case ')':
    case ']':
    case '}':
    case ',':
    case '.':
    case ';':
    case ':':
    case '!':
    case '?':
    case '%':
    case 0x2019:
    case 0x201D:
        return Cls::CloseNarrow;
    case '(':
    case '[':
    case '{':
    case 0x2018:
    case 0x201C:
        return Cls::OpenNarrow;
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF01:
    case 0xFF1F:
    case 0xFF09:
    case 0x3009:
    case 0x300B:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x3015:
    case 0x3017:
    case 0xFF3D:
    case 0xFF5D:
        return Cls::CloseWide;
    case 0xFF08:
    case 0x3008:
    case 0x300A:
    case 0x300C:
    case 0x300E:
    case 0x3010:
    case 0x3014:
    case 0x3016:
    case 0xFF3B:
    case 0xFF5B:
        return Cls::OpenWide;
    default:
        return isCjkCodePoint(cp) ? Cls::Ideo : Cls::Other;
    }
}

bool canBreakBetween(Cls a, Cls b)
{
    if (b == Cls::Space)
        return false; // spaces stay with what precedes them
    if (a == Cls::Space)
        return true;
    if (b == Cls::CloseWide || b == Cls::CloseNarrow)
        return false;
    if (a == Cls::OpenWide || a == Cls::OpenNarrow)
        return false;
    if (a == Cls::Ideo || a == Cls::CloseWide)
        return true;
    return b == Cls::Ideo || b == Cls::OpenWide;
}

// One paragraph (no line feeds) as code points with their byte offsets into `text`.
struct Paragraph
{
    const std::string &text;
    std::vector<size_t> offset; // offset[i]: byte offset of code point i; back(): end
    std::vector<Cls> cls;
    std::vector<float> advance; // per code point, when estimating by advances

    size_t size() const { return cls.size(); }
    std::string slice(size_t a, size_t b) const { return text.substr(offset[a], offset[b] - offset[a]); }
};

// Index just past the last non-space code point in [a, b) (a when all are spaces).
size_t trimEnd(const Paragraph &p, size_t a, size_t b)
{
    while (b > a && p.cls[b - 1] == Cls::Space)
        --b;
    return b;
}

void wrapParagraph(const Paragraph &p, float maxWidth, const TextMeasure &measure, std::vector<std::string> &out)
{
    const bool byAdvance = !p.advance.empty();
    const size_t n = p.size();
    if (n == 0) {
        out.emplace_back();
        return;
    }
    // Units: runs between break opportunities. Leading spaces of the paragraph stay with the
    // first word, so the indentation survives.
    std::vector<size_t> starts{0};
    bool seenText = p.cls[0] != Cls::Space;
    for (size_t i = 1; i < n; ++i) {
        if (seenText && canBreakBetween(p.cls[i - 1], p.cls[i]))
            starts.push_back(i);
        if (p.cls[i] != Cls::Space)
            seenText = true;
    }
    starts.push_back(n);

    const float limit = maxWidth + 0.01f;
    const auto width = [&](size_t a, size_t b) { return a < b ? measure(p.slice(a, b)) : 0.0f; };
    // A unit's width: summed advances when given, else measured.
    const auto unitWidth = [&](size_t a, size_t b) {
        if (!byAdvance)
            return width(a, b);
        float w = 0;
        for (size_t i = a; i < b; ++i)
            w += p.advance[i];
        return w;
    };
    // Lines are filled by the units' own widths and measured whole where it matters, so a
    // long paragraph costs a few short measurements per unit and a few long ones per line.
    const size_t units = starts.size() - 1;
    std::vector<size_t> line; // units of the current line
    size_t lineStart = 0;     // where it starts (inside its first unit after a cut)
    float estimate = 0;       // its width with trailing spaces
    size_t u = 0;
    // Ends the current line before unit u (or at the paragraph's end). The estimate may have
    // let it run over: units are given back until it fits, and start the next line.
    const auto closeLine = [&] {
        size_t end = starts[line.back() + 1];
        while (line.size() > 1 && width(lineStart, trimEnd(p, lineStart, end)) > limit) {
            line.pop_back();
            end = starts[line.back() + 1];
        }
        out.push_back(p.slice(lineStart, trimEnd(p, lineStart, end)));
        u = line.back() + 1;
        line.clear();
    };
    while (u < units || !line.empty()) {
        if (u == units) {
            closeLine();
            continue;
        }
        const size_t a = starts[u], b = starts[u + 1], contentEnd = trimEnd(p, a, b);
        if (!line.empty()) {
            const float content = unitWidth(a, contentEnd);
            if (estimate + content <= limit || width(lineStart, contentEnd) <= limit) {
                estimate += contentEnd == b ? content : unitWidth(a, b);
                line.push_back(u++);
            } else {
                closeLine();
            }
            continue;
        }
        lineStart = a;
        // A unit wider than the limit on its own is cut between characters.
        while (contentEnd > lineStart + 1 && width(lineStart, contentEnd) > limit) {
            size_t lo = lineStart + 1, hi = contentEnd - 1; // the longest prefix that fits, at least one
            while (lo < hi) {
                size_t mid = (lo + hi + 1) / 2;
                if (width(lineStart, mid) <= limit)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            out.push_back(p.slice(lineStart, lo));
            lineStart = lo;
        }
        estimate = unitWidth(lineStart, b);
        line.push_back(u++);
    }
}

} // namespace

std::string sanitizeUtf8(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        size_t len = decodeOne(text, i, cp);
        if (len == 0) {
            appendUtf8(out, kReplacement);
            ++i;
            continue;
        }
        if (cp != 0)
            out.append(text, i, len);
        i += len;
    }
    return out;
}

std::vector<uint32_t> decodeUtf8(const std::string &text)
{
    std::vector<uint32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        size_t len = decodeOne(text, i, cp);
        out.push_back(len ? cp : kReplacement);
        i += len ? len : 1;
    }
    return out;
}

void appendUtf8(std::string &out, uint32_t cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacement;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

bool isCjkCodePoint(uint32_t cp)
{
    return (cp >= 0x2E80 && cp <= 0x2FFF) || // radicals, ideographic description
           (cp >= 0x3000 && cp <= 0x4DBF) || // punctuation, kana, bopomofo, hangul jamo, extension A
           (cp >= 0x4E00 && cp <= 0x9FFF) || // unified ideographs
           (cp >= 0xA960 && cp <= 0xA97F) || // hangul jamo extended
           (cp >= 0xAC00 && cp <= 0xD7AF) || // hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) || // compatibility ideographs
           (cp >= 0xFE30 && cp <= 0xFE4F) || // compatibility forms
           (cp >= 0xFF00 && cp <= 0xFFEF) || // full-width and half-width forms
           (cp >= 0x20000 && cp <= 0x3FFFF); // supplementary ideographs
}

bool containsCjk(const std::string &text)
{
    for (uint32_t cp : decodeUtf8(text))
        if (isCjkCodePoint(cp))
            return true;
    return false;
}

std::vector<std::string> wrapText(const std::string &text, float maxWidth, const TextMeasure &measure,
                                  const CharAdvance &advance)
{
    std::vector<std::string> lines;
    const std::string clean = sanitizeUtf8(text);
    size_t start = 0;
    while (start <= clean.size()) {
        size_t end = clean.find('\n', start);
        if (end == std::string::npos)
            end = clean.size();
        std::string para = clean.substr(start, end - start);
        if (!para.empty() && para.back() == '\r')
            para.pop_back();
        if (maxWidth <= 0 || !measure) {
            lines.push_back(para);
        } else {
            Paragraph p{para, {}, {}, {}};
            for (size_t i = 0; i < para.size();) {
                uint32_t cp = 0;
                size_t len = decodeOne(para, i, cp);
                if (len == 0)
                    len = 1; // not reached for sanitised text
                p.offset.push_back(i);
                p.cls.push_back(classify(cp));
                if (advance)
                    p.advance.push_back(advance(cp));
                i += len;
            }
            p.offset.push_back(para.size());
            wrapParagraph(p, maxWidth, measure, lines);
        }
        start = end + 1;
    }
    return lines;
}

} // namespace zge
