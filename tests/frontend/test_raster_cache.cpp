#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/sdl/Digest.h"
#include "platform/sdl/RasterCache.h"
#include "platform/sdl/Rasteriser.h"
#include "platform/sdl/TextureCache.h"
#include "tests/support/TestWorld.h"

namespace cake {
namespace {

namespace fs = std::filesystem;
using sdl::RasterCache;
using sdl::RasterSize;
using sdl::SurfacePtr;
using sdl::svgRasterSize;

// A w x h picture whose every pixel differs with its place and the seed.
SurfacePtr picture(int w, int h, Uint32 seed) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, sdl::Rasteriser::kFormat));
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int i = 0; i < w * h; ++i) px[i] = Uint32(i) * 2654435761u + seed;
  return s;
}

bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
  return a.w == b.w && a.h == b.h && std::memcmp(a.pixels, b.pixels, size_t(a.w) * a.h * 4) == 0;
}

// The same within `levels` on every channel.
bool samePixels(const SDL_Surface& a, const SDL_Surface& b, int levels) {
  if (a.w != b.w || a.h != b.h) return false;
  auto* pa = static_cast<const Uint8*>(a.pixels);
  auto* pb = static_cast<const Uint8*>(b.pixels);
  for (size_t i = 0; i < size_t(a.w) * a.h * 4; ++i)
    if (std::abs(int(pa[i]) - int(pb[i])) > levels) return false;
  return true;
}

std::string readFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A w x h picture as shapes are drawn: wide stretches of one colour, a few pixels in between.
SurfacePtr shapes(int w, int h) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, sdl::Rasteriser::kFormat));
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int i = 0; i < w * h; ++i) px[i] = (i % w) < w / 2 ? 0xff2040c0u : 0x80ffffffu;
  for (int y = 0; y < h; ++y) px[y * w + w / 2] = Uint32(y) * 40503u;  // the edge between them
  return s;
}

class RasterCacheTest : public ::testing::Test {
 protected:
  // Writes s under key and accounts for it; the file's size.
  uint64_t keep(RasterCache& c, uint64_t key, const SDL_Surface& s) {
    RasterCache::Written w = c.write(key, s);
    EXPECT_GT(w.bytes, 0u) << w.problem;
    c.account(w);
    return w.bytes;
  }
  test::TempDir dir;
  std::string folder = (dir.path / "rasters").string();
  RasterCache cache{{folder}};
  RasterSize size{40, 30};
  uint64_t key = RasterCache::key(sdl::digest64("<svg/>", 6), size);
};

TEST_F(RasterCacheTest, ARasterComesBackAsItWentInOnTheNextStart) {
  EXPECT_EQ(cache.load(key, size), nullptr);  // nothing kept yet
  SurfacePtr made = picture(size.w, size.h, 7);
  keep(cache, key, *made);
  RasterCache nextStart{{folder}};
  SurfacePtr back = nextStart.load(key, size);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->format->format, sdl::Rasteriser::kFormat);
  EXPECT_TRUE(samePixels(*made, *back));
  // Pixels that all differ cost one word more than they are.
  EXPECT_EQ(fs::file_size(cache.fileOf(key)), RasterCache::kHeaderBytes + 40 * 30 * 4 + 4);
}

// A picture of shapes is kept in a small part of its pixels' bytes, and comes back whole.
TEST_F(RasterCacheTest, APictureOfShapesIsKeptInAFewOfItsBytes) {
  RasterSize large{400, 300};
  SurfacePtr made = shapes(large.w, large.h);
  uint64_t bytes = keep(cache, key, *made);
  EXPECT_LT(bytes, uint64_t(large.w) * large.h * 4 / 20);
  EXPECT_EQ(fs::file_size(cache.fileOf(key)), bytes);
  SurfacePtr back = RasterCache{{folder}}.load(key, large);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(samePixels(*made, *back));
}

