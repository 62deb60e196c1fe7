/*
 * Picks the contact address: the environment's value if it passes a strict check, else the
 * built-in one. ContactAddress() reads the variable anew on each call. A rejected value is logged
 * under a fixed key without being quoted.
 */
#include "ContactAddress.h"

#include "zge/Log.h"

#include <cstdlib>
#include <cstring>

const char *const kDefaultContactAddress = "support@zarn.example.org";

namespace {

bool IsAlnum(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

// local@domain: a local part of 1 to 64 of [A-Za-z0-9._%+-], a domain of two or more labels
// of 1 to 63 of [A-Za-z0-9-] joined by dots.
bool IsPlainMailAddress(const std::string &text)
{
    if (text.size() > 254)
        return false;
    const size_t at = text.find('@');
    if (at == std::string::npos || at == 0 || at > 64)
        return false;
    // strchr also matches the terminating zero, so a zero byte inside the text has to be refused
    // separately.
    for (size_t i = 0; i < at; ++i)
        if (!IsAlnum(text[i]) && (text[i] == '\0' || !std::strchr("._%+-", text[i])))
            return false;
    size_t labels = 0, length = 0;
    for (size_t i = at + 1; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '.') {
            if (length == 0 || length > 63)
                return false;
            ++labels;
            length = 0;
        } else if (IsAlnum(text[i]) || text[i] == '-') {
            ++length;
        } else {
            return false;
        }
    }
    return labels >= 2;
}

std::string ContactAddress()
{
    const char *set = std::getenv("ZARN_MAIL");
    if (!set || !*set)
        return kDefaultContactAddress;
    if (!IsPlainMailAddress(set)) {
        zge::logOnce("contact-address",
                     std::string("ZARN_MAIL is not a plain mail address; using ") + kDefaultContactAddress);
        return kDefaultContactAddress;
    }
    return set;
}
