// The abort note of zarn_sim, kept as numbers and formatted only when the program stops.
#include "AbortNote.h"

#include <unistd.h>

namespace {

struct SNote
{
    // While false, FormatAbortNote gives an empty text whatever the numbers hold.
    bool bActive = false;
    std::uint64_t uSeed = 0;
    std::uint64_t uMatch = 0;
    std::uint64_t uMatchSeed = 0;
};
// One note per thread, so matches played at once do not overwrite each other's.
thread_local SNote t_note;

// Appends text to out[at..size-1) (kept NUL-terminated); returns the new length.
std::size_t Append(char *out, std::size_t size, std::size_t at, const char *text)
{
    // The last byte is kept for the NUL; once out is full, later calls add nothing and return the
    // same length.
    for (; *text && at + 1 < size; ++text)
        out[at++] = *text;
    out[at] = '\0';
    return at;
}

std::size_t AppendNumber(char *out, std::size_t size, std::size_t at, std::uint64_t n)
{
    // Room for the 20 digits of the largest 64-bit number and a NUL. The loop runs its body first,
    // so 0 gives "0".
    char digits[21];
    int k = 0;
    do {
        digits[k++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n);
    char text[21];
    for (int i = 0; i < k; ++i)
        text[i] = digits[k - 1 - i];
    text[k] = '\0';
    return Append(out, size, at, text);
}

} // namespace

void SetAbortNote(std::uint64_t seed, std::uint64_t match, std::uint64_t matchSeed)
{
    t_note.uSeed = seed;
    t_note.uMatch = match;
    t_note.uMatchSeed = matchSeed;
    t_note.bActive = true;
}

void ClearAbortNote()
{
    t_note.bActive = false;
}

std::size_t FormatAbortNote(char *out, std::size_t size)
{
    if (size == 0)
        return 0;
    out[0] = '\0';
    if (!t_note.bActive)
        return 0;
    std::size_t n = Append(out, size, 0, "zarn_sim: stopped in match ");
    n = AppendNumber(out, size, n, t_note.uMatch);
    n = Append(out, size, n, " of seed ");
    n = AppendNumber(out, size, n, t_note.uSeed);
    n = Append(out, size, n, " (match seed ");
    n = AppendNumber(out, size, n, t_note.uMatchSeed);
    return Append(out, size, n, ")\n");
}

void WriteAbortNote()
{
    // The fixed text takes 51 characters and three numbers at most 60, so the note is never cut
    // here.
    char note[160];
    const std::size_t n = FormatAbortNote(note, sizeof note);
    if (n > 0) {
        const ssize_t ignored = write(STDERR_FILENO, note, n);
        (void)ignored;
    }
}
