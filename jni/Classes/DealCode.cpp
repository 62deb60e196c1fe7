/*
 * Turns a 32-bit key into an eight-character code and back, and words the outcome for the player.
 * FormatDealCode sets three check bits above the key, cuts the 35 bits into seven characters and
 * appends a Luhn character. ParseDealCode reverses this and recomputes both checks with the same
 * helpers, so changing a check or the alphabet's order would make codes already written down
 * unreadable.
 */
#include "DealCode.h"

#include <cstring>

namespace zarn {

// A character's position is its value: '0' is 0, 'A' is 10, 'Z' is 31. The 33rd element is the
// terminating zero that strchr needs.
const char kDealCodeAlphabet[33] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

namespace {

constexpr int kDataChars = 7; // 35 bits: the key's 32 and 3 check bits on top
constexpr int kCodeChars = 8;

// Three bits from a mix of the key, kept above it.
std::uint32_t KeyCheckBits(std::uint32_t key)
{
    // The mix relies on unsigned products wrapping at 32 bits; the final shift leaves a value from
    // 0 to 7.
    std::uint32_t x = key * 0x9E3779B1u;
    x ^= x >> 15;
    x *= 0x85EBCA77u;
    x ^= x >> 13;
    return x >> 29;
}

// Luhn mod 32 over the values, from the right (the check character appended makes the sum 0).
int LuhnCheckValue(const int *values, int n)
{
    int sum = 0;
    bool twice = true; // the rightmost of the data is doubled, the check character is not
    for (int i = n - 1; i >= 0; --i) {
        int v = values[i];
        if (twice) {
            v *= 2;
            // Adding the two base-32 digits keeps a doubled value below 32 and different for each
            // v: 20 gives 40, then 1 + 8 = 9; 31 gives 62, then 1 + 30 = 31.
            v = v / 32 + v % 32;
        }
        sum += v;
        twice = !twice;
    }
    // The outer remainder gives 0, not 32, when the sum is already a multiple of 32.
    return (32 - sum % 32) % 32;
}

int ValueOf(char c)
{
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O')
        return 0;
    if (c == 'I' || c == 'L')
        return 1;
    const char *at = std::strchr(kDealCodeAlphabet, c);
    // strchr also finds the terminator, so without the first test a zero character would get the
    // value 32.
    return (c != '\0' && at) ? static_cast<int>(at - kDealCodeAlphabet) : -1;
}

// The UTF-8 character starting at text[i] and its length.
std::string CharacterAt(const std::string &text, size_t i, size_t *length)
{
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // A byte that cannot lead a sequence counts as one character, and a sequence cut off by the
    // end of the text is clipped below. The length is therefore at least 1, which keeps
    // ParseDealCode's loop moving.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + n > text.size())
        n = text.size() - i;
    *length = n;
    return text.substr(i, n);
}

} // namespace

std::uint32_t DealKeyOfSeed(std::uint64_t seed)
{
    // Both halves count: the seed 0x0000000100000003 gives 3 ^ 1 = 2.
    return static_cast<std::uint32_t>(seed ^ (seed >> 32));
}

std::uint64_t SeedOfDealKey(std::uint32_t key)
{
    // The upper half is zero, so folding this seed gives the key back.
    return key;
}

std::string FormatDealCode(std::uint32_t key)
{
    const std::uint64_t bits = (static_cast<std::uint64_t>(KeyCheckBits(key)) << 32) | key;
    int values[kCodeChars];
    // The highest five bits come first, so the first character holds the three check bits and the
    // key's top two bits. Key 0 gives 0000-0000.
    for (int i = 0; i < kDataChars; ++i)
        values[i] = static_cast<int>((bits >> (5 * (kDataChars - 1 - i))) & 31);
    values[kDataChars] = LuhnCheckValue(values, kDataChars);
    std::string out;
    for (int i = 0; i < kCodeChars; ++i) {
        if (i == 4)
            out += '-';
        out += kDealCodeAlphabet[values[i]];
    }
    return out;
}

SDealCodeRead ParseDealCode(const std::string &text)
{
    SDealCodeRead read;
    int values[kCodeChars];
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        const std::string ch = CharacterAt(text, i, &length);
        i += length;
        if (ch == " " || ch == "-" || ch == "\t" || ch == "\n" || ch == "\r")
            continue;
        const int v = length == 1 ? ValueOf(ch[0]) : -1;
        // A refused character ends the reading at once, so it is reported ahead of any wrong
        // length.
        if (v < 0) {
            read.error = EDealCodeError::BadCharacter;
            read.bad = ch;
            return read;
        }
        // Counting goes on past eight so that the message can give the real number, but nothing is
        // stored beyond the array.
        if (read.count < kCodeChars)
            values[read.count] = v;
        ++read.count;
    }
    if (read.count == 0) {
        read.error = EDealCodeError::Empty;
        return read;
    }
    if (read.count < kCodeChars) {
        read.error = EDealCodeError::TooShort;
        return read;
    }
    if (read.count > kCodeChars) {
        read.error = EDealCodeError::TooLong;
        return read;
    }
    std::uint64_t bits = 0;
    for (int i = 0; i < kDataChars; ++i)
        bits = (bits << 5) | static_cast<std::uint64_t>(values[i]);
    const std::uint32_t key = static_cast<std::uint32_t>(bits);
    // The cast above dropped the three check bits; here they are compared with those the key
    // should have. The key is handed out only when both checks hold.
    if (LuhnCheckValue(values, kDataChars) != values[kDataChars] || (bits >> 32) != KeyCheckBits(key)) {
        read.error = EDealCodeError::Mistyped;
        return read;
    }
    read.error = EDealCodeError::None;
    read.key = key;
    return read;
}

std::string DealCodeErrorText(const SDealCodeRead &read, int language)
{
    const int l = (language >= 0 && language <= 2) ? language : 0;
    switch (read.error) {
    case EDealCodeError::None:
        return "";
    case EDealCodeError::Empty: {
        const char *const t[3] = {"Type the deal's code: 8 letters and digits.", "請輸入牌局代碼：8 個字母和數字。",
                                  "请输入牌局代码：8 个字母和数字。"};
        return t[l];
    }
    case EDealCodeError::BadCharacter: {
        const std::string c = "\"" + read.bad + "\"";
        if (l == 1)
            return "牌局代碼中沒有 " + c + "：代碼只用數字和字母（不含 I、L、O、U）。";
        if (l == 2)
            return "牌局代码中没有 " + c + "：代码只用数字和字母（不含 I、L、O、U）。";
        return c + " is not in deal codes: they use digits and letters other than I, L, O and U.";
    }
    case EDealCodeError::TooShort:
    case EDealCodeError::TooLong: {
        const std::string n = std::to_string(read.count);
        if (l == 1)
            return "牌局代碼有 8 個字元，這裡有 " + n + " 個。";
        if (l == 2)
            return "牌局代码有 8 个字符，这里有 " + n + " 个。";
        return "A deal code has 8 characters; this has " + n + ".";
    }
    case EDealCodeError::Mistyped: {
        const char *const t[3] = {"This code has a mistake: check each character.", "代碼有誤：請逐一檢查每個字元。",
                                  "代码有误：请逐一检查每个字符。"};
        return t[l];
    }
    }
    return "";
}

std::string DealCodeCaption(const std::string &code, int language)
{
    const char *const label[3] = {"Deal code ", "牌局代碼 ", "牌局代码 "};
    return std::string(label[(language >= 0 && language <= 2) ? language : 0]) + code;
}

} // namespace zarn
