/*
 * Gathers the SDL2_mixer functions into one table, looked up in a library loaded at run time or
 * taken from the linked one, as CAKE_LOAD_MIXER_LATE decides at build time. get() fills the table
 * on its first call and answers later calls from the stored result. The deleters go through the
 * same table, so freeing works alike in both builds.
 */
#include "platform/sdl/MixerLibrary.h"

#include <SDL2/SDL_loadso.h>

namespace cake::sdl {

namespace {

#ifdef CAKE_LOAD_MIXER_LATE
template <class F>
bool find(void* library, const char* name, F& out, std::string& missing) {
  out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  // Only the first missing name is kept for the error; the later lookups still run.
  if (!out && missing.empty()) missing = name;
  return out != nullptr;
}

MixerLibrary load(std::string& error) {
  MixerLibrary m{};
  void* library = SDL_LoadObject(CAKE_LOAD_MIXER_LATE);
  if (!library) {
    // The table goes back with null pointers, and the error text keeps get() from handing it out.
    error = SDL_GetError();
    return m;
  }
  std::string missing;
  // The name must be that of the member's own function: the cast in find() hides a mismatch from
  // the compiler.
  find(library, "Mix_OpenAudio", m.openAudio, missing);
  find(library, "Mix_CloseAudio", m.closeAudio, missing);
  find(library, "Mix_AllocateChannels", m.allocateChannels, missing);
  find(library, "Mix_LoadWAV", m.loadWav, missing);
  find(library, "Mix_LoadMUS", m.loadMusic, missing);
  find(library, "Mix_FreeChunk", m.freeChunk, missing);
  find(library, "Mix_FreeMusic", m.freeMusic, missing);
  find(library, "Mix_PlayChannel", m.playChannel, missing);
  find(library, "Mix_PlayMusic", m.playMusic, missing);
  find(library, "Mix_HaltChannel", m.haltChannel, missing);
  find(library, "Mix_HaltMusic", m.haltMusic, missing);
  find(library, "Mix_GroupOldest", m.groupOldest, missing);
  find(library, "Mix_Volume", m.volume, missing);
  find(library, "Mix_VolumeMusic", m.volumeMusic, missing);
  find(library, "Mix_Pause", m.pause, missing);
  find(library, "Mix_PauseMusic", m.pauseMusic, missing);
  find(library, "Mix_Resume", m.resume, missing);
  find(library, "Mix_ResumeMusic", m.resumeMusic, missing);
  // Kept loaded to the end: sound may still be playing from it.
  if (!missing.empty()) error = std::string(CAKE_LOAD_MIXER_LATE) + " has no " + missing;
  return m;
}
#else
MixerLibrary load(std::string&) {
  // The order must follow the struct's members. Swapping two of the same type, such as Mix_Pause
  // and Mix_Resume, would still compile.
  return {Mix_OpenAudio,  Mix_CloseAudio,  Mix_AllocateChannels, Mix_LoadWAV,     Mix_LoadMUS,
          Mix_FreeChunk,  Mix_FreeMusic,   Mix_PlayChannel,      Mix_PlayMusic,   Mix_HaltChannel,
          Mix_HaltMusic,  Mix_GroupOldest, Mix_Volume,           Mix_VolumeMusic, Mix_Pause,
          Mix_PauseMusic, Mix_Resume,      Mix_ResumeMusic};
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::get(std::string& error) {
  // Declared before library because load() writes to it. Both are set once, so a failed load is
  // not tried again and gives the same reason each time.
  static std::string why;
  static const MixerLibrary library = load(why);
  error = why;
  return why.empty() ? &library : nullptr;
}

void MixerDeleter::operator()(Mix_Chunk* p) const {
  std::string error;
  if (const MixerLibrary* m = MixerLibrary::get(error)) m->freeChunk(p);
}

void MixerDeleter::operator()(Mix_Music* p) const {
  std::string error;
  if (const MixerLibrary* m = MixerLibrary::get(error)) m->freeMusic(p);
}

}  // namespace cake::sdl
