// winmm: multimedia time and sounds.
#pragma once

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Milliseconds since the program started, on the clock of GetTickCount, wrapping after
// 49.7 days as Win32's count does (Win32 counts from system start; only differences are
// meaningful in either).
DWORD timeGetTime(void);

// PlaySound's flags, with Win32's values.
#define SND_SYNC 0x0000           // return when the sound has played
#define SND_ASYNC 0x0001          // return once the sound has started
#define SND_NODEFAULT 0x0002      // no default sound for one that cannot be played
#define SND_MEMORY 0x0004         // pszSound points to a WAV file's image in memory
#define SND_LOOP 0x0008           // repeat until stopped; only with SND_ASYNC
#define SND_NOSTOP 0x0010         // fail, and leave it playing, while a sound plays
#define SND_PURGE 0x0040          // stop the sound named (every sound for NULL)
#define SND_NOWAIT 0x00002000L    // taken and ignored: the device is never busy
#define SND_ALIAS 0x00010000L     // pszSound names a system event's sound
#define SND_FILENAME 0x00020000L  // pszSound is a file name

// Plays a WAV file (SND_FILENAME, or a name without SND_ALIAS or SND_MEMORY) or a WAV image
// in memory (SND_MEMORY), one sound at a time: a new sound stops the one playing, and
// pszSound NULL stops it. Any WAV encoding SDL reads is played (PCM of 8 to 32 bits, float,
// ADPCM, A-law, mu-law), at any rate and channel count. hmod is ignored (there are no
// resources). FALSE when nothing is played: the sound is missing or not a WAV file (there
// is no system default sound to play instead, and no event sounds for SND_ALIAS), there is
// no sound device, SND_LOOP comes without SND_ASYNC, or SND_NOSTOP finds a sound playing.
// The two refusals change nothing; any other failure stops the sound that was playing, as
// Windows' default sound would replace it. An SND_MEMORY image must be as long as its RIFF
// header says (nothing else tells its length); it is copied as the sound starts, and may
// be changed or freed once the call returns.
BOOL PlaySoundA(LPCSTR pszSound, HMODULE hmod, DWORD fdwSound);

#ifdef __cplusplus
}  // extern "C"
#endif
