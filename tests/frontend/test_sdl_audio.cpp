#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/SdlAudio.h"
#include "tests/support/TestWorld.h"

namespace cake {
namespace {

// The sound library comes in only when sound opens; with it, clips and music play as before.
TEST(SdlSound, LoadsItsLibraryOnOpeningAndPlaysClipsAndMusic) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  ASSERT_NE(sdl::MixerLibrary::get(error), nullptr) << error;
  Registry registry;
  test::TestWorld world{registry, std::string(CAKE_SOURCE_DIR) + "/content"};
  Log& log = world->log();
  log.setEcho(false);
  uint64_t seen = log.written();
  {
    auto audio = sdl::SdlAudio::open(world->resources(), log);
    ASSERT_NE(audio, nullptr);
    audio->playMusic("sounds/Front1.wav", 0.5f);
    for (int i = 0; i < 10; ++i) audio->playEffect("Click.wav", 1);  // more than the channels
    audio->setPaused(true);
    audio->setPaused(false);
    audio->stopMusic();
    audio->playEffect("Nowhere.wav", 1);
  }
  auto lines = log.since(seen);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("Nowhere.wav"), std::string::npos);
}

}  // namespace
}  // namespace cake
