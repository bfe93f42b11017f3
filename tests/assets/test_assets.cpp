// Every picture the code can ask for exists, for every number in range, and every image in the
// content folder is an SVG the game's loader reads with a size.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"

using namespace cake;

namespace {

std::string content() { return std::string(CAKE_SOURCE_DIR) + "/content"; }

// Every resource path built at run time, over every number the game can pass.
std::vector<std::string> gamePaths() {
  std::vector<std::string> paths;
  auto n = [](int i) { return std::to_string(i); };
  for (int s = 1; s <= 3; ++s)
    for (int k = 0; k <= 4; ++k) {
      paths.push_back("CustomerOrder/ColoredShap/Shape" + n(s) + "/Shape" + n(k));
      paths.push_back("CustomerOrder/Creams/CreamShape" + n(s) + "/Cream" + n(k));
      paths.push_back("CustomerOrder/Toppings/ToppingShape" + n(s) + "/Topping" + n(k));
      paths.push_back("CakeMaking/Creams/CreamShape" + n(s) + "/Cream" + n(k));
    }
  for (int k = 0; k <= 4; ++k) paths.push_back("CustomerOrder/Centre Pieces/CenterTopping" + n(k));
  for (int m = 0; m <= 2; ++m) paths.push_back("CakeMaking/Moulding/Moulds on belt/M" + n(m));
  for (int l = 1; l <= 5; ++l) paths.push_back("CakeMaking/Machines/L" + n(l));
  for (int b = 0; b <= 5; ++b) {
    paths.push_back("PackingScene/Boxing Machine/Boxes/PackingBox" + n(b));
    paths.push_back("PackingScene/Boxing Machine/Ribbons/Ribbon" + n(b));
  }
  return paths;
}

TEST(Assets, EveryPathTheCodeBuildsHasAPicture) {
  Resources res(content());
  Log log;
  log.setEcho(false);
  for (const auto& p : gamePaths()) {
    EXPECT_TRUE(res.imageFile(p).has_value()) << p;
    auto size = res.imageSize(p, log);
    ASSERT_TRUE(size.has_value()) << p;
    EXPECT_GT(size->x, 0) << p;
  }
  EXPECT_EQ(log.written(), 0u);
}

TEST(Assets, EveryImageIsAnSvgTheLoaderReads) {
  int count = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(content() + "/images")) {
    if (!e.is_regular_file() || e.path().extension() == ".md") continue;
    ASSERT_EQ(e.path().extension(), ".svg") << e.path();
    auto size = Resources::readImageSize(e.path().string());
    ASSERT_TRUE(size.has_value()) << e.path();
    SDL_Surface* s = IMG_Load(e.path().c_str());
    ASSERT_NE(s, nullptr) << e.path() << ": " << IMG_GetError();
    EXPECT_EQ(s->w, int(size->x)) << e.path();
    EXPECT_EQ(s->h, int(size->y)) << e.path();
    SDL_FreeSurface(s);
    ++count;
  }
  EXPECT_GT(count, 100);
}

TEST(Assets, EverySoundTheScenesNameExists) {
  Resources res(content());
  std::vector<std::string> clips = {"sounds/Press.wav", "sounds/Ok.wav", "sounds/Click.wav", "sounds/Coin.wav",
                                    "sounds/Fail.wav", "sounds/Music.wav"};
  for (int i = 1; i <= 11; ++i) {
    clips.push_back("sounds/Front" + std::to_string(i) + ".wav");
    clips.push_back("sounds/Task" + std::to_string(i) + ".wav");
  }
  for (const auto& c : clips) EXPECT_TRUE(res.soundFile(c).has_value()) << c;
}

}  // namespace
