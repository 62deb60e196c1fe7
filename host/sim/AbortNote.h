// The note zarn_sim writes when the program stops inside a match: which match of which seed was
// being played on the thread. Set before each match without formatting anything; written from the
// abort handler with async-signal-safe calls only.
#ifndef ZARN_SIM_ABORT_NOTE_H
#define ZARN_SIM_ABORT_NOTE_H

#include <cstddef>
#include <cstdint>

// The match this thread is playing from now on.
void SetAbortNote(std::uint64_t seed, std::uint64_t match, std::uint64_t matchSeed);
// No match is being played on this thread.
void ClearAbortNote();
// The note of this thread into out (NUL-terminated, cut to size): "zarn_sim: stopped in match M of
// seed S (match seed X)\n", or "" when no match is being played. Returns its length.
std::size_t FormatAbortNote(char *out, std::size_t size);
// Writes the note of this thread to standard error (nothing when no match is being played).
void WriteAbortNote();

#endif
