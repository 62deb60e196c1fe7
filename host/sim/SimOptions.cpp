/*
 * Turns the command line into an SSimOptions and answers two questions about the result.
 * ParseSimOptions reads the arguments from left to right and stops at the first bad one with a
 * message in error; whole numbers go through ParseNumber, which also checks their range. Some
 * options also record that they were given, because IsArena and Seat0ModeOf need to tell a default
 * from an explicit choice. Those two are meant for options that parsed successfully.
 */
#include "SimOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// A whole unsigned decimal number in [low, high].
bool ParseNumber(const char *text, std::uint64_t low, std::uint64_t high, std::uint64_t &out)
{
    if (!text || !*text)
        return false;
    // strtoull alone would accept leading blanks and signs, and would turn "-1" into a huge
    // number, so anything but digits is refused first.
    for (const char *p = text; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
    }
    // strtoull sets errno on overflow but does not clear it on success, so an older ERANGE would
    // look like a failure.
    errno = 0;
    char *end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 10);
    // The ERANGE test matters when high is UINT64_MAX: an overflowing text returns the largest
    // value, which would pass the range check. On failure out is left untouched.
    if (errno == ERANGE || *end != '\0' || v < low || v > high)
        return false;
    out = v;
    return true;
}

} // namespace

// The ranges and defaults are written out by hand here and again in the error messages, so a
// changed limit in ParseSimOptions or a changed kMaxSimThreads must be carried over to both.
const char *SimUsage()
{
    return "usage: zarn_sim [options]\n"
           "Plays matches between four computer-driven seats and prints a summary.\n"
           "\n"
           "  --matches N        matches to play (1 to 1000000000, default 10)\n"
           "  --seed S           seed of the run (0 to 18446744073709551615, default 1)\n"
           "  --first M          number of the first match (default 0); with --matches 1 replays match M\n"
           "  --check            check the invariants after every turn; exit 1 at the first violation\n"
           "  --signature        play the fixed signature run and print its decision count and hash\n"
           "  --seat0 MODE       prompt (seat 0 plays the prompt's suggestions, default) or computer;\n"
           "                     with --seats, a Classic seat 0 plays the prompt only when this says so\n"
           "  --seats L0,L1,L2,L3  the level of each seat: easy, classic, hard or expert (default\n"
           "                     classic,classic,classic,classic); prints one line per level:\n"
           "                     \"level L: seats S, matches N, wins W (P % ± I), points/match X,\n"
           "                     cards left C, decision p50 A ms p99 B ms max M ms\" (I: the 95 %\n"
           "                     interval; decision times are the seat thread's processor time)\n"
           "  --rotate           play every deal four times, the levels moved one seat along each\n"
           "                     time (match i is deal i/4 with the levels moved i%4 seats)\n"
           "  --budget X         multiply the search budget of hard and expert by X (0.05 to 20)\n"
           "  --flush-by-suit    two flushes are compared by the suit of their highest card first (the\n"
           "                     game's setting; default: by their values, highest first)\n"
           "  --assets DIR       folder holding cardtype_score.csv (default $ZARN_ASSETS_DIR, else the\n"
           "                     source tree's assets; a missing file uses the built-in scores)\n"
           "  --trace            print every turn\n"
           "  --threads N        play N matches at once (1 to 256, default 1); the output and the hash\n"
           "                     are those of one thread\n"
           "  --hash             print one line over every choice of the run instead of the summary:\n"
           "                     \"hash: N matches, D decisions, H\" (zarn_headless --hash prints the same)\n"
           "  --help             this text\n"
           "\n"
           "Exit status: 0 done, 1 an invariant was violated, 2 bad arguments.\n";
}

