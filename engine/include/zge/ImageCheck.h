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

struct SDL_Surface;

namespace zge {

enum class PngCheck { Structure, Full };

// True when the bytes start with the PNG signature.
bool looksLikePng(const void *data, size_t size);

// True when the bytes are a sound PNG; otherwise false with *why saying what is wrong.
bool checkPng(const void *data, size_t size, PngCheck depth, std::string *why);

// The same for a file: false when it cannot be read, is empty or is not a sound PNG.
bool checkPngFile(const std::string &path, PngCheck depth, std::string *why);

// An image file read whole, checked as above when it is a PNG, and decoded to ARGB8888; null
// with one message naming the file and the reason. Every image the engine loads comes here.
SDL_Surface *decodeImageFile(const std::string &path);

} // namespace zge

#endif
