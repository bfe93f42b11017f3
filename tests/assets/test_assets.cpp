// Every picture the code can ask for exists, for every number in range, and every image in the
// content folder is an SVG the game's loader reads with a size.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"

using namespace cake;

namespace {

std::string content() {
  return std::string(CAKE_SOURCE_DIR) + "/content";
}

// Every resource path built at run time, over every number the game can pass.
std::vector<std::string> gamePaths() {
  // The list gets 85 entries: 4 kinds for 3 shapes and 5 numbers (60), then 5 centre pieces, 3
  // moulds, 5 machine pictures, 6 boxes and 6 ribbons. A range widened in the game must be widened
  // here too, or the new pictures go unchecked.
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
    // A missing file is reported and the loop goes on, but a missing size ends the test, since
    // size is dereferenced next.
    EXPECT_TRUE(res.imageFile(p).has_value()) << p;
    auto size = res.imageSize(p, log);
    ASSERT_TRUE(size.has_value()) << p;
    EXPECT_GT(size->x, 0) << p;
  }
  // Also fails if a size was found for each path yet something was written to the log.
  EXPECT_EQ(log.written(), 0u);
}

TEST(Assets, EveryImageIsAnSvgTheLoaderReads) {
  int count = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(content() + "/images")) {
    // Apart from .md and .json, a file that is not .svg ends the test with a failure.
    if (!e.is_regular_file() || e.path().extension() == ".md" || e.path().extension() == ".json")
      continue;
    ASSERT_EQ(e.path().extension(), ".svg") << e.path();
    auto size = Resources::readImageSize(e.path().string());
    ASSERT_TRUE(size.has_value()) << e.path();
    SDL_Surface* s = IMG_Load(e.path().c_str());
    ASSERT_NE(s, nullptr) << e.path() << ": " << IMG_GetError();
    // The size read from the file, cut to whole pixels, must equal that of the surface SDL_image
    // makes: 120.5 must give 120.
    EXPECT_EQ(s->w, int(size->x)) << e.path();
    EXPECT_EQ(s->h, int(size->y)) << e.path();
    SDL_FreeSurface(s);
    ++count;
  }
  // Without this an empty image folder would pass.
  EXPECT_GT(count, 100);
}

// The generator names the parts of its pictures that must be solid (images/opaque.json): a
// see-through locked tile, sign or coin bar cannot come back unnoticed.
TEST(Assets, PicturesAreSolidWhereTheGeneratorSaysSo) {
  std::ifstream in(content() + "/images/opaque.json");
  ASSERT_TRUE(in) << "images/opaque.json is missing: run tools/assets/generate.py";
  nlohmann::json solid = nlohmann::json::parse(in);
  ASSERT_GT(solid.size(), 10u);
  Resources res(content());
  for (auto it = solid.begin(); it != solid.end(); ++it) {
    auto file = res.imageFile(it.key());
    ASSERT_TRUE(file) << it.key();
    SDL_Surface* raw = IMG_Load(file->c_str());
    ASSERT_NE(raw, nullptr) << it.key();
    // RGBA32 stores the bytes as R, G, B, A on every platform, so alpha is byte 3 of each pixel.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    int clear = 0, firstX = -1, firstY = -1;
    for (const auto& box : it.value()) {
      int x0 = box[0].get<int>(), y0 = box[1].get<int>();
      // A box is [x0, y0, x1, y1] with x1 and y1 exclusive, cut to the picture: a right edge of
      // 200 on a picture 128 pixels wide checks x up to 127.
      int x1 = std::min(box[2].get<int>(), s->w), y1 = std::min(box[3].get<int>(), s->h);
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          // Rows are pitch bytes apart, which can exceed 4 * width. For x = 2, y = 1 and a pitch
          // of 512 the alpha is at 512 + 8 + 3 = 523.
          Uint8 a = static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3];
          // Alpha 250 to 255 counts as solid. Each clear pixel is counted, but only the first sets
          // firstX and firstY.
          if (a < 250 && clear++ == 0) firstX = x, firstY = y;
        }
    }
    EXPECT_EQ(clear, 0) << it.key() << ": " << clear << " see-through pixels, the first at ("
                        << firstX << ", " << firstY << ")";
    SDL_FreeSurface(s);
  }
}

TEST(Assets, EverySoundTheScenesNameExists) {
  Resources res(content());
  std::vector<std::string> clips = {"sounds/Press.wav", "sounds/Ok.wav",   "sounds/Click.wav",
                                    "sounds/Coin.wav",  "sounds/Fail.wav", "sounds/Music.wav",
                                    "sounds/No.wav"};
  for (int i = 1; i <= 11; ++i) {
    clips.push_back("sounds/Front" + std::to_string(i) + ".wav");
    clips.push_back("sounds/Task" + std::to_string(i) + ".wav");
  }
  // Checks 29 clips, 7 fixed and 11 each of Front and Task; EXPECT lets one run report each
  // missing one.
  for (const auto& c : clips) EXPECT_TRUE(res.soundFile(c).has_value()) << c;
}

}  // namespace
