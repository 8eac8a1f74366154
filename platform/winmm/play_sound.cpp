// PlaySound: WAV sounds through SDL's audio, one at a time as with Win32's PlaySound. A
// sound is read by SDL's WAV loader and converted to the device's format when it starts;
// the device's callback only copies it out. The device is opened with the first sound and
// kept for the life of the process (a failure to open it too: a program that plays a sound
// a frame on a machine without one pays for the attempt once).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kernel32/file_names.h"
#include "platform/sdl_start.h"
#include "platform/system_allocations.h"
#include "platform/winmm.h"
#include "platform/winmm/play_sound.h"

namespace platform {
namespace {

// The device and the sound it plays. The sound's fields are shared with the callback and
// change only under the device's lock, which SDL holds around the callback.
struct Player {
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec output{};  // the device's format, as opened
  std::vector<Uint8> samples;
  size_t position = 0;
  bool loop = false;
  bool active = false;       // a sound is playing (until the device has taken its last samples)
  std::uint64_t serial = 0;  // the number of the sound playing or last played, from 1

  // What SND_PURGE compares: the file the sound came from, or its memory image.
  std::string file;
  const void* image = nullptr;

  // Every sound numbered up to `ended` has ended or been stopped; SND_SYNC waits on it.
  std::mutex endedLock;
  std::condition_variable endedSignal;
  std::uint64_t ended = 0;

  void Ended(std::uint64_t number) {
    {
      std::lock_guard<std::mutex> hold(endedLock);
      if (number > ended) ended = number;
    }
    endedSignal.notify_all();
  }

  bool Playing() {
    SDL_LockAudioDevice(device);
    const bool playing = active;
    SDL_UnlockAudioDevice(device);
    return playing;
  }

  // Plays `sound` in place of what plays; returns its number.
  std::uint64_t Start(std::vector<Uint8>& sound, bool repeat) {
    SDL_LockAudioDevice(device);
    const std::uint64_t replaced = active ? serial : 0;
    samples.swap(sound);  // the caller frees the sound replaced, outside the lock
    position = 0;
    loop = repeat;
    active = true;
    const std::uint64_t number = ++serial;
    SDL_UnlockAudioDevice(device);
    if (replaced) Ended(replaced);
    return number;
  }

  void Stop() {
    std::vector<Uint8> stopped;
    SDL_LockAudioDevice(device);
    const std::uint64_t number = active ? serial : 0;
    active = false;
    samples.swap(stopped);
    SDL_UnlockAudioDevice(device);
    if (number) Ended(number);
  }

