// A locked level tapped: the tile shakes where it stands and the refusal sound plays, as a
// machine refuses a choice; it never drifts, whenever the taps come.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameClasses.h"
#include "platform/Driver.h"
#include "platform/Registry.h"
#include "tests/support/TestWorld.h"

namespace cake::test {
namespace {

using Json = nlohmann::json;

class LockedLevel : public ::testing::Test {
 protected:
  LockedLevel() {
    registerGameClasses(registry_);
    world_ = std::make_unique<TestWorld>(registry_, TestWorld::shippedContent());
    installGameServices(**world_);
    driver_ = std::make_unique<Driver>(**world_);
    op({{"op", "setprefs"}, {"prefs", {{"level", 2}, {"Demo", 1}}}});
    op({{"op", "ads"}, {"fill", false}});
    op({{"op", "load"}, {"scene", "SelectionScene"}});
  }
  Json op(const Json& request) { return driver_->handle(request.dump()); }
  void frames(int n) { op({{"op", "step"}, {"frames", n}}); }
  Object& tile(int level) { return *(*world_)->find("Level" + std::to_string(level)); }
  int refusals() {
    int n = 0;
    for (const auto& p : (*world_)->audio().played()) n += p.clip == "sounds/No.wav";
    return n;
  }
  // Taps the tile and follows it for the given frames: how far it strayed from where it stood.
  Vec3 tapAndFollow(int level, int follow, float& widest) {
    EXPECT_EQ(op({{"op", "tap"}, {"name", "Level" + std::to_string(level)}})["hit"],
              "Level" + std::to_string(level));
    for (int i = 0; i < follow; ++i) {
      frames(1);
      widest = std::max(widest, std::abs(tile(level).localPosition().x - home_.x));
      EXPECT_EQ(tile(level).localPosition().y, home_.y) << "a shake goes sideways only";
    }
    return tile(level).localPosition();
  }

  Registry registry_;
  std::unique_ptr<TestWorld> world_;
  std::unique_ptr<Driver> driver_;
  Vec3 home_;
};

TEST_F(LockedLevel, ShakesAndSaysNoEndingWhereItStood) {
  struct Case {
    const char* what;
    int wait;   // frames after the scene loads before the first tap
    int again;  // frames after the first tap before a second one; 0: no second tap
  };
  const Case cases[] = {
      {"one tap", 120, 0},
      {"tapped again mid-shake", 120, 6},
      {"tapped while it pops in", 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    op({{"op", "load"}, {"scene", "SelectionScene"}});
    frames(c.wait);
    Object& locked = tile(5);
    ASSERT_FALSE(locked.button->interactable);
    home_ = locked.localPosition();
    const int before = refusals();
    float widest = 0;
    if (c.again) {
      tapAndFollow(5, c.again, widest);
      EXPECT_NE(locked.localPosition().x, home_.x) << "still shaking at the second tap";
    }
    Vec3 end = tapAndFollow(5, 60, widest);
    EXPECT_EQ(refusals(), before + (c.again ? 2 : 1)) << "the refusal sound, once a tap";
    EXPECT_GT(widest, 5.0f) << "the tile shook";
    EXPECT_LT(widest, 30.0f) << "a shake, not a leap";
    EXPECT_EQ(end.x, home_.x) << "the shake ends where the tile stood";
    frames(60);
    EXPECT_EQ(locked.localScale().x, 1.0f) << "the pop-in still ends at full size";
    EXPECT_EQ(op({{"op", "scene"}})["scene"], "SelectionScene") << "a locked level never loads";
  }
}

TEST_F(LockedLevel, AnOpenLevelSaysNoNo) {
  frames(120);
  op({{"op", "tap"}, {"name", "Level2"}});
  EXPECT_EQ(refusals(), 0);
  EXPECT_TRUE(tile(2).button->interactable);
}

}  // namespace
}  // namespace cake::test
