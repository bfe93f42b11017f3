#pragma once

#include <SDL2/SDL_mixer.h>

#include <memory>
#include <string>

namespace cake::sdl {

/// The SDL2_mixer functions the game's sound uses. On the desktop the library is loaded when
/// sound first opens, after the first frame, not when the game starts: it brings some twenty
/// more (MIDI, MOD, Opus, JACK, GLib ...) whose loading would hold the first frame back. A build
/// that links the library in (no CAKE_LOAD_MIXER_LATE) uses the linked functions.
struct MixerLibrary {
  decltype(&Mix_OpenAudio) openAudio;
  decltype(&Mix_CloseAudio) closeAudio;
  decltype(&Mix_AllocateChannels) allocateChannels;
  decltype(&Mix_LoadWAV) loadWav;
  decltype(&Mix_LoadMUS) loadMusic;
  decltype(&Mix_FreeChunk) freeChunk;
  decltype(&Mix_FreeMusic) freeMusic;
  decltype(&Mix_PlayChannel) playChannel;
  decltype(&Mix_PlayMusic) playMusic;
  decltype(&Mix_HaltChannel) haltChannel;
  decltype(&Mix_HaltMusic) haltMusic;
  decltype(&Mix_GroupOldest) groupOldest;
  decltype(&Mix_Volume) volume;
  decltype(&Mix_VolumeMusic) volumeMusic;
  decltype(&Mix_Pause) pause;
  decltype(&Mix_PauseMusic) pauseMusic;
  decltype(&Mix_Resume) resume;
  decltype(&Mix_ResumeMusic) resumeMusic;

  /// The library's functions, found on the first call and kept until the program ends; null
  /// with the reason in error when the library or one of its functions is missing.
  static const MixerLibrary* get(std::string& error);
};

/// Frees mixer objects when their owner goes (they exist only once the library is loaded).
struct MixerDeleter {
  void operator()(Mix_Chunk* p) const;
  void operator()(Mix_Music* p) const;
};

using ChunkPtr = std::unique_ptr<Mix_Chunk, MixerDeleter>;
using MusicPtr = std::unique_ptr<Mix_Music, MixerDeleter>;

}  // namespace cake::sdl