  // Returns when sound `number` has ended or been stopped, or when the device stops
  // taking samples (it was lost), which would otherwise leave the caller waiting forever.
  void WaitEnded(std::uint64_t number) {
    std::unique_lock<std::mutex> hold(endedLock);
    while (!endedSignal.wait_for(hold, std::chrono::seconds(1), [&] { return ended >= number; }))
      if (SDL_GetAudioDeviceStatus(device) != SDL_AUDIO_PLAYING) return;
  }
};

// The device's callback: the sound's next samples, then silence. A sound ends in the
// callback after the one that took its last samples, once the device has them.
void SDLCALL Fill(void* user, Uint8* out, int length) {
  Player& p = *static_cast<Player*>(user);
  size_t done = 0;
  const size_t wanted = static_cast<size_t>(length);
  if (p.active && p.position == p.samples.size()) {
    p.active = false;
    p.Ended(p.serial);
  }
  while (p.active && done < wanted && p.position < p.samples.size()) {
    const size_t n = std::min(wanted - done, p.samples.size() - p.position);
    std::memcpy(out + done, p.samples.data() + p.position, n);
    done += n;
    p.position += n;
    if (p.loop && p.position == p.samples.size()) p.position = 0;
  }
  std::memset(out + done, p.output.silence, wanted - done);
}

Player* OpenPlayer() {
  SystemAllocations system;
  // As the display's start does: no signal handlers of SDL's (SIGINT and SIGTERM stay the
  // program's and the layer's), and no session bus started where the session has none.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (StartSdlSubsystem(SDL_INIT_AUDIO) != 0) return nullptr;

  auto player = std::make_unique<Player>();
  SDL_AudioSpec want{};
  want.freq = kSoundRate;
  want.format = AUDIO_S16SYS;
  want.channels = kSoundChannels;
  want.samples = 1024;
  want.callback = Fill;
  want.userdata = player.get();
  player->device = SDL_OpenAudioDevice(nullptr, 0, &want, &player->output,
                                       SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (player->device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(player->device, 0);
  return player.release();
}

// The calls' shared state, never destroyed: the device's thread runs until the process ends.
struct Sounds {
  std::mutex calls;  // one PlaySound at a time
  bool tried = false;
  Player* player = nullptr;

  Player* Open() {
    if (!tried) player = OpenPlayer();
    tried = true;
    return player;
  }
};

Sounds& TheSounds() {
  static Sounds* sounds = new Sounds;
  return *sounds;
}

// A WAV image in memory, as far as its RIFF header says it reaches (a data chunk that
// claims more is cut there).
SDL_RWops* OpenImage(const void* image) {
  const auto* bytes = static_cast<const Uint8*>(image);
  if (std::memcmp(bytes, "RIFF", 4) != 0) return nullptr;
  const Uint32 size = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | static_cast<Uint32>(bytes[7]) << 24;
  if (size > static_cast<Uint32>(INT_MAX) - 8) return nullptr;
  return SDL_RWFromConstMem(image, static_cast<int>(size) + 8);
}

// A WAV file's samples as SDL's loader gives them (PCM and float as they are, the
// compressed encodings decoded).
struct Wav {
  SDL_AudioSpec layout{};
  std::unique_ptr<Uint8, void (*)(Uint8*)> data{nullptr, SDL_FreeWAV};
  Uint32 length = 0;  // bytes, whole frames
};

// The WAV read from `source` (closed here); no samples when it cannot be read or has none.
Wav Read(SDL_RWops* source) {
  Wav wav;
  Uint8* data = nullptr;
  if (!source || !SDL_LoadWAV_RW(source, 1, &wav.layout, &data, &wav.length)) return {};
  wav.data.reset(data);
  const Uint32 frame = SDL_AUDIO_BITSIZE(wav.layout.format) / 8 * wav.layout.channels;
  wav.length = frame ? wav.length - wav.length % frame : 0;
  return wav;
}

// The samples in the device's format; empty if they cannot be converted.
std::vector<Uint8> Convert(const Wav& wav, const SDL_AudioSpec& device) {
  SDL_AudioCVT cvt;
  const int needed = SDL_BuildAudioCVT(&cvt, wav.layout.format, wav.layout.channels, wav.layout.freq, device.format,
                                       device.channels, device.freq);
  if (needed < 0 || wav.length > static_cast<Uint32>(INT_MAX / cvt.len_mult)) return {};
  std::vector<Uint8> sound(static_cast<size_t>(wav.length) * cvt.len_mult);
  std::memcpy(sound.data(), wav.data.get(), wav.length);
  size_t converted = wav.length;
  if (needed) {
    cvt.buf = sound.data();
    cvt.len = static_cast<int>(wav.length);
    if (SDL_ConvertAudio(&cvt) != 0) return {};
    converted = static_cast<size_t>(cvt.len_cvt);
  }
  const size_t deviceFrame = SDL_AUDIO_BITSIZE(device.format) / 8 * device.channels;
  sound.resize(converted - converted % deviceFrame);
  sound.shrink_to_fit();
  return sound;
}

bool Play(const char* sound, DWORD flags) {
  // Windows loops only sounds played asynchronously.
  if ((flags & SND_LOOP) && !(flags & SND_ASYNC)) return false;
  Sounds& sounds = TheSounds();
  std::unique_lock<std::mutex> call(sounds.calls);
  Player* player = sounds.player;
  if ((flags & SND_NOSTOP) && player && player->Playing()) return false;

  const bool memory = (flags & SND_MEMORY) != 0;
  const std::string file = sound && !memory ? FindFileName(sound) : std::string();
  if (!sound || (flags & SND_PURGE)) {
    // NULL stops what plays; SND_PURGE with a sound stops it if it is the one playing.
    if (player && (!sound || (memory ? player->image == sound : player->image == nullptr && player->file == file)))
      player->Stop();
    return true;
  }

  // Event sounds (SND_ALIAS) are the system's, and there are none here.
  Wav wav;
  if (!(flags & SND_ALIAS)) wav = Read(memory ? OpenImage(sound) : SDL_RWFromFile(file.c_str(), "rb"));
  if (wav.length == 0) {
    // Windows plays its default sound in place of one it cannot (unless SND_NODEFAULT),
    // stopping what played, and fails when it has none; here there is none.
    if (player) player->Stop();
    return false;
  }
  player = sounds.Open();
  if (!player) return false;
  std::vector<Uint8> samples = Convert(wav, player->output);
  wav = {};
  if (samples.empty()) {
    player->Stop();
    return false;
  }
  const std::uint64_t number = player->Start(samples, (flags & SND_LOOP) != 0);
  player->file = memory ? std::string() : file;
  player->image = memory ? sound : nullptr;
  call.unlock();
  samples = {};  // the sound replaced
  if (!(flags & SND_ASYNC)) player->WaitEnded(number);
  return true;
}

}  // namespace
}  // namespace platform

BOOL PlaySoundA(LPCSTR pszSound, HMODULE, DWORD fdwSound) {
  try {
    return platform::Play(pszSound, fdwSound) ? TRUE : FALSE;
  } catch (const std::exception&) {
    return FALSE;  // a sound too large for memory
  }
}
