/*
 * Turns the runner's command line into an Options record and holds the usage text that belongs to
 * it. The words are walked once from left to right: flags set a field, and options with a value
 * take the next word, check it and store the result. The first bad word ends the walk with a
 * message, so a false return can leave a record that earlier words have partly filled. The helpers
 * for whole numbers accept nothing but decimal digits and leave their output alone on failure.
 */
#include "HeadlessOptions.h"

#include "DealCode.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace zarn_headless {

namespace {

// Digits only: no sign, no spaces before or after.
bool allDigits(const std::string &text)
{
    // Needed because the loop below would let an empty text pass, and strtol would then read it as
    // 0.
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Both limits are inclusive. `out` is written only on success, so callers can pass a variable that
// already holds a default.
bool parseInt(const std::string &text, long min, long max, long &out)
{
    if (!allDigits(text))
        return false;
    // strtol reports a number too large for long through errno and does not reset it on success,
    // so a value left by an earlier call would make a good number look bad.
    errno = 0;
    char *end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno || *end != '\0' || v < min || v > max)
        return false;
    out = v;
    return true;
}

bool parseSeed(const std::string &text, std::uint64_t &out)
{
    // The digit check matters most here: strtoull accepts a minus sign and would turn "-1" into
    // the largest value instead of refusing it.
    if (!allDigits(text))
        return false;
    errno = 0;
    char *end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    // The whole 64-bit range is allowed: 18446744073709551615 passes, while one more sets errno
    // and is refused.
    if (errno || *end != '\0')
        return false;
    out = v;
    return true;
}

bool parseSize(const std::string &text, int &w, int &h)
{
    // Splits at the first small x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
    // "720x2", which the digit check refuses. Neither side is stored unless both are good.
    const size_t x = text.find('x');
    long a = 0, b = 0;
    if (x == std::string::npos || !parseInt(text.substr(0, x), 64, 8192, a) ||
        !parseInt(text.substr(x + 1), 64, 8192, b))
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

} // namespace

const char *Usage()
{
    // One string literal joined from its pieces, so the caller has nothing to free. The ranges and
    // choices named here are written out again in ParseOptions and its helpers; a change to one
    // needs the other.
    return "usage: zarn_headless [--autoplay N] [--mode free|chip] [--seed S] [--speed X]\n"
           "                     [--size WxH] [--no-draw] [--screenshot DIR] [--check] [--hash]\n"
           "                     [--paths plain|all] [--classic] [--frame-stats] [--check-redraws]\n"
           "                     [--level easy|classic|hard|expert] [--think thread|slices|now]\n"
           "                     [--deal CODE] [--codes] [--quit-at-turn N]\n"
           "  --autoplay N     play N matches (1 to 1000000, default 1)\n"
           "  --mode M         free (default) or chip\n"
           "  --seed S         shuffle seed (default: the time)\n"
           "  --speed X        table speed, 1 to 4 (default 1)\n"
           "  --size WxH       screen size in pixels (default 1280x720)\n"
           "  --no-draw        step the game without drawing frames\n"
           "  --screenshot DIR save frames of the first matches into DIR\n"
           "  --check          check every turn (legal, arranged, beats the desk, 3D first, 52 cards,\n"
           "                   turn order, the end); the first violation names the seed and the match\n"
           "  --hash           print \"hash: N matches, D decisions, H\" over every choice of the run\n"
           "                   (equal to zarn_sim --seat0 prompt --hash for the same N and S)\n"
           "  --paths P        plain (default: always play on) or all (seeded: continue or restart chip\n"
           "                   matches, turn auto-pass on, open the settings, change the language)\n"
           "  --classic        the table without the extra cues (also ZARN_CLASSIC=1)\n"
           "  --frame-stats    print the durations of the frame steps (logic + draw)\n"
           "  --check-redraws  draw every frame whose draw was skipped anyway; fail if it differs\n"
           "  --level L        the computer seats' level, saved as the player's choice before the table\n"
           "                   opens (outside classic mode; default: the one saved)\n"
           "  --think T        how Hard and Expert think: now (default: within the frame they are asked\n"
           "                   in, so every run takes the same frames), thread (as on the desktop) or\n"
           "                   slices (as in the browser: a few milliseconds of each frame)\n"
           "  --deal CODE      the first match deals the deal of this code (the others follow the seed)\n"
           "  --codes          print every match's deal code with the match's decisions and their hash\n"
           "                   (\"deal N: XXXX-XXXX, D decisions, H\")\n"
           "  --quit-at-turn N close the game once the deal on the table has taken N turns (1 to 3999),\n"
           "                   as a player leaving mid-deal; without --classic the deal is kept in the\n"
           "                   data folder (ZARN_DATA_DIR) and the next run on it resumes that deal\n";
}

bool ParseOptions(const std::vector<std::string> &args, Options &out, std::string *error)
{
    // Returns false so that a branch can report and leave in one statement; a null `error` just
    // drops the message.
    auto fail = [error](const std::string &why) {
        if (error)
            *error = why;
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            // Help does not end the walk: a bad word after it still makes the parse fail.
            out.help = true;
        } else if (a == "--no-draw") {
            out.draw = false;
        } else if (a == "--check") {
            out.check = true;
        } else if (a == "--hash") {
            out.hash = true;
        } else if (a == "--codes") {
            out.codes = true;
        } else if (a == "--classic") {
            out.classic = true;
        } else if (a == "--frame-stats") {
            out.frameStats = true;
        } else if (a == "--check-redraws") {
            out.checkRedraws = true;
        } else if (a == "--autoplay" || a == "--mode" || a == "--seed" || a == "--speed" || a == "--size" ||
                   a == "--screenshot" || a == "--paths" || a == "--level" || a == "--think" || a == "--deal" ||
                   a == "--quit-at-turn") {
            // The names in the condition above each need a branch below, since whatever is left
            // over is handled as --screenshot.
            if (!hasValue)
                return fail(a + " needs a value");
            // The next word is taken as the value whatever it looks like, so "--mode --check" is
            // refused as a bad mode and does not switch checking on. Moving `i` keeps the loop
            // from reading the value as an option.
            const std::string v = args[++i];
            if (a == "--autoplay") {
                long n = 0;
                if (!parseInt(v, 1, 1000000, n))
                    return fail("--autoplay wants a whole number from 1 to 1000000, not \"" + v + "\"");
                // The limit of 1000000 checked just before makes the cast to int lossless.
                out.matches = static_cast<int>(n);
            } else if (a == "--quit-at-turn") {
                long n = 0;
                if (!parseInt(v, 1, 3999, n))
                    return fail("--quit-at-turn wants a whole number from 1 to 3999, not \"" + v + "\"");
                out.quitAtTurn = static_cast<int>(n);
            } else if (a == "--mode") {
                // The numbers match EnterTable's, where mode 1 goes through the chip panel.
                if (v == "free")
                    out.mode = 0;
                else if (v == "chip")
                    out.mode = 1;
                else
                    return fail("--mode is free or chip, not \"" + v + "\"");
            } else if (a == "--seed") {
                if (!parseSeed(v, out.seed))
                    return fail("--seed wants a whole number, not \"" + v + "\"");
                // Noted separately because 0 is a valid seed, so the number alone could not show
                // that one was given.
                out.seedGiven = true;
            } else if (a == "--speed") {
                char *end = nullptr;
                // strtof also reads "nan" and "inf". A NaN would slip past both range comparisons,
                // since each is false for it, so the finite check is what stops it. For "2.5x"
                // `end` is left at the x, and for "abc" at the first letter; both are refused.
                const float s = std::strtof(v.c_str(), &end);
                // strtof skips leading spaces; trailing ones stop it: both refused alike.
                if (v.empty() || std::isspace(static_cast<unsigned char>(v[0])) || *end != '\0' || !std::isfinite(s) ||
                    s < 1.0f || s > 4.0f)
                    return fail("--speed wants a number from 1 to 4, not \"" + v + "\"");
                out.speed = s;
            } else if (a == "--level") {
                // The position in this list is the stored level, so "hard" becomes 2; reordering
                // the names would change what each one selects. The loop's bound of 4 has to
                // follow the list's length.
                const char *const names[] = {"easy", "classic", "hard", "expert"};
                int found = -1;
                for (int l = 0; l < 4; ++l) {
                    if (v == names[l])
                        found = l;
                }
                if (found < 0)
                    return fail("--level is easy, classic, hard or expert, not \"" + v + "\"");
                // "easy" is stored as 0, so levelGiven, not the number, is the sign that a level
                // was asked for.
                out.level = found;
                out.levelGiven = true;
            } else if (a == "--think") {
                // Stored as 0, 1 and 2 in the order the usage line lists them: thread, slices,
                // now.
                if (v == "thread")
                    out.think = 0;
                else if (v == "slices")
                    out.think = 1;
                else if (v == "now")
                    out.think = 2;
                else
                    return fail("--think is thread, slices or now, not \"" + v + "\"");
            } else if (a == "--deal") {
                // The code is decoded while the options are read, so a mistyped one ends the run's
                // start with the decoder's own explanation; the key is stored only after that
                // check.
                const zarn::SDealCodeRead read = zarn::ParseDealCode(v);
                if (read.error != zarn::EDealCodeError::None)
                    return fail("--deal \"" + v + "\": " + zarn::DealCodeErrorText(read, 0));
                out.dealGiven = true;
                out.dealKey = read.key;
            } else if (a == "--paths") {
                if (v == "plain")
                    out.allPaths = false;
                else if (v == "all")
                    out.allPaths = true;
                else
                    return fail("--paths is plain or all, not \"" + v + "\"");
            } else if (a == "--size") {
                if (!parseSize(v, out.width, out.height))
                    return fail("--size wants WxH with each side from 64 to 8192, not \"" + v + "\"");
            } else {
                // Reached for --screenshot alone, the one listed name without a test of its own.
                // Only an empty name is refused here; whether the folder exists is not looked at.
                if (v.empty())
                    return fail("--screenshot needs a folder");
                out.screenshotDir = v;
            }
        } else {
            return fail("unknown option \"" + a + "\"");
        }
    }
    // Also reached with no arguments at all, which leaves the record as the caller passed it, and
    // after --help, so the caller has to look at `help` itself. When an option is repeated, its
    // last value stands.
    return true;
}

} // namespace zarn_headless
