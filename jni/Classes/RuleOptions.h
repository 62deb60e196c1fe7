// The options a match's card rules are played with, given as a value to the match (which hands it
// to its seats) and to every check of a play against the desk.
#ifndef ZARN_RULE_OPTIONS_H
#define ZARN_RULE_OPTIONS_H

struct SRuleOptions
{
    // Two flushes: on, the suit of the highest card decides first, then the values; off, the
    // values decide, highest first, and the suit of the highest card breaks a tie. The player's
    // setting "flush comparison by suit"; off by default.
    bool bFlushBySuit = false;

    bool operator==(const SRuleOptions &o) const { return bFlushBySuit == o.bFlushBySuit; }
    bool operator!=(const SRuleOptions &o) const { return !(*this == o); }
};

#endif
