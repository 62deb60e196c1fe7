/*
 * Checks PNG files chunk by chunk and decodes image files into ARGB8888 surfaces. The check walks
 * from the signature to the end chunk, carrying the header's size and format forward to judge the
 * palette and the image data. A full check also inflates the data and compares its size with what
 * the header implies, keeping none of the pixels. Decoding reads the whole file, runs the
 * structure check if it starts like a PNG, and only then passes the bytes to SDL_image. Other
 * formats go to SDL_image directly.
 */
#include "zge/ImageCheck.h"

#include "zge/FileUtils.h"
#include "zge/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace zge {

namespace {

const unsigned char kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// Larger images are refused: decoding one would take gigabytes.
constexpr uint64_t kMaxPixels = uint64_t(1) << 28;

// PNG stores numbers with the highest byte first: 00 00 01 00 gives 256. The caller must make sure
// that four bytes are there.
uint32_t be32(const unsigned char *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// It always returns false, so a check can set the reason and leave in one statement; why may be
// null.
bool fail(std::string *why, const std::string &text)
{
    if (why)
        *why = text;
    return false;
}

int channels(int colourType)
{
    switch (colourType) {
    case 0:
        return 1; // grey
    case 2:
        return 3; // RGB
    case 3:
        return 1; // palette index
    case 4:
        return 2; // grey and alpha
    case 6:
        return 4; // RGBA
    default:
        return 0;
    }
}

// Unknown colour types are refused here, before channels is asked about them, so the bits per
// pixel are never 0 in an accepted header.
bool depthAllowed(int colourType, int depth)
{
    switch (colourType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

// Bytes of filtered rows for a w × h image (one filter byte per row).
uint64_t rowBytes(uint64_t w, uint64_t h, int bitsPerPixel)
{
    // An empty interlace pass has no rows in the data, so not even filter bytes are counted.
    if (w == 0 || h == 0)
        return 0;
    // Rows are padded to whole bytes: 10 pixels of 1 bit need 2 bytes, and 3 with the filter byte.
    return h * (1 + (w * uint64_t(bitsPerPixel) + 7) / 8);
}

// What the image data inflates to, interlaced images as their seven passes.
uint64_t expectedDataSize(uint32_t w, uint32_t h, int bitsPerPixel, bool interlaced)
{
    if (!interlaced)
        return rowBytes(w, h, bitsPerPixel);
    // Start offsets and steps of the seven Adam7 passes, columns first and then rows.
    static const int x0[7] = {0, 4, 0, 2, 0, 1, 0}, dx[7] = {8, 8, 4, 4, 2, 2, 1};
    static const int y0[7] = {0, 0, 4, 0, 2, 0, 1}, dy[7] = {8, 8, 8, 4, 4, 2, 2};
    uint64_t total = 0;
    for (int pass = 0; pass < 7; ++pass) {
        // Counts the columns of this pass, rounding up. For width 5 the second pass starts at
        // column 4 and gets (5 - 4 + 7) / 8 = 1 column; for width 4 it gets none. The test comes
        // first because the unsigned subtraction would wrap around.
        uint64_t pw = w > uint32_t(x0[pass]) ? (uint64_t(w) - x0[pass] + dx[pass] - 1) / dx[pass] : 0;
        uint64_t ph = h > uint32_t(y0[pass]) ? (uint64_t(h) - y0[pass] + dy[pass] - 1) / dy[pass] : 0;
        total += rowBytes(pw, ph, bitsPerPixel);
    }
    return total;
}

// Inflates the image data into a small window, counting the bytes.
class Inflater
{
public:
    Inflater() { _ok = inflateInit(&_z) == Z_OK; }
    ~Inflater()
    {
        // The stream may only be ended if it was set up.
        if (_ok)
            inflateEnd(&_z);
    }
    // A copy would share zlib's internal state and end it a second time.
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    // False when the stream is broken or holds more than `limit` bytes.
    bool feed(const unsigned char *data, size_t size, uint64_t limit)
    {
        if (!_ok)
            return false;
        // Once the stream has ended, a further chunk is accepted only if it is empty.
        if (_ended)
            return size == 0;
        _z.next_in = const_cast<unsigned char *>(data);
        _z.avail_in = unsigned(size);
        // The zlib state lives on between calls, so the data may be split over chunks at any byte.
        // The window is overwritten on each turn, as only the number of bytes matters.
        while (_z.avail_in > 0 && !_ended) {
            _z.next_out = _window;
            _z.avail_out = sizeof _window;
            int r = inflate(&_z, Z_NO_FLUSH);
            _out += sizeof _window - _z.avail_out;
            // Testing after each window stops a tiny file that inflates hugely at no more than 64
            // KiB past the limit.
            if (_out > limit)
                return false;
            // A buffer error is accepted only with a full window, where the next turn makes room;
            // with space left it means no progress is possible.
            if (r == Z_STREAM_END)
                _ended = true;
            else if (r != Z_OK && !(r == Z_BUF_ERROR && _z.avail_out == 0))
                return false;
        }
        return true;
    }
    bool ended() const { return _ended; }
    uint64_t produced() const { return _out; }

private:
    z_stream _z{};
    unsigned char _window[1 << 16];
    uint64_t _out = 0;
    bool _ok = false;
    bool _ended = false;
};

} // namespace

bool looksLikePng(const void *data, size_t size)
{
    return data && size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

// Returns true only on reaching a valid end chunk, and otherwise puts the first problem found in
// why. A structure check covers chunk order, sizes, CRCs and the header; a full check adds the
// inflated image data.
bool checkPng(const void *bytes, size_t size, PngCheck depth, std::string *why)
{
    const unsigned char *p = static_cast<const unsigned char *>(bytes);
    if (!p || size == 0)
        return fail(why, "the file is empty");
    if (!looksLikePng(p, size))
        return fail(why, "it is not a PNG image");

    std::unique_ptr<Inflater> inflater; // made only for a full check
    if (depth == PngCheck::Full)
        inflater = std::make_unique<Inflater>();

    size_t off = sizeof kSignature;
    uint32_t width = 0, height = 0;
    int bitsPerPixel = 0, colourType = -1;
    bool interlaced = false, palette = false, data = false, dataEnded = false;
    uint64_t expected = 0;
    for (int index = 0;; ++index) {
        // A chunk has at least 12 bytes: length, type and CRC, 4 each. The offset never passes
        // size, so the subtraction cannot wrap.
        if (size - off < 12)
            return fail(why, "it is cut short (no end chunk)");
        const uint32_t length = be32(p + off);
        // Comparing with the bytes left, rather than adding length to the offset, avoids overflow.
        // It must precede the CRC test, which reads the body and the 4 bytes after it.
        if (length > 0x7fffffffu || length > size - off - 12)
            return fail(why, "it is cut short inside a chunk");
        const unsigned char *type = p + off + 4;
        const unsigned char *body = type + 4;
        // The CRC covers the type and the body but not the length field, hence length + 4.
        if (uint32_t(crc32(0, type, length + 4)) != be32(body + length))
            return fail(why, "a chunk is damaged (CRC mismatch)");
        for (int i = 0; i < 4; ++i) {
            const unsigned char c = type[i];
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
                return fail(why, "it holds a chunk of no known kind");
        }
        const std::string name(reinterpret_cast<const char *>(type), 4);
        if (index == 0 && name != "IHDR")
            return fail(why, "its header chunk is missing");

        if (name == "IHDR") {
            if (index != 0 || length != 13)
                return fail(why, "its header chunk is malformed");
            width = be32(body);
            height = be32(body + 4);
            const int bitDepth = body[8];
            colourType = body[9];
            // Both sides are below 2^31, so the product fits in 64 bits. An image of 16384 × 16384
            // is exactly at the pixel limit and passes; one more row is refused.
            if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu ||
                uint64_t(width) * height > kMaxPixels)
                return fail(why, "its size is out of range");
            // Bytes 10 and 11 are the compression and filter methods, where PNG defines only 0;
            // byte 12 is 0 for plain or 1 for interlaced.
            if (!depthAllowed(colourType, bitDepth) || body[10] != 0 || body[11] != 0 || body[12] > 1)
                return fail(why, "its header names an unknown format");
            interlaced = body[12] == 1;
            bitsPerPixel = bitDepth * channels(colourType);
            // A plain 2 × 2 RGBA image with 8 bits per channel gives 2 × (1 + 8) = 18 bytes.
            expected = expectedDataSize(width, height, bitsPerPixel, interlaced);
        } else if (name == "PLTE") {
            // An entry takes 3 bytes, at most 256 entries fit, and the palette must come before
            // the image data.
            if (length == 0 || length % 3 != 0 || length / 3 > 256 || data)
                return fail(why, "its palette is malformed");
            palette = true;
        } else if (name == "IDAT") {
            if (colourType == 3 && !palette)
                return fail(why, "its palette is missing");
            if (dataEnded)
                return fail(why, "its image data is split");
            data = true;
            if (inflater && !inflater->feed(body, length, expected))
                return fail(why, "its image data is damaged");
        } else if (name == "IEND") {
            if (!data)
                return fail(why, "it holds no image data");
            // Too many bytes already failed in feed; this catches a stream that stops early or
            // yields too few.
            if (inflater && (!inflater->ended() || inflater->produced() != expected))
                return fail(why, "its image data is incomplete");
            return true; // bytes after the end chunk are ignored, as decoders do
        } else if (type[0] >= 'A' && type[0] <= 'Z') {
            // An uppercase first letter marks a chunk that a decoder must understand. Others, such
            // as tEXt, may be skipped.
            return fail(why, "it holds a chunk of no known kind");
        }
        // Image data chunks must follow one another, so any other chunk after the first of them
        // closes the run.
        if (data && name != "IDAT")
            dataEnded = true;
        off += 12 + size_t(length);
    }
}

namespace {

// An ARGB8888 copy of a decoded image. Most come as RGBA bytes (ABGR8888): their channels are
// only reordered, as SDL's conversion does, without its generic per-pixel path.
SDL_Surface *toArgb(SDL_Surface *s)
{
    // Colour keys, surfaces that need locking and other pixel formats are left to SDL's own
    // conversion.
    if (s->format->format != SDL_PIXELFORMAT_ABGR8888 || SDL_HasColorKey(s) || SDL_MUSTLOCK(s))
        return SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface *out = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    for (int y = 0; y < s->h; ++y) {
        // Rows are found through the pitch, since either surface may have padding after its
        // pixels.
        const auto *in = reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(s->pixels) + y * s->pitch);
        auto *o = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(out->pixels) + y * out->pitch);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = in[x];
            // Green and alpha stay in place while red and blue swap: 0x80332211 becomes
            // 0x80112233.
            o[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
        }
    }
    return out;
}

} // namespace

// Returns a new surface that the caller must free, or null after logging the reason.
SDL_Surface *decodeImageFile(const std::string &path)
{
    // Read whole and checked first: the decoder never sees a truncated or damaged PNG (it can
    // keep reading past the end of a cut-short one for ever).
    std::string bytes, why;
    if (!FileUtils::getInstance()->getContents(path, &bytes)) {
        logOnce("image:" + path, "cannot load image \"" + path + "\": it cannot be read");
        return nullptr;
    }
    if (looksLikePng(bytes.data(), bytes.size()) && !checkPng(bytes.data(), bytes.size(), PngCheck::Structure, &why)) {
        logOnce("image:" + path, "cannot load image \"" + path + "\": " + why);
        return nullptr;
    }
    // The stream reads straight from bytes without copying, so bytes must outlive the decoding.
    SDL_RWops *rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes SDL_image close the stream, even when loading fails.
    SDL_Surface *s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        logOnce("image:" + path,
                "cannot load image \"" + path + "\": " + (bytes.empty() ? "the file is empty" : IMG_GetError()));
        return nullptr;
    }
    SDL_Surface *argb = toArgb(s);
    // toArgb always makes a separate surface, so the decoded one is freed whether or not the
    // conversion worked.
    SDL_FreeSurface(s);
    if (!argb)
        logMessage(std::string("cannot convert an image: ") + SDL_GetError());
    return argb;
}

bool checkPngFile(const std::string &path, PngCheck depth, std::string *why)
{
    std::string bytes;
    // Reading fails with its own reason, so an unreadable file is not reported as an empty one.
    if (!FileUtils::getInstance()->getContents(path, &bytes))
        return fail(why, "it cannot be read");
    return checkPng(bytes.data(), bytes.size(), depth, why);
}

} // namespace zge