// Rasters an earlier build kept are never read again: the first write of a start drops them,
// and nothing that is not a raster.
TEST_F(RasterCacheTest, TheRastersOfAnEarlierBuildGoAtTheFirstWrite) {
  keep(cache, key, *picture(size.w, size.h, 1));
  fs::create_directories(folder);
  std::string kept = readFile(cache.fileOf(key));
  auto olderBuild = [&](const char* name, size_t at, uint32_t value) {
    std::string f = kept;
    std::memcpy(&f[at], &value, 4);
    writeFile(folder + "/" + name, f);
  };
  olderBuild("0000000000000001.raster", 8, RasterCache::kVersion - 1);      // another version
  olderBuild("0000000000000002.raster", 12, sdl::Rasteriser::kFormat ^ 1);  // another format
  writeFile(folder + "/notes.txt", "not a raster");
  RasterCache nextStart{{folder}};
  uint64_t other = RasterCache::key(99, size);
  keep(nextStart, other, *picture(size.w, size.h, 2));
  EXPECT_FALSE(fs::exists(folder + "/0000000000000001.raster"));
  EXPECT_FALSE(fs::exists(folder + "/0000000000000002.raster"));
  EXPECT_TRUE(fs::exists(folder + "/notes.txt"));
  EXPECT_NE(nextStart.load(key, size), nullptr);
  EXPECT_NE(nextStart.load(other, size), nullptr);
}

TEST_F(RasterCacheTest, AChangedPictureOrSizeHasAKeyOfItsOwn) {
  std::string svg = "<svg width='10' height='10'><rect fill='red'/></svg>";
  std::string changed = svg;
  changed[changed.find("red")] = 'b';
  uint64_t a = sdl::digest64(svg.data(), svg.size());
  uint64_t b = sdl::digest64(changed.data(), changed.size());
  EXPECT_EQ(RasterCache::key(a, size),
            RasterCache::key(sdl::digest64(svg.data(), svg.size()), size));
  EXPECT_NE(RasterCache::key(a, size), RasterCache::key(b, size));
  EXPECT_NE(RasterCache::key(a, size), RasterCache::key(a, {30, 40}));
  EXPECT_NE(RasterCache::key(a, size), RasterCache::key(a, {40, 31}));
}

// Each way a file can be wrong: it is not trusted, it goes, and the next write replaces it.
TEST_F(RasterCacheTest, ADamagedCutOrForeignFileIsIgnoredAndReplaced) {
  const size_t pixels = RasterCache::kHeaderBytes;
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  auto setU32 = [](std::string& f, size_t at, uint32_t v) { std::memcpy(&f[at], &v, 4); };
  const Case cases[] = {
      {"a pixel changed", [&](std::string& f) { f[pixels + 100] ^= 0x10; }},
      {"cut among the pixels", [&](std::string& f) { f.resize(pixels + 1000); }},
      {"cut in the header", [](std::string& f) { f.resize(10); }},
      {"empty", [](std::string& f) { f.clear(); }},
      {"bytes after the pixels", [](std::string& f) { f += "more"; }},
      {"not ours", [](std::string& f) { f = "<html>" + f.substr(6); }},
      {"another version", [&](std::string& f) { setU32(f, 8, RasterCache::kVersion + 1); }},
      {"a huge size claimed", [&](std::string& f) { setU32(f, 16, 0x7fffffff); }},
      {"the checksum changed", [](std::string& f) { f[45] ^= 1; }},
      {"runs of another picture, checksum and all",
       [&](std::string& f) {
         uint32_t runs[2] = {uint32_t(size.w * size.h + 1), 0xff00ff00u};
         f.resize(pixels);
         f.append(reinterpret_cast<const char*>(runs), sizeof runs);
         uint64_t length = sizeof runs, checksum = sdl::digest64(runs, sizeof runs);
         std::memcpy(&f[32], &length, 8);
         std::memcpy(&f[40], &checksum, 8);
       }},
  };
  SurfacePtr made = picture(size.w, size.h, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keep(cache, key, *made);
    std::string file = readFile(cache.fileOf(key));
    c.damage(file);
    writeFile(cache.fileOf(key), file);
    EXPECT_EQ(cache.load(key, size), nullptr);
    EXPECT_FALSE(fs::exists(cache.fileOf(key)));
    keep(cache, key, *made);
    SurfacePtr back = cache.load(key, size);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(samePixels(*made, *back));
  }
}

