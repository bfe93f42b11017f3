/*
 * Checks how content paths become files and how image sizes are read from them. The static
 * functions are tested first, one judging a path's text and the other reading a size from an SVG's
 * root tag or a PNG's header. The later tests use a Resources object over a real folder, where
 * lookups try more than one file extension and image sizes are remembered between calls. Each
 * fixture test writes its files into a temporary folder that is removed afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace cake {
namespace {
namespace fs = std::filesystem;

void writeFile(const fs::path& p, const std::string& bytes) {
  // Creates the missing parents, so a test can name a file several folders deep without preparing
  // them.
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The first 24 bytes of a PNG: signature, then the IHDR chunk's length, type, width, height.
std::string pngHeader(uint32_t w, uint32_t h) {
  // The explicit length of 16 is needed because the text contains NUL bytes, at the first of which
  // a plain conversion would stop.
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG numbers are big-endian, so the highest byte goes first: 640 becomes 00 00 02 80. Five more
  // bytes follow the two sizes, which makes 29 in all.
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(char((v >> shift) & 0xff));
  return s + std::string("\x08\x06\0\0\0", 5);
}

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
    std::string pattern = (fs::temp_directory_path() / "cake_res_XXXXXX").string();
    dir = mkdtemp(pattern.data()) ? pattern : throw std::runtime_error("no temp folder");
    // The content folder sits one level below the temporary one, so tests can put files outside
    // the content and still have them cleaned up.
    fs::create_directories(dir / "content");
    log.setEcho(false);
  }
  ~ResourcesTest() override { fs::remove_all(dir); }

  // Each comparison adds 1 for an error line and 0 for any other.
  int errorCount() const {
    int n = 0;
    for (const auto& l : log.lines()) n += l.level == Log::Level::Error;
    return n;
  }

  fs::path dir;
  Log log;
  // A complete image of 130 x 48 with no content, for tests that need a valid file or a known
  // size.
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="130" height="48"/>)";
};

TEST(ResourcesSafety, SafeRelativePaths) {
  struct Case {
    std::string path;
    bool safe;
  };
  // The check works on the text of the path, so none of these files has to exist. Dots matter when
  // a whole path segment is "..", not when they are part of a name. A path that ends at the root
  // itself, such as "a/..", is refused too, and so are backslashes and an embedded NUL, where a C
  // file call would stop reading and see just "a".
  const Case cases[] = {
      {"CakeMaking/Machines/L1", true},
      {"sounds/Press.wav", true},
      {"Shape3", true},
      {"a/./b", true},
      {"..hidden/file", true},  // a name that starts with dots is still inside
      {"file..", true},
      {"", false},
      {"/etc/passwd", false},
      {"..", false},
      {"../outside", false},
      {"images/../../outside", false},
      {"a/..", false},
      {"a\\b", false},
      {"..\\outside", false},
      {std::string("a\0/b", 4), false},
  };
  for (const auto& c : cases) EXPECT_EQ(Resources::safeRelative(c.path), c.safe) << c.path;
}

TEST_F(ResourcesTest, SvgSizeFromRootAttributes) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<Vec2> size;
  };
  // A width or height that is absent or given in percent is taken from the third and fourth
  // numbers of the viewBox. Each side falls back by itself: width 90 with a 30 x 15 viewBox gives
  // 90 x 15, not the 90 x 45 that keeping the proportions would give. Attributes count on the root
  // tag alone, and the root must be named exactly svg.
  const Case cases[] = {
      {"plain", R"(<svg width="130" height="48"></svg>)", Vec2{130, 48}},
      {"px", R"(<svg width="32px" height=" 16.5px "/>)", Vec2{32, 16.5f}},
      {"single quotes", "<svg height='20' width='10'/>", Vec2{10, 20}},
      {"prolog",
       "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- by the generator -->\n"
       "<!DOCTYPE svg>\n<svg\n  width=\"64\"\n  height=\"40\">",
       Vec2{64, 40}},
      {"stroke-width is not width", R"(<svg stroke-width="3" width="7" height="8"/>)", Vec2{7, 8}},
      {"viewBox fallback", R"(<svg viewBox="0 0 300 200"><rect width="5" height="5"/></svg>)",
       Vec2{300, 200}},
      {"viewBox with commas", R"(<svg viewBox="10,10, 50,25"/>)", Vec2{50, 25}},
      {"percent falls back", R"(<svg width="100%" height="100%" viewBox="0 0 80 60"/>)",
       Vec2{80, 60}},
      {"one side missing", R"(<svg width="90" viewBox="0 0 30 15"/>)", Vec2{90, 15}},
      {"child sizes are ignored", R"(<svg><rect width="5" height="5"/></svg>)", std::nullopt},
      {"no size", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", std::nullopt},
      {"negative", R"(<svg width="-4" height="4"/>)", std::nullopt},
      {"other unit without viewBox", R"(<svg width="3cm" height="2cm"/>)", std::nullopt},
      {"bad viewBox", R"(<svg viewBox="0 0 10"/>)", std::nullopt},
      {"not svg", R"(<html width="10" height="10"/>)", std::nullopt},
      {"svg-like name", R"(<svgx width="10" height="10"/>)", std::nullopt},
      {"unclosed tag", R"(<svg width="10" height="10")", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    fs::path file = dir / "image.svg";
    // Every case overwrites the same file, which works because this static read keeps nothing from
    // one call to the next.
    writeFile(file, c.text);
    auto size = Resources::readImageSize(file.string());
    // Fatal, because the comparison below reads the expected size and must not do so when there is
    // none.
    ASSERT_EQ(size.has_value(), c.size.has_value()) << c.name;
    if (size) {
      EXPECT_EQ(*size, *c.size) << c.name;
    }
  }
}

TEST_F(ResourcesTest, PngSizeFromHeader) {
  fs::path file = dir / "image.png";
  // The height does not fit in 16 bits, so all four bytes must be used: 70000 is 00 01 11 70. The
  // zeros after the header are no valid image data, which shows that the size is taken from the
  // header alone.
  writeFile(file, pngHeader(640, 70000) + std::string(40, '\0'));
  EXPECT_EQ(Resources::readImageSize(file.string()), (Vec2{640, 70000}));
  // Twenty bytes hold the whole width but nothing of the height.
  writeFile(file, pngHeader(640, 480).substr(0, 20));  // cut inside IHDR
  EXPECT_FALSE(Resources::readImageSize(file.string()));
  writeFile(file, pngHeader(0, 480));
  EXPECT_FALSE(Resources::readImageSize(file.string()));
  EXPECT_FALSE(Resources::readImageSize((dir / "absent.png").string()));
}

TEST_F(ResourcesTest, FindsSvgBeforePngAndRefusesPathsThatLeave) {
  Resources res((dir / "content").string());
  writeFile(dir / "content/images/Belt/Block.png", pngHeader(10, 10));
  EXPECT_EQ(res.imageFile("Belt/Block"), (dir / "content/images/Belt/Block.png").string());
  // Added after the PNG was already found through the same object, so the lookup must check the
  // disk again and not repeat its earlier answer.
  writeFile(dir / "content/images/Belt/Block.svg", svg);
  EXPECT_EQ(res.imageFile("Belt/Block"), (dir / "content/images/Belt/Block.svg").string());
  EXPECT_FALSE(res.imageFile("Belt/Missing"));
  EXPECT_FALSE(res.imageFile("Belt"));  // a folder is no image

  // Both files exist exactly where the two paths below would lead from the images folder, so a
  // refusal is due to the path and not to a missing file.
  writeFile(dir / "outside.svg", svg);
  writeFile(dir / "content/outside.svg", svg);
  EXPECT_FALSE(res.imageFile("../../outside"));
  EXPECT_FALSE(res.imageFile("../outside"));

  writeFile(dir / "content/sounds/Press.wav", "RIFF");
  EXPECT_EQ(res.soundFile("sounds/Press.wav"), (dir / "content/sounds/Press.wav").string());
  EXPECT_FALSE(res.soundFile("sounds/Missing.wav"));
  // This path leads back to a file that exists inside the content, but it leaves the folder on the
  // way and is refused for that.
  EXPECT_FALSE(res.soundFile("../content/sounds/Press.wav"));
  EXPECT_FALSE(res.soundFile((dir / "content/sounds/Press.wav").string()));  // absolute

  // The page's content holds the clip in Ogg Vorbis under its own name.
  writeFile(dir / "content/sounds/Coin.ogg", "OggS");
  // The caller still asks for the .wav; with no such file there, the .ogg of the same name takes
  // its place.
  EXPECT_EQ(res.soundFile("sounds/Coin.wav"), (dir / "content/sounds/Coin.ogg").string());
  EXPECT_FALSE(res.soundFile("../content/sounds/Coin.wav"));
  // The dot belongs to the folder's name. Simply adding .ogg to the request would find this file,
  // so the test shows that an extension must be there to be replaced.
  writeFile(dir / "content/sounds.d/Fail.ogg", "OggS");
  EXPECT_FALSE(res.soundFile("sounds.d/Fail"));  // no extension to stand in for
}

TEST_F(ResourcesTest, ImageSizeIsCachedAndAMissingImageIsLoggedOnce) {
  Resources res((dir / "content").string());
  writeFile(dir / "content/images/Coins/Coin.svg", svg);
  EXPECT_EQ(res.imageSize("Coins/Coin", log), (Vec2{130, 48}));
  // With the file gone, the next call can succeed only from the remembered size.
  fs::remove(dir / "content/images/Coins/Coin.svg");
  EXPECT_EQ(res.imageSize("Coins/Coin", log), (Vec2{130, 48}));  // read once, then remembered
  EXPECT_EQ(errorCount(), 0);

  // This file is found but yields no size, and it is reported with the same message as an absent
  // one.
  writeFile(dir / "content/images/Coins/Broken.svg", "<svg/>");  // there, but no size
  // Each path is asked for twice, and the failure is remembered like a size: four calls leave two
  // errors.
  for (const char* path : {"Coins/Nothing", "Coins/Nothing", "Coins/Broken", "Coins/Broken"})
    EXPECT_FALSE(res.imageSize(path, log)) << path;
  // Fatal, so that the lines below do not index into a log that is too short.
  ASSERT_EQ(errorCount(), 2);
  EXPECT_EQ(log.lines()[0].text, "Missing image: Coins/Nothing");
  EXPECT_EQ(log.lines()[1].text, "Missing image: Coins/Broken");
}

}  // namespace
}  // namespace cake
