// Deal codes: a deal's shuffle in eight characters that are easy to read aloud and type
// ("7K3M-Q9XA"). A deal is fixed by the 32 bits its shuffle generator is seeded with (CMatchRandom
// folds a 64-bit seed to them), so a code holds those 32 bits and 11 bits that check it: three
// from a mix of the key inside the first seven characters, then one check character (Luhn mod 32)
// that catches every single mistyped character and nearly every swap of neighbours.
//
// The alphabet is the digits and the letters without I, L, O and U; reading a code ignores case,
// spaces and hyphens and takes O for 0 and I or L for 1.
#ifndef ZARN_DEAL_CODE_H
#define ZARN_DEAL_CODE_H

#include <cstdint>
#include <string>

namespace zarn {

// The 32 bits that fix the deal shuffled from `seed`.
std::uint32_t DealKeyOfSeed(std::uint64_t seed);
// A seed that deals exactly what `key` stands for (DealKeyOfSeed(SeedOfDealKey(k)) == k).
std::uint64_t SeedOfDealKey(std::uint32_t key);

// "XXXX-XXXX".
std::string FormatDealCode(std::uint32_t key);
inline std::string DealCodeOfSeed(std::uint64_t seed)
{
    return FormatDealCode(DealKeyOfSeed(seed));
}

enum class EDealCodeError {
    None,
    Empty,        // nothing typed
    BadCharacter, // a character no code holds (`bad` says which)
    TooShort,     // fewer than 8 characters
    TooLong,      // more than 8
    Mistyped,     // the check does not hold: some character is wrong
};

struct SDealCodeRead
{
    EDealCodeError error = EDealCodeError::Empty;
    std::uint32_t key = 0;
    std::string bad; // the refused character (UTF-8) for BadCharacter
    int count = 0;   // code characters read
};

SDealCodeRead ParseDealCode(const std::string &text);

// What a player reads for the error, in language 0 (English), 1 (traditional Chinese) or 2
// (simplified Chinese); "" for None.
std::string DealCodeErrorText(const SDealCodeRead &read, int language);

// "Deal code XXXX-XXXX" in the language, for the result banner.
std::string DealCodeCaption(const std::string &code, int language);

// The characters of the alphabet, in value order.
extern const char kDealCodeAlphabet[33];

} // namespace zarn

#endif