TEST_F(RasterCacheTest, AFullFolderDropsTheRastersUsedLongestAgoAndNothingElse) {
  const uint64_t oneFile = RasterCache::kHeaderBytes + 40 * 30 * 4 + 4;  // pixels that all differ
  RasterCache small{{folder, oneFile * 7 / 2}};  // room for three and a half
  fs::create_directories(folder);
  writeFile(folder + "/notes.txt", "not a raster");
  uint64_t keys[4];
  auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 3; ++i) {
    keys[i] = RasterCache::key(uint64_t(i), size);
    keep(small, keys[i], *picture(size.w, size.h, Uint32(i)));
    fs::last_write_time(small.fileOf(keys[i]), now - std::chrono::seconds(40 - 10 * i));
  }
  ASSERT_NE(small.load(keys[0], size), nullptr);  // the oldest, used again
  keys[3] = RasterCache::key(3, size);
  keep(small, keys[3], *picture(size.w, size.h, 3));  // four: over the bound
  EXPECT_NE(small.load(keys[0], size), nullptr);
  EXPECT_EQ(small.load(keys[1], size), nullptr);
  EXPECT_EQ(small.load(keys[2], size), nullptr);
  EXPECT_NE(small.load(keys[3], size), nullptr);
  EXPECT_TRUE(fs::exists(folder + "/notes.txt"));
}

// In a page the folder is copied out to IndexedDB whenever it changes, a marked file whole: a
// read marks a file used only when its mark is older than the cache's remarkAfter, and the
// marks and every write are told.
TEST_F(RasterCacheTest, APagesCacheMarksAFileUsedOnlyWhenItsMarkIsOld) {
  int told = 0;
  RasterCache page{{folder, 96ull << 20, std::chrono::hours(24), [&] { ++told; }}};
  keep(page, key, *picture(size.w, size.h, 5));
  EXPECT_EQ(told, 1);
  auto now = fs::file_time_type::clock::now();
  struct Case {
    std::chrono::hours age;
    bool marked;
  };
  for (Case c : {Case{std::chrono::hours(2), false}, Case{std::chrono::hours(30), true}}) {
    SCOPED_TRACE(c.age.count());
    int before = told;
    fs::last_write_time(page.fileOf(key), now - c.age);
    ASSERT_NE(page.load(key, size), nullptr);
    page.accountReads();
    EXPECT_EQ(fs::last_write_time(page.fileOf(key)) > now - std::chrono::hours(1), c.marked);
    EXPECT_EQ(told - before, c.marked ? 1 : 0);
  }
}

TEST_F(RasterCacheTest, AnUnwritableFolderKeepsNothingAndSaysSoOnce) {
  writeFile((dir.path / "file").string(), "");
  RasterCache blocked{{(dir.path / "file" / "rasters").string()}};
  RasterCache::Written w = blocked.write(key, *picture(size.w, size.h, 1));
  EXPECT_EQ(w.bytes, 0u);
  EXPECT_NE(w.problem, "");
  blocked.account(w);
  EXPECT_FALSE(blocked.writable());
  EXPECT_NE(blocked.takeProblem(), "");
  EXPECT_EQ(blocked.takeProblem(), "");
  EXPECT_EQ(blocked.load(key, size), nullptr);
}

// The rasteriser reads a kept raster instead of rasterising, and keeps what it rasterises.
class KeptRasters : public RasterCacheTest {
 protected:
  void SetUp() override {
    std::string file = test::TestWorld::shippedContent() + "/images/UI/Arrow.svg";
    source = {file, true, readFile(file), 0, {80, 110}};
    source.digest = sdl::digest64(source.text.data(), source.text.size());
  }
  // The picture a start makes, handed back to be kept on disk as the texture cache does.
  SurfacePtr made(const std::string& in) {
    sdl::Rasteriser r({in});
    r.add(source, size);
    auto pictures = r.take();
    if (pictures.size() != 1 || !pictures[0].surface) return nullptr;
    SurfacePtr copy(SDL_DuplicateSurface(pictures[0].surface.get()));
    r.keepOnDisk(std::move(pictures[0]));
    return copy;
  }
  sdl::PictureSource source;
};

TEST_F(KeptRasters, ASecondStartReadsTheRasterTheFirstKept) {
  SurfacePtr first = made(folder);
  ASSERT_NE(first, nullptr);
  uint64_t k = RasterCache::key(source.digest, size);
  SurfacePtr kept = cache.load(k, size);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(samePixels(*first, *kept));
  // Another picture under the same key comes back: it was read, not rasterised.
  SurfacePtr marked = picture(size.w, size.h, 99);
  keep(cache, k, *marked);
  SurfacePtr second = made(folder);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(samePixels(*marked, *second));
}

