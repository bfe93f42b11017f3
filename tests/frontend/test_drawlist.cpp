/*
 * Builds small worlds by hand and checks the drawing items made from them: their order, what is
 * left out, and their places, sizes and tints in a frame of 1500 x 1000 pixels. A test creates
 * objects through the fixture's helpers, has the list built from the world, then reads the items.
 * The list is a snapshot that the next build replaces, so a change to the world shows only after
 * building again. The letterbox tests need no world: they check with plain numbers how that frame
 * is fitted into a window and how window points are taken back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Registry.h"
#include "tests/support/TestWorld.h"

namespace cake {
namespace {

class DrawListTest : public ::testing::Test {
 protected:
  // Declared before the world, which is constructed from it.
  Registry registry;
  test::TestWorld world{registry, test::TestWorld::shippedContent()};

  // Positions are in world units. The sprite is set even for an empty image name, unlike in
  // element(), so "" here tests a sprite without a picture or carries a text.
  Object& sprite(const std::string& name, const std::string& image, int order = 0, Vec3 pos = {}) {
    Object& o = world->create(name);
    o.sprite = Sprite{image, {}, order, {}};
    o.setLocalPosition(pos);
    return o;
  }
  Object& canvas(const std::string& name, int order) {
    Object& o = world->create(name);
    o.canvas = Canvas{order};
    return o;
  }
  // Positions and sizes are in canvas pixels, measured from the parent's centre with y upwards. An
  // empty image leaves the object without a sprite, which suits labels and bare frames that only
  // pass on their scale.
  Object& element(Object& parent, const std::string& name, const std::string& image, Vec3 pos = {},
                  Vec2 size = {100, 100}) {
    Object& o = world->create(name);
    o.setParent(&parent, false);
    o.setLocalPosition(pos);
    o.rect = UiRect{size, false};
    if (!image.empty()) o.sprite = Sprite{image, {}, 0, {}};
    return o;
  }
  // Builds afresh and names each item by its text or its image, so that order and presence can be
  // compared in one go.
  std::vector<std::string> drawn() {
    list.build(*world);
    std::vector<std::string> out;
    for (const DrawItem& i : list.items())
      out.emplace_back(i.kind == DrawKind::Text ? i.text : i.image);
    return out;
  }
  DrawList list;
};

using Names = std::vector<std::string>;

// Top is created first but has canvas order 5, so it comes after Low with 0. A and C share order 1
// and keep the order they were created in, after B with 0. Within a canvas a child follows its
// parent before the next sibling: Panel, PanelChild, AfterPanel.
TEST_F(DrawListTest, WorldSpritesBySpriteOrderThenCreationThenCanvasesByTheirOrder) {
  Object& top = canvas("Top", 5);
  element(top, "TopImage", "UI/Home");
  Object& low = canvas("Low", 0);
  Object& panel = element(low, "Panel", "UI/Popup");
  element(panel, "PanelChild", "UI/Ok");
  element(low, "AfterPanel", "UI/No");
  sprite("A", "Belt/Belt", 1);
  sprite("B", "Belt/Block", 0);
  sprite("C", "Belt/Carrier", 1);
  sprite("D", "UI/Arrow", 99);  // a high world order still lies under every canvas
  EXPECT_EQ(drawn(), (Names{"Belt/Block", "Belt/Belt", "Belt/Carrier", "UI/Arrow", "UI/Popup",
                            "UI/Ok", "UI/No", "UI/Home"}));
}

// Each object but the first has one reason of its own to be left out: no alpha, inactive, an
// inactive parent, no image name, or an image that is not found. Only a world sprite vanishes for
// want of a name; on a canvas element an empty name gives a plain fill.
TEST_F(DrawListTest, HiddenSpritesAndElementsAreNotDrawn) {
  sprite("Shown", "Belt/Block");
  sprite("Clear", "Belt/Belt").sprite->tint.a = 0;
  sprite("Off", "Belt/Carrier").setActive(false);
  Object& parent = world->create("HiddenParent");
  parent.setActive(false);
  sprite("UnderHidden", "UI/Arrow").setParent(&parent);
  sprite("NoPicture", "");
  sprite("Missing", "Nowhere/Nothing");
  Object& c = canvas("Canvas", 0);
  element(c, "Closed", "UI/Popup").setActive(false);
  element(c, "Faded", "UI/Ok").sprite->tint.a = 0;
  EXPECT_EQ(drawn(), (Names{"Belt/Block"}));
}

TEST_F(DrawListTest, WorldSpritesArePlacedThroughTheCamera) {
  Object& cam = world->create("Main Camera");
  cam.camera = Camera{3, 1.5f};
  cam.setLocalPosition({1, 0, -10});
  Object& arrow = sprite("Arrow", "UI/Arrow", 0, {2, 1, 0});  // 80 x 110 px: 0.8 x 1.1 units
  arrow.setLocalScale({2, 2, 1});
  arrow.setLocalRotation(30);
  list.build(*world);
  ASSERT_EQ(list.items().size(), 1u);
  const DrawItem& i = list.items()[0];
  // The camera's half height of 3 makes 6 units fill 1000 px, about 166.67 px a unit. The arrow is
  // one unit right of the camera and one above it, so its centre is at 916.67, 333.33, as y runs
  // down on screen. Doubled in scale, it is 1.6 x 2.2 units, or about 266.7 x 366.7 px.
  float ppu = 1000.0f / 6;
  EXPECT_NEAR(i.dest.center().x, 750 + ppu, 0.01f);
  EXPECT_NEAR(i.dest.center().y, 500 - ppu, 0.01f);
  EXPECT_NEAR(i.dest.size().x, 1.6f * ppu, 0.01f);
  EXPECT_NEAR(i.dest.size().y, 2.2f * ppu, 0.01f);
  EXPECT_NEAR(i.rotation, -30, 1e-3f);  // counter-clockwise in the world is clockwise on screen
  EXPECT_FALSE(i.flipY);
}

// The size the text check reads (the driver's text_size) is the size each label is drawn at:
// its font size through the scale of the element and its parents, or of the camera's zoom for
// a label in the world; a see-through label draws nothing and has none.
TEST_F(DrawListTest, ALabelsDrawnSizeIsItsFontSizeThroughEveryScale) {
  Object& cam = world->create("Main Camera");
  cam.camera = Camera{3, 1.5f};
  Object& root = canvas("Canvas", 0);
  // The frame has neither picture nor text: it adds no item, only its scale of 2 for the label
  // inside.
  Object& frame = element(root, "Frame", "");
  frame.setLocalScale({2, 2, 1});
  Object& label = element(frame, "Label", "");
  label.setLocalScale({1, 0.75f, 1});
  label.text = Text{"01:59", 44};
  Object& score = sprite("Score", "");
  score.setLocalScale({0.8f, 0.8f, 1});
  score.text = Text{"0", 50};
  Object& hidden = element(root, "Hidden", "");
  hidden.text = Text{"gone", 40};
  hidden.text->color.a = 0;
  list.build(*world);
  View view = View::of(*world);
  for (const DrawItem& i : list.items()) {
    ASSERT_EQ(i.kind, DrawKind::Text);
    Object& o = i.text == "0" ? score : label;
    EXPECT_NEAR(drawnFontSize(o, view), i.fontSize * i.scale.y, 1e-3f) << i.text;
  }
  // Fixed numbers back up the comparison above, where both sides could be wrong alike. The label
  // gives 44 x 2 x 0.75 = 66 px. The score gives 50 x 0.8 = 40, times 166.67 px a unit over 100,
  // about 66.67 px.
  EXPECT_NEAR(drawnFontSize(label, view), 44 * 2 * 0.75f, 1e-3f);
  EXPECT_NEAR(drawnFontSize(score, view), 50 * 0.8f * 1000.0f / 6 / 100, 1e-3f);
  EXPECT_EQ(drawnFontSize(hidden, view), 0);
  EXPECT_EQ(list.items().size(), 2u);
}

TEST_F(DrawListTest, MirroredSpritesAreFlippedAndOffScreenOnesDropped) {
  sprite("Mirrored", "Belt/Block").setLocalScale({-1, 1, 1});
  // Forty units to the right is thousands of pixels past the frame's edge, so no part of this
  // sprite can show.
  sprite("FarAway", "Belt/Belt", 0, {40, 0, 0});
  list.build(*world);
  ASSERT_EQ(list.items().size(), 1u);
  const DrawItem& i = list.items()[0];
  // A mirror in x is a half turn and a flip in y.
  EXPECT_TRUE(i.flipY);
  // A turn of 180 and one of -180 look the same, so either sign is accepted. The width stays
  // positive: the mirroring is carried by turn and flip alone.
  EXPECT_NEAR(std::abs(i.rotation), 180, 1e-3f);
  EXPECT_NEAR(i.dest.size().x, 100, 0.01f);
}

TEST_F(DrawListTest, InterfaceElementsUseTheirRectInCanvasPixels) {
  Object& c = canvas("Canvas", 0);
  Object& e = element(c, "Panel", "UI/Popup", {100, 50, 0}, {200, 80});
  e.setLocalScale({1.5f, 1.5f, 1});
  Object& label = element(c, "Label", "", {-700, 450, 0}, {300, 60});
  label.text = Text{"Coins", 40, {1, 0, 0, 1}, TextAlign::Left};
  list.build(*world);
  ASSERT_EQ(list.items().size(), 2u);
  const DrawItem& panel = list.items()[0];
  // The canvas origin is the frame's centre and y runs up, so (100, 50) lands at 750 + 100, 500 -
  // 50. The scale of 1.5 takes 200 x 80 to 300 x 120.
  EXPECT_NEAR(panel.dest.center().x, 850, 0.01f);
  EXPECT_NEAR(panel.dest.center().y, 450, 0.01f);
  EXPECT_NEAR(panel.dest.size().x, 300, 0.01f);
  EXPECT_NEAR(panel.dest.size().y, 120, 0.01f);
  const DrawItem& text = list.items()[1];
  EXPECT_EQ(text.kind, DrawKind::Text);
  EXPECT_EQ(text.align, TextAlign::Left);
  EXPECT_EQ(text.fontSize, 40);
  // The label's centre is at 750 - 700 = 50 and half its width is 150, so its left edge is at
  // -100. An item partly off the frame is still kept.
  EXPECT_NEAR(text.dest.min.x, 50 - 150, 0.01f);
  EXPECT_NEAR(text.dest.center().y, 50, 0.01f);
  EXPECT_EQ(text.tint, (Color{1, 0, 0, 1}));
}

TEST_F(DrawListTest, ElementWithoutPictureIsAPlainPanel) {
  Object& c = canvas("Canvas", 0);
  // The sprite has a tint but no image name. element() alone would have left the sprite unset for
  // an empty name, so it is given here.
  element(c, "Shade", "").sprite = Sprite{"", {0, 0, 0, 0.5f}, 0, {}};
  list.build(*world);
  ASSERT_EQ(list.items().size(), 1u);
  EXPECT_EQ(list.items()[0].kind, DrawKind::Fill);
  EXPECT_NEAR(list.items()[0].dest.size().x, 100, 0.01f);
}

TEST_F(DrawListTest, ParticlesAreSmallSpritesFadingWithTheirLife) {
  Object& e = world->create("Sparks");
  EmitterDef def;
  def.image = "Particles/Spark";
  e.particles = ParticleSystem(def);
  Particle fresh, old;
  fresh.position = {0, 0, 0};
  fresh.size = 0.3f;
  fresh.color = {1, 0.5f, 0, 1};
  // Copied once size and colour are set, so the two particles differ only in place and lifetime.
  old = fresh;
  old.position = {1.5f, 0, 0};
  old.startLifetime = 2;
  old.remainingLifetime = 0.5f;
  e.particles->setParticles({fresh, old}, 2);
  // Created after the emitter and with a high order, yet it must come first in the list.
  sprite("Under", "Belt/Belt", 50);
  list.build(*world);
  ASSERT_EQ(list.items().size(), 3u);
  EXPECT_EQ(list.items()[0].image, "Belt/Belt");  // particles lie above the world's sprites
  const DrawItem& a = list.items()[1];
  const DrawItem& b = list.items()[2];
  EXPECT_EQ(a.image, "Particles/Spark");
  // There is no camera object here, and the sizes show the view used then: 0.3 units give 50 px,
  // the same 166.67 px a unit as a half height of 3. So 1.5 units to the right is 750 + 250 =
  // 1000.
  EXPECT_NEAR(a.dest.size().x, 50, 0.01f);
  EXPECT_NEAR(a.dest.center().x, 750, 0.01f);
  EXPECT_EQ(a.tint, (Color{1, 0.5f, 0, 1}));
  EXPECT_NEAR(b.dest.center().x, 1000, 0.01f);
  // Alpha follows the share of life left: 0.5 of 2 seconds is 0.25.
  EXPECT_NEAR(b.tint.a, 0.25f, 1e-5f);
}

TEST_F(DrawListTest, ButtonsLookPressedWhileHeldAndDimmedWhenTheyDoNothing) {
  Object& c = canvas("Canvas", 0);
  Object& play = element(c, "Play", "UI/Play", {0, 0, 0}, {200, 200});
  play.button = Button{};
  Object& label = element(play, "Label", "");
  label.text = Text{"Go", 40, {1, 1, 1, 1}, TextAlign::Center};
  Object& locked = element(c, "Locked", "UI/LevelLock", {400, 0, 0});
  locked.button = Button{};
  locked.button->interactable = false;
  // Rebuilds and returns each item's red, which is 1 when undimmed. The order is Play, its label,
  // Locked, and the indexes below rely on it.
  auto tints = [&] {
    list.build(*world);
    std::vector<float> out;
    for (const DrawItem& i : list.items()) out.push_back(i.tint.r);
    return out;
  };
  std::vector<float> idle = tints();
  ASSERT_EQ(idle.size(), 3u);
  EXPECT_EQ(idle[0], 1);
  EXPECT_EQ(idle[1], 1);
  EXPECT_LT(idle[2], 1);  // not interactable: dimmed
  list.build(*world);
  EXPECT_EQ(list.items()[2].tint.a, 1) << "a dimmed button stays solid";

  // Play is 200 x 200 around the frame's centre, so this point is inside it. The touch is only
  // queued here; the frame that follows takes it in.
  world->input().push(TouchPhase::Down, {750, 500});
  world.frames(1);
  std::vector<float> held = tints();
  EXPECT_LT(held[0], 1);
  EXPECT_EQ(held[1], held[0]);  // the label darkens with its button
  EXPECT_EQ(held[2], idle[2]);

  world->input().push(TouchPhase::Up, {750, 500});
  world.frames(1);
  EXPECT_EQ(tints(), idle);

  // A finger that went down elsewhere and slides over the button does not press it.
  world->input().push(TouchPhase::Down, {100, 900});
  world->input().push(TouchPhase::Move, {750, 500});
  world.frames(1);
  // Being over the button is not enough: the touch must also have begun on it.
  EXPECT_EQ(tints(), idle);
}

// The insets are given as left, top, right, bottom.
struct LetterboxCase {
  const char* what;
  float w, h;
  Vec2 topLeft, bottomRight;  // where the reference frame's corners land in the window
  float scale;
  Insets safe = {};  // the window's edges the frame keeps clear of
};

class LetterboxTransform : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTransform, MapsTheReferenceFrameIntoTheWindowAndBack) {
  const LetterboxCase& c = GetParam();
  // The scale is the smaller of the two ratios, within what the insets leave. For
  // notch_and_home_bar that is 750 x 369, and 750 / 1500 = 0.5 against 369 / 1000 = 0.369. The
  // frame is then 553.5 px wide, and its left edge is at 47 + (750 - 553.5) / 2 = 145.25.
  Letterbox lb = Letterbox::of(c.w, c.h, c.safe);
  EXPECT_NEAR(lb.scale, c.scale, 1e-5f);
  Vec2 tl = lb.toWindow({0, 0}), br = lb.toWindow({1500, 1000});
  EXPECT_NEAR(tl.x, c.topLeft.x, 1e-3f);
  EXPECT_NEAR(tl.y, c.topLeft.y, 1e-3f);
  EXPECT_NEAR(br.x, c.bottomRight.x, 1e-2f);
  EXPECT_NEAR(br.y, c.bottomRight.y, 1e-2f);
  // Starts from window points and returns to them, which tests toReference as the inverse of
  // toWindow at two corners and the middle. It needs a scale above zero, as each case here has.
  for (Vec2 window : {c.topLeft, c.bottomRight, (c.topLeft + c.bottomRight) * 0.5f}) {
    Vec2 back = lb.toWindow(lb.toReference(window));
    EXPECT_NEAR(back.x, window.x, 1e-2f);
    EXPECT_NEAR(back.y, window.y, 1e-2f);
  }
}

// The text in what doubles as the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    WindowSizes, LetterboxTransform,
    ::testing::Values(
        LetterboxCase{"exact", 1500, 1000, {0, 0}, {1500, 1000}, 1},
        LetterboxCase{"small_exact", 1200, 800, {0, 0}, {1200, 800}, 0.8f},
        LetterboxCase{"wide", 3000, 1000, {750, 0}, {2250, 1000}, 1},
        LetterboxCase{"tall", 1500, 2000, {0, 500}, {1500, 1500}, 1},
        LetterboxCase{"phone_landscape", 2340, 1080, {360, 0}, {1980, 1080}, 1.08f},
        LetterboxCase{"high_dpi_window", 2400, 1600, {0, 0}, {2400, 1600}, 1.6f},
        // A notched phone: the frame fills the safe area's height, centred in it.
        LetterboxCase{
            "notch_and_home_bar", 844, 390, {145.25f, 0}, {698.75f, 369}, 0.369f, {47, 0, 47, 21}},
        // A notch on one side only: centred between the notch and the far edge.
        LetterboxCase{"notch_on_the_left",
                      1500,
                      1000,
                      {100, 33.333f},
                      {1500, 966.667f},
                      0.93333f,
                      {100, 0, 0, 0}},
        LetterboxCase{
            "negative_insets_are_none", 1500, 1000, {0, 0}, {1500, 1000}, 1, {-5, -5, -5, -5}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(LetterboxBars, ClicksInTheBarsFallOffTheFrameAndAnEmptyWindowMapsNothing) {
  Letterbox wide = Letterbox::of(3000, 1000);
  // Points outside the frame are not clamped to its edge, so a caller can tell them apart: with
  // the frame from x 750 to 2250, window x 100 becomes -650.
  EXPECT_LT(wide.toReference({100, 500}).x, 0);
  EXPECT_GT(wide.toReference({2900, 500}).x, 1500);
  Letterbox none = Letterbox::of(0, 0);
  EXPECT_EQ(none.scale, 0);
  // With a scale of zero there is nothing to divide by, so a fixed point is returned.
  EXPECT_EQ(none.toReference({10, 10}), (Vec2{0, 0}));
  // Under a notch, beside the frame, a touch falls off the frame too; insets wider than the
  // window leave no frame at all.
  Letterbox notch = Letterbox::of(844, 390, {47, 0, 47, 21});
  EXPECT_LT(notch.toReference({20, 200}).x, 0);
  EXPECT_GT(notch.toReference({400, 380}).y, 1000);
  // The insets take 120 of 100 px. The negative width left over must give a scale of zero, not a
  // negative one.
  EXPECT_EQ(Letterbox::of(100, 100, {60, 0, 60, 0}).scale, 0);
}

}  // namespace
}  // namespace cake
