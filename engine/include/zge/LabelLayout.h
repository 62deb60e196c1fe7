// Text layout for labels: UTF-8 clean-up and line breaking to a width limit.
//
// Lines break at line feeds, after spaces, and between any two CJK characters, except that
// closing punctuation never starts a line and opening punctuation never ends one. A word
// wider than the limit is broken between characters. Spaces where a line is broken are
// dropped; spaces at the start of a paragraph are kept (indentation).
#ifndef ZGE_LABEL_LAYOUT_H
#define ZGE_LABEL_LAYOUT_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zge {

// Width of a piece of text in layout units (the label measures with its font).
using TextMeasure = std::function<float(const std::string &utf8)>;
// Advance of one character, for estimating widths cheaply (optional).
using CharAdvance = std::function<float(uint32_t codePoint)>;

// The text with every invalid UTF-8 sequence replaced by U+FFFD and NUL bytes removed.
std::string sanitizeUtf8(const std::string &text);
// Code points of valid UTF-8 (pass sanitised text).
std::vector<uint32_t> decodeUtf8(const std::string &text);
void appendUtf8(std::string &out, uint32_t cp);

// Ideographs, kana, hangul and full-width forms: text that needs a CJK face.
bool isCjkCodePoint(uint32_t cp);
bool containsCjk(const std::string &text);

// Lines of the text. maxWidth <= 0: no limit, only line feeds break. With `advance`, lines
// are filled by summed advances and only whole lines are measured; every line still fits.
std::vector<std::string> wrapText(const std::string &text, float maxWidth, const TextMeasure &measure,
                                  const CharAdvance &advance = {});

} // namespace zge

#endif
