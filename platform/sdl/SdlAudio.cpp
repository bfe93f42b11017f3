#include "platform/sdl/SdlAudio.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace cake::sdl {

namespace {
int mixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// ALSA's library prints its own lines to the terminal for every configuration entry it fails to
// evaluate (a machine without a sound card gets about nine per start). The game says what
// matters in one line of its own, so ALSA's are dropped.
extern "C" void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  // The library SDL loads when it opens ALSA; kept loaded so the handler stays in place.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(dropAlsaMessage);
}
#else
void quietAlsa() {}
#endif

// The one line that says the game plays silently, and why.
void sayNoSound(Log& log, const std::string& why) {
  log.warn("no sound: no audio device could be opened (" + why + "); playing silently");
}
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(Resources& resources, Log& log) {
  std::string error;
  const MixerLibrary* mix = MixerLibrary::get(error);
  if (!mix) {
    log.warn("no sound: " + error + "; playing silently");
    return nullptr;
  }
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    sayNoSound(log, SDL_GetError());
    return nullptr;
  }
  if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    sayNoSound(log, SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  mix->allocateChannels(kChannels);
  return std::unique_ptr<SdlAudio>(new SdlAudio(*mix, resources, log));
}

SdlAudio::~SdlAudio() {
  mix_.haltMusic();
  mix_.haltChannel(-1);
  music_.reset();
  chunks_.clear();
  mix_.closeAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::fileOf(const std::string& clip) const {
  // Clips are named with or without their "sounds/" folder.
  if (auto f = resources_.soundFile(clip)) return *f;
  if (auto f = resources_.soundFile("sounds/" + clip)) return *f;
  return {};
}

void SdlAudio::playEffect(const std::string& clipPath, float volume) {
  auto it = chunks_.find(clipPath);
  if (it == chunks_.end()) {
    std::string file = fileOf(clipPath);
    ChunkPtr chunk(file.empty() ? nullptr : mix_.loadWav(file.c_str()));
    if (!chunk) log_.error("cannot play sound " + clipPath + ": " + SDL_GetError());
    it = chunks_.emplace(clipPath, std::move(chunk)).first;
  }
  if (!it->second) return;
  int channel = mix_.playChannel(-1, it->second.get(), 0);
  if (channel < 0) {
    // Every channel busy: the oldest effect gives way.
    int oldest = mix_.groupOldest(-1);
    if (oldest >= 0) mix_.haltChannel(oldest);
    channel = mix_.playChannel(oldest, it->second.get(), 0);
  }
  if (channel >= 0) mix_.volume(channel, mixVolume(volume));
}

void SdlAudio::playMusic(const std::string& clipPath, float volume) {
  std::string file = fileOf(clipPath);
  MusicPtr next(file.empty() ? nullptr : mix_.loadMusic(file.c_str()));
  if (!next) {
    log_.error("cannot play music " + clipPath + ": " + SDL_GetError());
    return;
  }
  mix_.haltMusic();
  music_ = std::move(next);
  mix_.volumeMusic(mixVolume(volume));
  mix_.playMusic(music_.get(), -1);
  if (paused_ || musicHeld_) mix_.pauseMusic();
}

void SdlAudio::stopMusic() {
  mix_.haltMusic();
  music_.reset();
}

void SdlAudio::setPaused(bool paused) {
  paused_ = paused;
  if (paused) {
    mix_.pause(-1);
    mix_.pauseMusic();
  } else {
    mix_.resume(-1);
    if (!musicHeld_) mix_.resumeMusic();
  }
}

void SdlAudio::setMusicHeld(bool held) {
  musicHeld_ = held;
  if (held)
    mix_.pauseMusic();
  else if (!paused_)
    mix_.resumeMusic();
}

void SdlAudio::stopEffects() {
  mix_.haltChannel(-1);
}

}  // namespace cake::sdl
