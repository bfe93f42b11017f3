#include "platform/sdl/SdlAudio.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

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
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    sayNoSound(log, SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    sayNoSound(log, Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlAudio>(new SdlAudio(resources, log));
}

SdlAudio::~SdlAudio() {
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  music_.reset();
  chunks_.clear();
  Mix_CloseAudio();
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
    ChunkPtr chunk(file.empty() ? nullptr : Mix_LoadWAV(file.c_str()));
    if (!chunk) log_.error("cannot play sound " + clipPath + ": " + Mix_GetError());
    it = chunks_.emplace(clipPath, std::move(chunk)).first;
  }
  if (!it->second) return;
  int channel = Mix_PlayChannel(-1, it->second.get(), 0);
  if (channel < 0) {
    // Every channel busy: the oldest effect gives way.
    int oldest = Mix_GroupOldest(-1);
    if (oldest >= 0) Mix_HaltChannel(oldest);
    channel = Mix_PlayChannel(oldest, it->second.get(), 0);
  }
  if (channel >= 0) Mix_Volume(channel, mixVolume(volume));
}

void SdlAudio::playMusic(const std::string& clipPath, float volume) {
  std::string file = fileOf(clipPath);
  MusicPtr next(file.empty() ? nullptr : Mix_LoadMUS(file.c_str()));
  if (!next) {
    log_.error("cannot play music " + clipPath + ": " + Mix_GetError());
    return;
  }
  Mix_HaltMusic();
  music_ = std::move(next);
  Mix_VolumeMusic(mixVolume(volume));
  Mix_PlayMusic(music_.get(), -1);
  if (paused_ || musicHeld_) Mix_PauseMusic();
}

void SdlAudio::stopMusic() {
  Mix_HaltMusic();
  music_.reset();
}

void SdlAudio::setPaused(bool paused) {
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    if (!musicHeld_) Mix_ResumeMusic();
  }
}

void SdlAudio::setMusicHeld(bool held) {
  musicHeld_ = held;
  if (held)
    Mix_PauseMusic();
  else if (!paused_)
    Mix_ResumeMusic();
}

void SdlAudio::stopEffects() {
  Mix_HaltChannel(-1);
}

}  // namespace cake::sdl
