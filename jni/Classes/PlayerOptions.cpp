/*
 * Turns the player's options into a short text and back, and loads and saves that text through the
 * own-file helpers. The loading callback parses the text and answers whether it was usable. Saving
 * writes the whole text anew, so lines the parser skipped do not survive a save.
 */
#include "PlayerOptions.h"

#include "OwnFiles.h"

#include <sstream>

const char kPlayerOptionsFile[] = "zarn_options.txt";

namespace {

constexpr size_t kMaxOptionsBytes = 4096;

} // namespace

SPlayerOptions ParsePlayerOptions(const std::string &text, bool *bad)
{
    SPlayerOptions options;
    // The text is bad when it has content but no understood line. "deck blue" alone is bad; with
    // "version 1" beside it the text is accepted and the deck keeps its default. A text of blank
    // lines and # lines is not bad.
    bool understood = false, content = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key, value, extra;
        if (!(words >> key) || key[0] == '#')
            continue;
        content = true;
        // Exactly two words are needed; "deck four-colour x" is skipped whole but still counts as
        // content.
        if (!(words >> value) || (words >> extra))
            continue;
        // A key given twice takes its last valid value.
        if (key == "deck" && (value == "four-colour" || value == "two-colour")) {
            options.bFourColourDeck = value == "four-colour";
            understood = true;
        } else if (key == "hand-order" && (value == "value" || value == "suit")) {
            options.eHandOrder = value == "suit" ? EHandOrder::BySuit : EHandOrder::ByValue;
            understood = true;
        } else if (key == "statistics" && (value == "shown" || value == "hidden")) {
            options.bShowStatistics = value == "shown";
            understood = true;
        } else if (key == "version") {
            // The version's value is not looked at.
            understood = true;
        }
    }
    if (bad)
        *bad = content && !understood;
    return options;
}

std::string FormatPlayerOptions(const SPlayerOptions &options)
{
    std::string out = "# Zarn's options (the settings are in zarn_setting.save)\nversion 1\n";
    out += std::string("deck ") + (options.bFourColourDeck ? "four-colour" : "two-colour") + "\n";
    out += std::string("hand-order ") + (options.eHandOrder == EHandOrder::BySuit ? "suit" : "value") + "\n";
    out += std::string("statistics ") + (options.bShowStatistics ? "shown" : "hidden") + "\n";
    return out;
}

SPlayerOptions LoadPlayerOptions()
{
    SPlayerOptions options;
    const bool read = zarn::LoadOwnFile(kPlayerOptionsFile, kMaxOptionsBytes, "the default options are used",
                                        [&options](const std::string &text, std::string *why) {
                                            bool bad = false;
                                            options = ParsePlayerOptions(text, &bad);
                                            // A zero byte refuses the text even when some lines
                                            // were understood.
                                            if (!bad && text.find('\0') == std::string::npos)
                                                return true;
                                            *why = "not an options file";
                                            return false;
                                        });
    // The callback may have filled options before refusing the text, so a failure returns a fresh
    // default.
    return read ? options : SPlayerOptions();
}

void SavePlayerOptions(const SPlayerOptions &options)
{
    zarn::SaveOwnFile(kPlayerOptionsFile, FormatPlayerOptions(options));
}
