/*
 * Drives a World through the Driver's JSON lines and checks the answers. The fixture tests hand a
 * Driver single lines, or whole files through run, and compare what it says with the World behind
 * it. The last two tests start the built executable instead, once as a line-by-line session and
 * once for its content check. Each answer is one JSON object, and a line that cannot be carried
 * out gives "ok": false with an error text instead of ending the session.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/Bounds.h"
#include "platform/Driver.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "tests/support/DriverSession.h"
#include "tests/support/TestWorld.h"

using namespace cake;
using cake::test::DriverSession;
using cake::test::TempDir;
using cake::test::TestWorld;
using Json = nlohmann::json;

namespace {

class Counter : public Behaviour {
 public:
  // Belongs to the class, not to one object, so it is registered with classField; the test below
  // reads it back as 3.
  static inline int Total = 3;
  ObjectHandle Pointer;
  int Hits = 0;
};

struct DriverTest : ::testing::Test {
  Registry registry;
  // The driver's "Counter.Pointer" and "Counter.Total" are these registered names, so the strings
  // here and in the requests must agree.
  DriverTest() {
    registry.add<Counter>("Counter")
        .field("Pointer", &Counter::Pointer)
        .field("Hits", &Counter::Hits)
        .classField("Total", &Counter::Total);
  }
};

TEST_F(DriverTest, AnswersOpsOnAFixtureScene) {
  TestWorld w(registry);
  ASSERT_EQ(w->loadSceneNow("MainMenu"), "");
  Driver d(*w);
  // Loading the scene ran no frame: three steps bring the count to exactly 3.
  EXPECT_EQ(d.handle(R"({"op": "step", "frames": 3})")["frame"], 3);
  EXPECT_EQ(d.handle(R"({"op": "scene"})")["scene"], "MainMenu");

  Json crate = d.handle(R"({"op": "find", "name": "Crate"})");
  ASSERT_TRUE(crate["found"]);
  const Json& o = crate["object"];
  EXPECT_EQ(o["tag"], "Player");
  EXPECT_EQ(o["layer"], 2);
  EXPECT_EQ(o["children"], Json::array({"Lid"}));
  EXPECT_EQ(o["sprite"]["image"], "Box");
  // Box.svg is 100 x 50 px: 1 x 0.5 units around (1, 1).
  EXPECT_NEAR(o["sprite"]["bounds"]["min"][0].get<float>(), 0.5f, 1e-5);
  // The bounds reach half the size each way: the smallest x is 1 - 0.5 = 0.5 and the largest y is
  // 1 + 0.25 = 1.25.
  EXPECT_NEAR(o["sprite"]["bounds"]["max"][1].get<float>(), 1.25f, 1e-5);
  EXPECT_FALSE(d.handle(R"({"op": "find", "name": "Nobody"})")["found"]);

  Json all = d.handle(R"({"op": "objects"})")["objects"];
  for (const auto& e : all)
    EXPECT_NE(e["name"], "Ghost") << "inactive objects are left out by default";
  Json every = d.handle(R"({"op": "objects", "active_only": false})")["objects"];
  EXPECT_GT(every.size(), all.size());

  EXPECT_EQ(d.handle(R"({"op": "tap", "name": "PlayBtn"})")["hit"], "PlayBtn");
  EXPECT_EQ(d.handle(R"({"op": "tap", "name": "LockedBtn"})")["hit"], "LockedBtn")
      << "a button that is not interactable still takes the touch";
  // Without a "space" the point is in world units, so (1, 1) is the Crate's own centre. With
  // "screen", as in the touch below, it is in reference pixels, y down, and (250, 800) is the
  // centre of PlayBtn.
  EXPECT_EQ(d.handle(R"({"op": "tap", "at": [1, 1]})")["hit"], "Crate");
  EXPECT_TRUE(d.handle(R"({"op": "tap", "at": [-4, -2.5]})")["hit"].is_null());
  EXPECT_EQ(
      d.handle(R"({"op": "touch", "phase": "down", "at": [250, 800], "space": "screen"})")["hit"],
      "PlayBtn");
  // Ends the touch begun above, so that the drag starts with no finger down.
  d.handle(R"({"op": "touch", "phase": "up", "at": [250, 800], "space": "screen"})");
  EXPECT_TRUE(d.handle(R"({"op": "drag", "name": "Crate", "to": [2, 1], "frames": 4})")["ok"]);
  EXPECT_TRUE(d.handle(R"({"op": "key", "key": "back", "frames": 2})")["ok"]);

  EXPECT_TRUE(d.handle(R"({"op": "setprefs", "prefs": {"level": 3, "coin": -5}})")["ok"]);
  EXPECT_EQ(d.handle(R"({"op": "prefs"})")["prefs"], (Json{{"coin", -5}, {"level", 3}}));

  Object& holder = w->create("Holder");
  holder.add<Counter>().Pointer = w->find("Crate")->handle();
  EXPECT_EQ(d.handle(R"({"op": "get", "field": "Counter.Total"})")["value"], 3);
  // A handle is answered as the name of the object it points to; "find" with the same field
  // describes that object in full.
  EXPECT_EQ(d.handle(R"({"op": "get", "field": "Counter.Pointer"})")["value"], "Crate");
  EXPECT_EQ(d.handle(R"({"op": "find", "field": "Counter.Pointer"})")["object"]["name"], "Crate");

  // The full object list above and these two finds all reach Ghost, yet the missing picture may
  // leave only one line in the log.
  d.handle(R"({"op": "find", "name": "Ghost"})");
  d.handle(R"({"op": "find", "name": "Ghost"})");
  Json lines = d.handle(R"({"op": "log"})")["lines"];
  int missing = 0;
  for (const auto& l : lines) missing += l["text"] == "Missing image: Missing/Picture";
  EXPECT_EQ(missing, 1) << "a missing image is logged once";
  // Reading the log empties it, so a second read straight after has no lines.
  EXPECT_EQ(d.handle(R"({"op": "log"})")["lines"].size(), 0u);

  EXPECT_EQ(d.handle(R"({"op": "load", "scene": "Second"})")["scene"], "Second");
  EXPECT_TRUE(d.handle(R"({"op": "ads"})")["state"].contains("banner"));
  EXPECT_TRUE(d.handle(R"({"op": "quit"})")["ok"]);
  EXPECT_TRUE(d.finished());
}

// Touch areas in reference screen pixels, y down: a button's rectangle, else its collider.
TEST_F(DriverTest, ObjectsTellTheirTouchAreaOnTheReferenceScreen) {
  TestWorld w(registry);
  ASSERT_EQ(w->loadSceneNow("MainMenu"), "");
  Driver d(*w);
  d.handle(R"({"op": "step"})");
  // A JSON key that is absent reads as null here, so the is_null checks below hold whether the
  // driver leaves "touch" out or sends null.
  auto touch = [&](const char* name) {
    return d.handle(std::string(R"({"op": "find", "name": ")") + name + "\"}")["object"]["touch"];
  };
  // PlayBtn: 200 x 100 canvas pixels around (-500, -300), the canvas centre at (750, 500).
  EXPECT_EQ(touch("PlayBtn"), (Json{{"min", {150, 750}}, {"max", {350, 850}}}));
  // Crate: a 1 x 0.5 unit collider around (1, 1); the camera shows 6 units in 1000 pixels.
  Json crate = touch("Crate");
  // About 166.67 pixels a unit. Screen y runs down, so the collider's upper edge gives the smaller
  // y: 1.25 units up is 208.33 pixels, and 500 - 208.33 = 291.67. The lower edge at 0.75 gives 500
  // - 125 = 375.
  float ppu = 1000.0f / 6;
  EXPECT_NEAR(crate["min"][0].get<float>(), 750 + 0.5f * ppu, 1e-3);
  EXPECT_NEAR(crate["min"][1].get<float>(), 500 - 1.25f * ppu, 1e-3);
  EXPECT_NEAR(crate["max"][0].get<float>(), 750 + 1.5f * ppu, 1e-3);
  EXPECT_NEAR(crate["max"][1].get<float>(), 500 - 0.75f * ppu, 1e-3);
  EXPECT_TRUE(touch("Lid").is_null()) << "a picture alone takes no touch";
  Json locked = d.handle(R"({"op": "find", "name": "LockedBtn"})")["object"];
  EXPECT_EQ(locked["rect"], (Json{{"min", {1150, 750}}, {"max", {1350, 850}}}));
  EXPECT_TRUE(d.handle(R"({"op": "find", "name": "Crate"})")["object"]["rect"].is_null())
      << "world objects have no interface rectangle";

  // Switched off in the world itself, behind the driver's back: the next find must work the touch
  // area out afresh.
  w->find("Crate")->collider->enabled = false;
  w->find("PlayBtn")->button->enabled = false;
  EXPECT_TRUE(touch("Crate").is_null()) << "a switched-off collider takes no touch";
  EXPECT_TRUE(touch("PlayBtn").is_null()) << "a disabled button takes no touch";
}

TEST_F(DriverTest, FindInAPageAnswersTheTouchCentreThere) {
  TestWorld w(registry);
  ASSERT_EQ(w->loadSceneNow("MainMenu"), "");
  Driver d(*w);
  Json plain = d.handle(R"({"op": "find", "name": "Crate"})");
  EXPECT_FALSE(plain.contains("screen")) << "only a page has page points";

  // A page showing the reference screen at half size, 10 px from the left and 20 from the top.
  d.setPagePoint([](Vec2 ref) { return Vec2{10 + ref.x / 2, 20 + ref.y / 2}; });
  Json crate = d.handle(R"({"op": "find", "name": "Crate"})");
  // From the touch area in the test above, x 833.33 to 1000 and y 291.67 to 375, the centre is
  // (916.67, 333.33), which this page shows at (468.33, 186.67).
  Vec2 centre = touchCentre(*w->find("Crate"));  // where a tap on it lands
  ASSERT_TRUE(crate.contains("screen"));
  EXPECT_NEAR(crate["screen"][0].get<float>(), 10 + centre.x / 2, 1e-3);
  EXPECT_NEAR(crate["screen"][1].get<float>(), 20 + centre.y / 2, 1e-3);
  EXPECT_FALSE(d.handle(R"({"op": "find", "name": "Nobody"})").contains("screen"));
}

TEST_F(DriverTest, BadLinesAnswerFalseAndChangeNothing) {
  TestWorld w(registry);
  ASSERT_EQ(w->loadSceneNow("MainMenu"), "");
  Driver d(*w);
  // Brings the frame count to 1, the value the check after the loop expects to find unchanged.
  d.handle(R"({"op": "step"})");
  // From text that is no JSON object, through a missing, mistyped or unknown op, to known ops with
  // missing, mistyped or out-of-range arguments. In the second bad setprefs "a" is fine and only
  // "b" is beyond a 32-bit int, so the values must all be checked before the first is written.
  const char* bad[] = {
      "not json",
      "",
      "[1, 2]",
      R"({"frames": 3})",
      R"({"op": 7})",
      R"({"op": "fly"})",
      R"({"op": "step", "frames": "many"})",
      R"({"op": "step", "frames": -1})",
      R"({"op": "step", "dt": 0})",
      R"({"op": "find"})",
      R"({"op": "tap", "name": "Nobody"})",
      R"({"op": "tap", "at": [1]})",
      R"({"op": "tap", "handler": "Counter.Nope"})",
      R"({"op": "touch", "phase": "sideways", "name": "Crate"})",
      R"({"op": "drag", "name": "Crate"})",
      R"({"op": "key", "key": "home"})",
      R"({"op": "get", "field": "Nobody.Field"})",
      R"({"op": "get", "field": "Counter.Hits"})",
      R"({"op": "setprefs", "prefs": {"a": "b"}})",
      R"({"op": "setprefs", "prefs": {"a": 1, "b": 99999999999}})",
      R"({"op": "load", "scene": "NoSuchScene"})",
      R"({"op": "load", "scene": "../../etc/passwd"})",
      R"({"op": "ads", "fill": "yes"})",
      R"({"op": "screenshot"})",
      R"({"op": "screenshot", "path": "x.png", "width": 0})",
      R"({"op": "screenshot", "path": "x.png", "height": "tall"})",
      R"({"op": "screenshot", "path": "x.png", "width": 100000})",
  };
  for (const char* line : bad) {
    Json a = d.handle(line);
    EXPECT_EQ(a["ok"], false) << line;
    EXPECT_TRUE(a["error"].is_string()) << line;
  }
  // Zero frames is a valid request that only reads the count, unlike the -1 in the list.
  EXPECT_EQ(d.handle(R"({"op": "step", "frames": 0})")["frame"], 1) << "no bad line ran a frame";
  EXPECT_EQ(d.handle(R"({"op": "scene"})")["scene"], "MainMenu");
  EXPECT_EQ(d.handle(R"({"op": "prefs"})")["prefs"], Json::object())
      << "a half-bad setprefs writes nothing";
  EXPECT_FALSE(d.finished());
}

// Lines come whole however long they are; a last line without its newline still counts, and
// nothing after a quit is read.
TEST_F(DriverTest, RunAnswersEachLineOfAFile) {
  TestWorld w(registry);
  ASSERT_EQ(w->loadSceneNow("MainMenu"), "");
  Driver d(*w);
  // The unknown key "pad" is ignored; it only makes the line longer than 10000 characters.
  std::string longLine = R"({"op": "scene", "pad": ")" + std::string(10000, 'x') + R"("})";
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::tmpfile(), std::fclose);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose);
  ASSERT_TRUE(in && out);
  // Four lines go in and three answers come out: the step stands after the quit. It also has no
  // newline, but the second half of the test is what covers that case.
  std::string lines = longLine + "\nnot json\n" + R"({"op": "quit"})" + "\n" + R"({"op": "step"})";
  std::fwrite(lines.data(), 1, lines.size(), in.get());
  // C wants a repositioning between writing a stream and reading it, and run must start at the
  // first line.
  std::rewind(in.get());
  d.run(in.get(), out.get());
  std::rewind(out.get());
  std::vector<Json> answers;
  // An answer has to fit in 255 characters with its newline; fgets would cut a longer one in two
  // and the parse would throw on the piece.
  char buf[256];
  while (std::fgets(buf, sizeof buf, out.get())) answers.push_back(Json::parse(buf));
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0]["scene"], "MainMenu");
  EXPECT_EQ(answers[1]["ok"], false);
  EXPECT_EQ(answers[2]["ok"], true);
  EXPECT_TRUE(d.finished());

  // The first driver has finished, so a new one takes over the same world. Its input holds no
  // quit: run returns at the end of the file.
  Driver again(*w);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> last(std::tmpfile(), std::fclose);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> said(std::tmpfile(), std::fclose);
  std::fputs(R"({"op": "scene"})", last.get());
  std::rewind(last.get());
  again.run(last.get(), said.get());
  std::rewind(said.get());
  ASSERT_TRUE(std::fgets(buf, sizeof buf, said.get()));
  EXPECT_EQ(Json::parse(buf)["scene"], "MainMenu");
}

// The real executable on the game's content: it starts in "MainMenu" after one frame. (The
// fixture content is no game's: the game's content check wants the objects it looks up.)
TEST(DriverProcess, RunsTheBinaryLineByLine) {
  DriverSession s;
  Json a = s.send({{"op", "scene"}});
  EXPECT_EQ(a["scene"], "MainMenu");
  // The one frame run at the start plus these two.
  EXPECT_EQ(s.step(2)["frame"], 3);
  EXPECT_EQ(s.sendLine("{oops")["ok"], false);
  EXPECT_EQ(s.tapName("PrivacyOkBtn")["hit"], "PrivacyOkBtn") << "a first start shows the notice";
  // The quit must come before close, which then gives the exit code of a normal end.
  EXPECT_EQ(s.send({{"op", "quit"}})["ok"], true);
  EXPECT_EQ(s.close(), 0);
}

TEST(DriverProcess, CheckContentReportsFileObjectAndField) {
  TempDir dir;
  // Works on a copy of the game's content, since the next step overwrites one of its scenes.
  std::filesystem::copy(std::filesystem::path(CAKE_SOURCE_DIR) / "content", dir.path,
                        std::filesystem::copy_options::recursive);
  // The unnamed stream closes at the end of this statement, so the broken scene is on disk before
  // the command runs. Its "order" is a string where a number belongs.
  std::ofstream(dir.file("scenes/MainMenu.json"))
      << R"({"objects": [{"name": "Lamp", "sprite": {"image": "x", "order": "high"}}]})";
  std::string cmd = std::string(CAKE_BINARY) + " --check-content --content " + dir.path.string() +
                    " 2>" + dir.file("err.txt");
  int status = std::system(cmd.c_str());
  EXPECT_NE(status, 0);
  std::ifstream in(dir.file("err.txt"));
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(
      text.find("scenes/MainMenu.json: object 'Lamp': field 'sprite': order: expected a number"),
      std::string::npos)
      << text;
}

}  // namespace
