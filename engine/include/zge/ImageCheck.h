// Checks an image file before it reaches the decoder. A PNG must be whole: the signature, a
// sane header first, every chunk complete with a correct CRC, a palette where one is needed,
// image data, and the end chunk. A truncated PNG would otherwise keep the decoder reading past
// the end for ever; a damaged one would decode to garbage or nothing.
//
// `Full` also inflates the image data and checks that it holds exactly the bytes the header
// asks for (what a decoder does, without filtering and converting the rows).
#ifndef ZGE_IMAGE_CHECK_H
#define ZGE_IMAGE_CHECK_H

#include <cstddef>
#include <string>

namespace zge {

enum class PngCheck { Structure, Full };

// True when the bytes start with the PNG signature.
bool looksLikePng(const void *data, size_t size);

// True when the bytes are a sound PNG; otherwise false with *why saying what is wrong.
bool checkPng(const void *data, size_t size, PngCheck depth, std::string *why);

// The same for a file: false when it cannot be read, is empty or is not a sound PNG.
bool checkPngFile(const std::string &path, PngCheck depth, std::string *why);

} // namespace zge

#endif
