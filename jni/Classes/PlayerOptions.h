// The player's options beyond the settings file: the four-colour deck, the order of the hand and
// whether the main menu offers the statistics. Kept in "zarn_options.txt" beside the record files
// (the 20-byte settings file is not touched), one "key value" a line; a line that is not
// understood is left out and its option keeps its default. Classic mode reads none of them.
#ifndef ZARN_PLAYER_OPTIONS_H
#define ZARN_PLAYER_OPTIONS_H

#include <string>

// The order of the human's hand on the table.
enum class EHandOrder {
    ByValue, // by value, then suit: the hand as the rules keep it (the default)
    BySuit,  // by suit (diamonds, clubs, hearts, spades), then value
};

struct SPlayerOptions
{
    bool bFourColourDeck = false; // spades black, hearts red, diamonds blue, clubs green
    EHandOrder eHandOrder = EHandOrder::ByValue;
    bool bShowStatistics = true; // the statistics button on the main menu

    bool operator==(const SPlayerOptions &o) const
    {
        return bFourColourDeck == o.bFourColourDeck && eHandOrder == o.eHandOrder &&
               bShowStatistics == o.bShowStatistics;
    }
};

extern const char kPlayerOptionsFile[];

// The file's text and back. Parsing keeps the defaults for what the text does not say; *bad (when
// given) is set when nothing in a non-empty text was understood.
SPlayerOptions ParsePlayerOptions(const std::string &text, bool *bad = nullptr);
std::string FormatPlayerOptions(const SPlayerOptions &options);

// From and to the data folder. A file that cannot be read or understood gives the defaults and
// one line on stderr, and is kept aside at the next save.
SPlayerOptions LoadPlayerOptions();
void SavePlayerOptions(const SPlayerOptions &options);

#endif
