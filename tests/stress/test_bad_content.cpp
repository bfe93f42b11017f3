// Broken content through the real binary: a copy of the shipped content with one fault in it.
// A fault in a scene stops both the content check and the game's start with a message that
// names the file, the object and the field; a missing picture only costs the picture.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/DriverSession.h"

extern char** environ;

namespace cake::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Outcome {
  int status = -1;
  std::string stderrText;
};

// Runs the game with these arguments, no input, and keeps what it says on standard error.
Outcome runGame(const std::vector<std::string>& args, const TempDir& dir) {
  const std::string errFile = dir.file("stderr.txt");
  std::vector<std::string> all{CAKE_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  Outcome o;
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&fa);
  std::ifstream in(errFile);
  o.stderrText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return o;
}

// A private copy of the shipped content.
std::string copyContent(const TempDir& dir) {
  fs::path to = dir.path / "content";
  fs::copy(fs::path(CAKE_SOURCE_DIR) / "content", to, fs::copy_options::recursive);
  return to.string();
}

// The object of that name anywhere in a scene's object tree, or null.
Json* objectNamed(Json& list, const std::string& name) {
  for (Json& o : list) {
    if (o.value("name", "") == name) return &o;
    if (Json* found = o.contains("children") ? objectNamed(o["children"], name) : nullptr)
      return found;
  }
  return nullptr;
}

using Breaker = std::function<void(const std::string& content)>;

// Renames the object `from` in content/<file> to `to`, keeping its id, so that references to
// it still resolve and only a look-up by name can miss it.
Breaker renameObject(std::string file, std::string from, std::string to) {
  return [=](const std::string& content) {
    const std::string path = content + "/" + file;
    Json j = Json::parse(std::ifstream(path));
    Json* o = objectNamed(j["objects"], from);
    ASSERT_NE(o, nullptr) << from;
    if (!o->contains("id")) (*o)["id"] = from;
    (*o)["name"] = to;
    std::ofstream(path) << j.dump(2);
  };
}

// Sets the value at pointer (below the behaviour entry of class cls on the named object) in
// content/<file>.
Breaker editBehaviour(std::string file, std::string object, std::string cls, std::string pointer,
                      Json value) {
  return [=](const std::string& content) {
    const std::string path = content + "/" + file;
    Json j = Json::parse(std::ifstream(path));
    Json* o = objectNamed(j["objects"], object);
    ASSERT_NE(o, nullptr) << object;
    int edited = 0;
    for (Json& b : (*o)["behaviours"])
      if (b["class"] == cls) b[Json::json_pointer(pointer)] = value, ++edited;
    ASSERT_EQ(edited, 1) << object << " has no " << cls;
    std::ofstream(path) << j.dump(2);
  };
}

// Adds an item to a kind of the catalogue, a copy of its last with that glass x (toppings).
Breaker addItem(std::string kind) {
  return [=](const std::string& content) {
    const std::string path = content + "/catalogue.json";
    Json j = Json::parse(std::ifstream(path));
    Json item = j[kind]["items"].back();
    if (item.contains("glassX")) item["glassX"] = item["glassX"].get<double>() + 0.8;
    j[kind]["items"].push_back(item);
    std::ofstream(path) << j.dump(2);
  };
}

struct BadCase {
  const char* name;
  Breaker breakIt;
  std::vector<std::string> named;  ///< what the message must name: file, object, field
};

void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