bool ParseSimOptions(int argc, const char *const *argv, SSimOptions &out, std::string &error)
{
    // Starts from the defaults, so nothing from an earlier call survives. After a failure out
    // holds whatever was read before the bad argument.
    out = SSimOptions();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on, so the loop does not read the value as an option. The next argument is taken
        // whatever it looks like: "--matches --check" takes "--check" as the number and fails on
        // that. The error is set here, so callers just return false.
        auto value = [&](const char *&v) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        const char *v = nullptr;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still makes the call
            // fail.
            out.bHelp = true;
        } else if (arg == "--check") {
            out.bCheck = true;
        } else if (arg == "--signature") {
            out.bSignature = true;
        } else if (arg == "--trace") {
            out.bTrace = true;
        } else if (arg == "--hash") {
            out.bHash = true;
        } else if (arg == "--flush-by-suit") {
            out.bFlushBySuit = true;
        } else if (arg == "--matches") {
            if (!value(v))
                return false;
            if (!ParseNumber(v, 1, 1000000000ull, out.nMatches)) {
                error = "--matches wants a whole number from 1 to 1000000000, not \"" + std::string(v) + "\"";
                return false;
            }
        } else if (arg == "--first") {
            if (!value(v))
                return false;
            if (!ParseNumber(v, 0, 1000000000000ull, out.nFirst)) {
                error = "--first wants a whole number from 0 to 1000000000000, not \"" + std::string(v) + "\"";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(v))
                return false;
            if (!ParseNumber(v, 0, UINT64_MAX, out.uSeed)) {
                error = "--seed wants a whole number from 0 to 18446744073709551615, not \"" + std::string(v) + "\"";
                return false;
            }
        } else if (arg == "--threads") {
            if (!value(v))
                return false;
            // Read as 64 bits first; the cast to int below is sound because the range check has
            // already limited n.
            std::uint64_t n = 0;
            if (!ParseNumber(v, 1, kMaxSimThreads, n)) {
                error = "--threads wants a whole number from 1 to 256, not \"" + std::string(v) + "\"";
                return false;
            }
            out.nThreads = static_cast<int>(n);
        } else if (arg == "--seat0") {
            if (!value(v))
                return false;
            // Lets Seat0ModeOf tell "--seat0 prompt" from the same mode left as the default.
            out.bSeat0Given = true;
            if (std::strcmp(v, "prompt") == 0) {
                out.eSeat0 = CMatchDriver::SEAT0_PROMPT;
            } else if (std::strcmp(v, "computer") == 0) {
                out.eSeat0 = CMatchDriver::SEAT0_COMPUTER;
            } else {
                error = "--seat0 wants prompt or computer, not \"" + std::string(v) + "\"";
                return false;
            }
        } else if (arg == "--seats") {
            if (!value(v))
                return false;
            const std::string list = v;
            std::size_t at = 0;
            for (int p = 0; p < 4; ++p) {
                const std::size_t comma = list.find(',', at);
                const bool last = p == 3;
                // A comma must follow each of the first three names and must not follow the
                // fourth. "easy,hard" fails at p = 1, where a comma is missing; a fifth name fails
                // at p = 3, where one is left over.
                if ((comma == std::string::npos) != last) {
                    error = "--seats wants four levels separated by commas, not \"" + list + "\"";
                    return false;
                }
                const std::string name = list.substr(at, last ? std::string::npos : comma - at);
                if (!ParseSeatLevel(name, out.aSeats[p])) {
                    error = "--seats: \"" + name + "\" is not a level (easy, classic, hard, expert)";
                    return false;
                }
                // After the last name comma is npos and this wraps to 0, but the loop ends before
                // at is used again.
                at = comma + 1;
            }
            out.bSeatsGiven = true;
        } else if (arg == "--rotate") {
            out.bRotate = true;
        } else if (arg == "--budget") {
            if (!value(v))
                return false;
            char *end = nullptr;
            const double x = std::strtod(v, &end);
            // Refuses an empty text, trailing characters as in "2x", and numbers out of range. The
            // range test is negated so that "nan", for which both comparisons are false, is
            // refused too.
            if (!*v || *end || !(x >= 0.05 && x <= 20.0)) {
                error = "--budget wants a number from 0.05 to 20, not \"" + std::string(v) + "\"";
                return false;
            }
            out.dBudget = x;
        } else if (arg == "--assets") {
            if (!value(v))
                return false;
            if (!*v) {
                error = "--assets wants a folder";
                return false;
            }
            out.sAssetsDir = v;
        } else {
            // Names must match exactly and values stand apart, so "--matches=5" ends up here.
            error = "unknown argument \"" + arg + "\"";
            return false;
        }
    }
    return true;
}

bool IsArena(const SSimOptions &opt)
{
    // Giving --seats counts even when it names four classic seats. The comparison with 1.0 is
    // exact, so "--budget 1" alone changes nothing.
    return opt.bSeatsGiven || opt.bRotate || opt.dBudget != 1.0;
}

CMatchDriver::Seat0Mode Seat0ModeOf(const SSimOptions &opt)
{
    // In an arena run seat 0 plays as a computer unless told otherwise: "--rotate" alone gives
    // SEAT0_COMPUTER, "--rotate --seat0 prompt" gives SEAT0_PROMPT. Outside the arena eSeat0 is
    // used as it stands.
    if (IsArena(opt) && !opt.bSeat0Given)
        return CMatchDriver::SEAT0_COMPUTER;
    return opt.eSeat0;
}
