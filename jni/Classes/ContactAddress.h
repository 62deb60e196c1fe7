// The contact address: the one setting behind the settings' contact row and the mail the host
// opens from it. $ZARN_MAIL when it holds a plain address, else the game's own.
#ifndef ZARN_CONTACT_ADDRESS_H
#define ZARN_CONTACT_ADDRESS_H

#include <string>

extern const char *const kDefaultContactAddress;

// A plain address (local part, '@', a dotted domain of letters, digits and hyphens) and nothing
// else: no spaces, no second '@', no '?', '&' or line breaks that could add mail headers.
bool IsPlainMailAddress(const std::string &text);

// $ZARN_MAIL if it is a plain address, else kDefaultContactAddress (a line on stderr says
// why a set value is not used, once).
std::string ContactAddress();

#endif