TEST_F(KeptRasters, WithNoFolderOrAnUnwritableOneThePictureIsStillMade) {
  writeFile((dir.path / "file").string(), "");
  EXPECT_NE(made(""), nullptr);
  EXPECT_NE(made((dir.path / "file" / "rasters").string()), nullptr);
}

TEST_F(KeptRasters, TheTextureCacheKeepsRastersUnderThePicturesBytes) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  {
    Registry registry;
    test::TestWorld world{registry, test::TestWorld::shippedContent()};
    sdl::TextureCache textures(renderer, world->resources(), world->log(), {folder});
    textures.beginFrame(1500, 1000);
    textures.want("UI/Arrow", 80, 110);
    textures.rasteriseWanted();
    EXPECT_NE(textures.get("UI/Arrow", 80, 110), nullptr);
  }
  EXPECT_TRUE(fs::exists(cache.fileOf(RasterCache::key(source.digest, {80, 112}))));
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// The frame that rasterises pictures is not kept waiting for the disk: they are written in the
// frames after it, one a frame, and what is left when the cache goes.
TEST_F(KeptRasters, NewRastersAreWrittenInTheFramesAfterTheOneThatMadeThem) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  auto kept = [&](const std::string& image, RasterSize s) {
    std::string bytes = readFile(test::TestWorld::shippedContent() + "/images/" + image + ".svg");
    return fs::exists(cache.fileOf(RasterCache::key(sdl::digest64(bytes.data(), bytes.size()), s)));
  };
  const std::string images[] = {"UI/Arrow", "UI/Play", "UI/Popup"};
  {
    Registry registry;
    test::TestWorld world{registry, test::TestWorld::shippedContent()};
    sdl::TextureCache textures(renderer, world->resources(), world->log(), {folder});
    textures.beginFrame(1500, 1000);
    for (const std::string& image : images) textures.want(image, 80, 112);
    textures.rasteriseWanted();
    textures.writeKept();  // the frame that made them
    EXPECT_EQ(textures.unwritten(), 3u);
    for (const std::string& image : images) EXPECT_FALSE(kept(image, {80, 112})) << image;
    textures.writeKept();  // the next frame
    EXPECT_EQ(textures.unwritten(), 2u);
    EXPECT_TRUE(kept("UI/Arrow", {80, 112}));
    EXPECT_FALSE(kept("UI/Play", {80, 112}));
  }
  for (const std::string& image : images) EXPECT_TRUE(kept(image, {80, 112})) << image;
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// A growing picture (a pop-in) passes through sizes no later start asks for first: those
// rasters are not kept; the one it settles at is.
TEST_F(KeptRasters, OnlyTheSizesAPictureHoldsAreKept) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  std::string file = test::TestWorld::shippedContent() + "/images/UI/Popup.svg";
  uint64_t digest = sdl::digest64(readFile(file).data(), readFile(file).size());
  auto kept = [&](RasterSize s) { return fs::exists(cache.fileOf(RasterCache::key(digest, s))); };
  {
    Registry registry;
    test::TestWorld world{registry, test::TestWorld::shippedContent()};
    sdl::TextureCache textures(renderer, world->resources(), world->log(), {folder});
    auto frame = [&](float w, float h) {
      textures.beginFrame(1500, 1000);
      textures.want("UI/Popup", w, h);
      textures.rasteriseWanted();
      textures.get("UI/Popup", w, h);
    };
    frame(80, 56);
    frame(160, 112);  // growing: a raster with room to grow, 240 x 168
    for (int i = 0; i < 30; ++i) frame(200, 140);
  }
  EXPECT_TRUE(kept({80, 56}));
  EXPECT_FALSE(kept({240, 168}));
  EXPECT_TRUE(kept({200, 144}));
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// In a page, a picture the disk does not keep is first drawn from a raster of half its size (a
// third on a phone of three pixels to a CSS pixel), then from its own, made a band a frame; a
// large one is kept at both sizes, a button at its own. A start that finds a large one kept at
// both draws the small one first too and reads its own in the next frame; one that finds only
// its own, or a picture no larger than an icon, comes at its own size at once.
TEST_F(KeptRasters, APictureNotKeptComesQuickThenSharp) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  std::string file = test::TestWorld::shippedContent() + "/images/UI/Popup.svg";
  sdl::PictureSource popup{file, true, readFile(file), 0, {800, 560}};
  popup.digest = sdl::digest64(popup.text.data(), popup.text.size());
  auto kept = [&](RasterSize s) {
    return fs::exists(cache.fileOf(RasterCache::key(popup.digest, s)));
  };
  struct Case {
    const char* what;
    float w, h;
    std::vector<RasterSize> keptBefore;
    RasterSize first;
    int framesToSharp;
    float pixelsPerUnit = 1;
  };
  const Case cases[] = {
      {"large, not kept", 800, 560, {}, {400, 280}, 4},  // 560 rows: four bands of 140
      {"large, kept", 800, 560, {{800, 560}}, {800, 560}, 0},
      {"large, kept with its half", 800, 560, {{800, 560}, {400, 280}}, {400, 280}, 1},
      {"large, only its half kept", 800, 560, {{400, 280}}, {400, 280}, 4},
      {"a button's size, not kept", 240, 168, {}, {120, 88}, 1},  // one band
      {"an icon's size", 120, 88, {}, {120, 88}, 0},
      {"large, not kept, three pixels a unit", 800, 560, {}, {272, 192}, 4, 3},
      {"large, kept with its third", 800, 560, {{800, 560}, {272, 192}}, {272, 192}, 1, 3},
      {"large, kept with its half, three pixels a unit",
       800,
       560,
       {{800, 560}, {400, 280}},
       {800, 560},
       0,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    for (RasterSize s : c.keptBefore)
      keep(cache, RasterCache::key(popup.digest, s), *picture(s.w, s.h, 3));
    Registry registry;
    test::TestWorld world{registry, test::TestWorld::shippedContent()};
    sdl::RasterCacheDef def{.folder = folder,
                            .quickWhenMissing = true,
                            .quickScale = sdl::Rasteriser::quickScaleFor(c.pixelsPerUnit)};
    RasterSize drawn;
    int frames = 0;
    {
      sdl::TextureCache textures(renderer, world->resources(), world->log(), def);
      auto frame = [&] {
        textures.beginFrame(1500, 1000);
        textures.want("UI/Popup", c.w, c.h);
        textures.rasteriseWanted();
        SDL_Texture* t = textures.get("UI/Popup", c.w, c.h);
        ASSERT_NE(t, nullptr);
        SDL_QueryTexture(t, nullptr, nullptr, &drawn.w, &drawn.h);
      };
      frame();
      EXPECT_EQ(drawn, c.first);
      for (; textures.sharpeningLater() && frames < 20; ++frames) frame();
      frame();
      EXPECT_EQ(frames, c.framesToSharp);
      EXPECT_EQ(drawn, svgRasterSize({c.w, c.h}));
      EXPECT_EQ(textures.rasterCount(), 1u);  // the quick one went once the sharp one was drawn
    }
    EXPECT_TRUE(kept(svgRasterSize({c.w, c.h})));
    EXPECT_EQ(kept(c.first),
              c.w * c.h >= sdl::Rasteriser::kQuickFromDiskPixels || c.framesToSharp == 0);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// Made a band at a time, the sharp raster is the picture made at once.
TEST_F(KeptRasters, ARasterMadeLaterIsTheOneMadeAtOnce) {
  std::string file = test::TestWorld::shippedContent() + "/images/UI/Popup.svg";
  sdl::PictureSource popup{file, true, readFile(file), 0, {800, 560}};
  popup.digest = sdl::digest64(popup.text.data(), popup.text.size());
  sdl::Rasteriser r;
  r.add(popup, {800, 560}, true, true);
  std::vector<sdl::Rasteriser::Made> quick = r.take();
  ASSERT_EQ(quick.size(), 1u);
  EXPECT_TRUE(quick[0].quick);
  EXPECT_EQ(quick[0].size, (RasterSize{400, 280}));
  EXPECT_EQ(quick[0].standsFor, (RasterSize{800, 560}));
  while (r.later() > 0) ASSERT_TRUE(r.stepLater());
  std::vector<sdl::Rasteriser::Made> sharp = r.take();
  ASSERT_EQ(sharp.size(), 1u);
  ASSERT_NE(sharp[0].surface, nullptr);
  SurfacePtr once = sdl::Rasteriser::rasterise(popup, {800, 560});
  // The same picture, but for a level of rounding here and there where a band's edge falls.
  EXPECT_TRUE(samePixels(*sharp[0].surface, *once, 1));
}

}  // namespace
}  // namespace cake
