// Keeps the ALSA library from printing its own error lines (eight of them on a machine without a
// sound card) when SDL tries its ALSA driver; the audio module reports the outcome in one line.
#ifndef ZGE_ALSA_QUIET_H
#define ZGE_ALSA_QUIET_H

namespace zge {

// Installs a silent error handler in libasound when it is installed; otherwise does nothing.
void quietAlsaErrors();

} // namespace zge

#endif
