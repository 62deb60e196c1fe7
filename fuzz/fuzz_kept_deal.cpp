// Reads arbitrary bytes as the deal in progress, as they are and with a check line that holds
// (so that the body's reading is reached): a text taken as ours writes back the same and replays,
// or is refused, without a crash.
#include "KeptDeal.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string WithCheck(std::string body)
{
    if (body.empty() || body.back() != '\n')
        body += '\n';
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : body) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    char check[32];
    std::snprintf(check, sizeof check, "check %016llx\n", static_cast<unsigned long long>(h));
    return body + check;
}

void Read(const std::string &text)
{
    zarn::SKeptDeal deal;
    std::string why;
    if (zarn::ParseKeptDeal(text, deal, &why) != zarn::EKeptDealText::kOurs)
        return;
    if (zarn::FormatKeptDeal(deal) != text)
        std::abort(); // a text of ours is the one form its deal writes
    CMatch match;
    zarn::ReplayKeptDeal(deal, match, &why);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    Read(text);
    const size_t check = text.rfind("check ");
    Read(WithCheck(text.substr(0, check == std::string::npos ? text.size() : check)));
    return 0;
}
