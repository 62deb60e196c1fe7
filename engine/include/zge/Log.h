// Diagnostics of the engine: one line to stderr per message, prefixed "zge: ".
#ifndef ZGE_LOG_H
#define ZGE_LOG_H

#include <string>

namespace zge {

// Prints "zge: <message>" to stderr.
void logMessage(const std::string &message);
// Prints the message only the first time this key is reported; returns true when printed.
bool logOnce(const std::string &key, const std::string &message);
// Forgets the keys reported so far (a new application run reports again).
void resetLogOnce();
// Number of messages printed so far (for tests that check a report happened once).
unsigned logCount();

} // namespace zge

#endif
