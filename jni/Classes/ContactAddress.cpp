#include "ContactAddress.h"

#include "zge/Log.h"

#include <cstdlib>
#include <regex>

const char *const kDefaultContactAddress = "support@zarn.example.org";

bool IsPlainMailAddress(const std::string &text)
{
    static const std::regex address("[A-Za-z0-9._%+-]{1,64}@[A-Za-z0-9-]{1,63}(\\.[A-Za-z0-9-]{1,63})+");
    return text.size() <= 254 && std::regex_match(text, address);
}

std::string ContactAddress()
{
    const char *set = std::getenv("ZARN_MAIL");
    if (!set || !*set)
        return kDefaultContactAddress;
    if (!IsPlainMailAddress(set)) {
        zge::logOnce("contact-address", std::string("ZARN_MAIL is not a plain mail address; using ") +
                                            kDefaultContactAddress);
        return kDefaultContactAddress;
    }
    return set;
}
