// The sound device PlaySound opens: the format asked for, in which every sound is
// converted when it starts. A device may keep its own rate and channel count instead; one
// that takes anything (SDL's disk driver) plays exactly this: signed 16-bit samples in the
// machine's byte order, the channels interleaved.
#pragma once

namespace platform {

inline constexpr int kSoundRate = 44100;
inline constexpr int kSoundChannels = 2;

}  // namespace platform