class BadContent : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadContent, StopsTheCheckAndTheStartNamingTheFault) {
  TempDir dir;
  const std::string content = copyContent(dir);
  GetParam().breakIt(content);
  const std::vector<std::vector<std::string>> runs{
      {"--check-content", "--content", content},
      {"--drive", "--prefs", dir.file("progress.db"), "--content", content}};
  for (const auto& args : runs) {
    SCOPED_TRACE(args[0]);
    Outcome o = runGame(args, dir);
    EXPECT_NE(o.status, 0) << o.stderrText;
    for (const std::string& n : GetParam().named)
      EXPECT_NE(o.stderrText.find(n), std::string::npos)
          << "the message does not name " << n << ": " << o.stderrText;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadContent,
    ::testing::Values(
        BadCase{"MissingFirstScene",
                [](const std::string& c) { fs::remove(c + "/scenes/MainMenu.json"); },
                {"scenes/MainMenu.json"}},
        BadCase{"MissingLaterScene",
                [](const std::string& c) { fs::remove(c + "/scenes/CakeMaking.json"); },
                {"scenes/CakeMaking.json"}},
        BadCase{"MissingFont",
                [](const std::string& c) { fs::remove(c + "/fonts/Comfortaa-Bold.ttf"); },
                {"fonts/Comfortaa-Bold.ttf"}},
        BadCase{"MalformedJson",
                [](const std::string& c) {
                  std::string path = c + "/scenes/MainMenu.json";
                  std::ifstream in(path);
                  std::string text{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
                  in.close();
                  std::ofstream(path) << text.substr(0, text.size() / 2);
                },
                {"scenes/MainMenu.json"}},
        BadCase{"UnknownBehaviour",
                editBehaviour("scenes/MainMenu.json", "TitleAnim", "MainTitleAnim", "/class",
                              "SpinningTitle"),
                {"scenes/MainMenu.json", "TitleAnim", "SpinningTitle"}},
        BadCase{
            "UnknownField",
            editBehaviour("scenes/MainMenu.json", "MainMenu", "MainMenu", "/fields/PlaySpeed", 2),
            {"scenes/MainMenu.json", "'MainMenu'", "PlaySpeed"}},
        BadCase{"DanglingReference",
                editBehaviour("scenes/MainMenu.json", "MainMenu", "ExitPopUp",
                              "/fields/playOfMainPage", "PlayButton"),
                {"scenes/MainMenu.json", "'MainMenu'", "playOfMainPage", "PlayButton"}},
        BadCase{"DanglingReferenceInAListOfALaterScene",
                editBehaviour("scenes/ServingScene.json", "ServingScene", "ServingScene",
                              "/fields/Characters/3", "Customer9"),
                {"scenes/ServingScene.json", "'ServingScene'", "Characters", "Customer9"}},
        BadCase{"MisspeltNameTheCodeLooksUp",
                renameObject("scenes/CakeMaking.json", "DustBin", "Dustbin"),
                {"scenes/CakeMaking.json", "'DustBin'"}},
        BadCase{"MisspeltNumberedNameInATemplate",
                renameObject("templates/WorkEffect.json", "TaskP7", "TaskP07"),
                {"scenes/CakeMaking.json", "'TaskP7'"}},
        BadCase{"MissingChoiceButtonOfALaterScene",
                renameObject("scenes/ToppingScene.json", "TBtn{#toppings}", "TBtnBox"),
                {"scenes/ToppingScene.json", "'TBtn5'"}},
        BadCase{"MissingCatalogue",
                [](const std::string& c) { fs::remove(c + "/catalogue.json"); },
                {"catalogue.json", "not found"}},
        BadCase{"CatalogueItemWithoutAKey",
                [](const std::string& c) {
                  Json j = Json::parse(std::ifstream(c + "/catalogue.json"));
                  j["creams"]["items"][1].erase("colour");
                  std::ofstream(c + "/catalogue.json") << j.dump(2);
                },
                {"catalogue.json", "'creams item 1'", "'colour'"}},
        BadCase{"ToppingWithoutItsPictures",
                addItem("toppings"),
                {"catalogue.json", "'toppings item 5'", "ToppingShape1/Topping5"}},
        BadCase{"CreamWithoutItsPictures",
                addItem("creams"),
                {"catalogue.json", "'creams item 5'", "CakeMaking/Machines/L6"}},
        BadCase{"UnknownBehaviourInATemplate",
                editBehaviour("templates/Services.json", "BgMusic", "BgSoundController", "/class",
                              "Jukebox"),
                {"templates/Services.json", "BgMusic", "Jukebox"}}),
    [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

// The shipped content has every object the game's code looks up by name, in every scene.
TEST(ShippedContent, PassesTheCheckWithEveryLookedUpName) {
  TempDir dir;
  Outcome o = runGame({"--check-content", "--content", copyContent(dir)}, dir);
  EXPECT_EQ(o.status, 0) << o.stderrText;
}

// A picture gone from the content: the content check lets it pass, and the game reports it once
// when it first needs it (sizing an object or drawing the frame) and plays on without it.
class MissingImage : public ::testing::TestWithParam<const char*> {};

TEST_P(MissingImage, IsLoggedOnceAndTheMenuPlaysOn) {
  TempDir dir;
  const std::string content = copyContent(dir);
  const std::string image = GetParam();
  ASSERT_TRUE(fs::remove(content + "/images/" + image + ".svg"));
  EXPECT_EQ(runGame({"--check-content", "--content", content}, dir).status, 0);

  DriverSession d(DriverSession::Options{1, "", content});
  ASSERT_EQ(d.scene(), "MainMenu");
  const std::string shot = dir.file("menu.png");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(d.step(10)["ok"], true);
    EXPECT_EQ(d.send({{"op", "screenshot"}, {"path", shot}})["ok"], true);
    EXPECT_TRUE(d.find("PlayBtn").is_object());
    EXPECT_TRUE(d.find("Background").is_object());
  }
  int missing = 0, otherErrors = 0;
  const Json log = d.send({{"op", "log"}});
  for (const Json& l : log["lines"]) {
    if (l["text"] == "Missing image: " + image)
      ++missing;
    else if (l["level"] == "error")
      ++otherErrors;
  }
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(otherErrors, 0);

  // The menu still works: past the privacy box and into level selection.
  EXPECT_EQ(d.send({{"op", "tap"}, {"handler", "ConcentAndPolicy.PrivacyOkay"}})["ok"], true);
  EXPECT_EQ(d.send({{"op", "tap"}, {"handler", "MainMenu.Play"}})["ok"], true);
  EXPECT_TRUE(d.stepUntilScene("SelectionScene", 300));
  EXPECT_EQ(d.send({{"op", "screenshot"}, {"path", shot}})["ok"], true);
  EXPECT_EQ(d.close(), 0);
}

INSTANTIATE_TEST_SUITE_P(Images, MissingImage, ::testing::Values("UI/Play", "Backgrounds/MainMenu"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           std::string n = i.param;
                           for (char& c : n)
                             if (c == '/') c = '_';
                           return n;
                         });

}  // namespace
}  // namespace cake::test
