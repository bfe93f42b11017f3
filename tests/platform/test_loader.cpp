/*
 * The tests write small scene and template files into a temporary folder, open a TestWorld over
 * it, and look at what the loader makes of them. The fixture's registry decides which classes and
 * fields that content may use. Checks go through check, checkAll or SceneCheck, which hand back an
 * optional error with file, object and field; builds go through loadSceneNow, which returns its
 * error as text. The behaviours record their awake calls in one shared list, so a test can see
 * both the order of waking and that nothing woke.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Registry.h"
#include "platform/SceneCheck.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "tests/support/TestWorld.h"

using namespace cake;
using cake::test::TempDir;
using cake::test::TestWorld;

namespace {

// Names of the objects whose behaviours woke, in order. It outlives a single test, so the fixture
// constructor empties it, and a test that loads twice has to clear it in between.
std::vector<std::string> woken;

class Target : public Behaviour {
 public:
  int Count = 0;
  void awake() override { woken.push_back(object().name()); }
  void Hit(int n) { Count += n; }
};

// One field for each kind of value the tests put in content: an object, a list of objects, a
// behaviour on another object, a number, a vector and a list of ints.
class Holder : public Behaviour {
 public:
  static inline int Shared = 7;
  ObjectHandle Thing;
  std::vector<ObjectHandle> Things;
  Ref<Target> Controller;
  float Speed = 0;
  Vec3 Where;
  std::vector<int> Numbers;
  void awake() override { woken.push_back(object().name()); }
};

// A plain class with a process-wide count: readable by the driver, never placed by content.
struct Tally {
  static inline int count = 0;
};

// A field that content can set when checked but not when built: the check passes, the build
// fails half-way, as a build that meets what no check foresaw would.
struct Fickle {
  // Counts decode calls across all instances. Its parity decides whether the next decode fails, so
  // it has to be even before a scene with this field is loaded.
  static inline int writes = 0;
};

}  // namespace

template <>
struct cake::Codec<Fickle> {
  static Json encode(const Fickle&, const World&) { return nullptr; }
  // Odd calls pass and even calls fail. A load decodes the field once in its check (call 1,
  // passes) and once in its build (call 2, fails). A further decode in either pass would shift the
  // failure to another place.
  static std::string decode(const Json&, Fickle&, RefResolver&) {
    return ++Fickle::writes % 2 == 0 ? "cannot be built" : "";
  }
};

namespace {

class FickleHolder : public Behaviour {
 public:
  Fickle Mood;
  void awake() override { woken.push_back(object().name()); }
};

// GoogleTest makes a new fixture object for each test, so the registry is fresh every time, while
// the static state has to be reset by hand in the constructor.
struct LoaderTest : ::testing::Test {
  Registry registry;
  LoaderTest() {
    woken.clear();
    Fickle::writes = 0;
    registry.add<FickleHolder>("FickleHolder").field("Mood", &FickleHolder::Mood);
    registry.add<Target>("Target").field("Count", &Target::Count).operation("Hit", &Target::Hit);
    // The lambda reads the count when it is called, so the value is the current one and not that
    // of registration time.
    registry.addPlain<Tally>("Tally").classValue("count", [] { return Json(Tally::count); });
    registry.add<Holder>("Holder")
        .field("Thing", &Holder::Thing)
        .field("Things", &Holder::Things)
        .field("Controller", &Holder::Controller)
        .field("Speed", &Holder::Speed)
        .field("Where", &Holder::Where)
        .field("Numbers", &Holder::Numbers)
        .classField("Shared", &Holder::Shared);
  }
};

// BadContentNamesFileObjectAndField edits this text by searching for exact fragments, so spacing
// and spelling matter, and a fragment must first occur at the place meant to break. Box refers to
// Kid, which appears later in the text as its own child, so references cannot be resolved in one
// pass from top to bottom.
const char* kGood = R"({
  "scene": "Good",
  "templates": [{"name": "Tmpl", "sprite": {"image": "Box"}}],
  "objects": [
    {"name": "Boss", "behaviours": [{"class": "Target", "fields": {"Count": 2}}]},
    {"name": "Box", "behaviours": [{"class": "Holder", "fields": {
        "Thing": "Tmpl", "Things": ["Boss", "Kid"], "Controller": "Boss", "Speed": 1.5,
        "Where": [1, 2], "Numbers": [3, 4]}}],
     "children": [{"name": "Kid", "id": "Kid",
       "button": {"onClick": [{"target": "Boss", "call": "Target.Hit", "arg": 5}]}}]}
  ]
})";

// The folders are made first because an ofstream does not create them. The stream is a temporary
// that closes at the end of its statement, so the text is on disk before the loader reads it.
// Writing to an existing path replaces its content.
void write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

TEST_F(LoaderTest, BuildsObjectsFieldsReferencesAndBindings) {
  TempDir dir;
  write(dir.file("scenes/Good.json"), kGood);
  TestWorld w(registry, dir.path.string());
  ASSERT_EQ(w->loadSceneNow("Good"), "");
  EXPECT_EQ(woken, (std::vector<std::string>{"Boss", "Box"})) << "awake runs in file order";
  Object* box = w->find("Box");
  ASSERT_NE(box, nullptr);
  auto* h = box->get<Holder>();
  EXPECT_EQ(h->Speed, 1.5f);
  // Content gives two numbers for the vector; the third component stays 0.
  EXPECT_EQ(h->Where, (Vec3{1, 2, 0}));
  EXPECT_EQ(h->Numbers, (std::vector<int>{3, 4}));
  EXPECT_EQ(h->Controller.get(*w), w->find("Boss")->get<Target>());
  ASSERT_EQ(h->Things.size(), 2u);
  // The list mixes a root object and a nested child, and the handle of the child leads to the same
  // object that a search by name finds.
  EXPECT_EQ(w->get(h->Things[1]), w->find("Kid"));
  Object* tmpl = w->get(h->Thing);
  ASSERT_NE(tmpl, nullptr) << "templates are live but not part of the scene";
  EXPECT_EQ(w->find("Tmpl"), nullptr);
  ASSERT_EQ(w->find("Kid")->button->onClick.size(), 1u);
  EXPECT_EQ(w->find("Kid")->button->onClick[0].arg, 5);
}

// One edit of the good scene and the error it must give: the text to replace, its replacement, and
// the object and field the error has to name.
struct Broken {
  const char* what;
  std::string from, to;  // replace in kGood
  const char* object;
  const char* field;
};

TEST_F(LoaderTest, BadContentNamesFileObjectAndField) {
  // Several cases use things that do exist but do not fit: Tally is registered, but as a plain
  // class; Kid is a real object, but carries no Target; Shared is a known member, but belongs to
  // the class and not to an instance.
  std::vector<Broken> cases = {
      {"unknown behaviour", R"("class": "Target")", R"("class": "Targett")", "Boss", "behaviours"},
      {"a plain class", R"("class": "Target")", R"("class": "Tally")", "Boss", "behaviours"},
      {"unknown field", R"("Speed": 1.5)", R"("Speeed": 1.5)", "Box", "Holder.Speeed"},
      {"wrong type", R"("Speed": 1.5)", R"("Speed": "fast")", "Box", "Holder.Speed"},
      {"not an int", R"("Count": 2)", R"("Count": 2.5)", "Boss", "Target.Count"},
      {"dangling reference", R"("Thing": "Tmpl")", R"("Thing": "Nowhere")", "Box", "Holder.Thing"},
      {"reference without the behaviour", R"("Controller": "Boss")", R"("Controller": "Kid")",
       "Box", "Holder.Controller"},
      {"class-level field", R"("Speed": 1.5)", R"("Shared": 1)", "Box", "Holder.Shared"},
      {"unknown operation", "Target.Hit", "Target.Miss", "Kid", "button.onClick Target.Miss"},
      {"missing int argument", R"(, "arg": 5)", "", "Kid", "button.onClick Target.Hit"},
      {"unknown key", R"("name": "Boss")", R"("name": "Boss", "colour": 1)", "Boss", ""},
      {"bad sprite tint", R"({"image": "Box"})", R"({"image": "Box", "tint": [1]})", "Tmpl",
       "sprite"},
  };
  for (const auto& c : cases) {
    // Each case gets its own folder and world, so one broken scene cannot influence the next.
    TempDir dir;
    std::string text = kGood;
    auto at = text.find(c.from);
    // If an edit of kGood removed the fragment, replace would throw on npos. Stopping here names
    // the case instead.
    ASSERT_NE(at, std::string::npos) << c.what;
    text.replace(at, c.from.size(), c.to);
    write(dir.file("scenes/Good.json"), text);
    TestWorld w(registry, dir.path.string());
    auto err = w->loader().checkAll(*w);
    // The optional must hold a value before the lines below dereference it, hence an assertion
    // that ends the test.
    ASSERT_TRUE(err.has_value()) << c.what;
    EXPECT_EQ(err->file, "scenes/Good.json") << c.what;
    EXPECT_EQ(err->object, c.object) << c.what << ": " << err->text();
    EXPECT_EQ(err->field, c.field) << c.what << ": " << err->text();
    // The same content must also be refused by a real load, not just by the check.
    EXPECT_NE(w->loadSceneNow("Good"), "") << c.what;
    EXPECT_EQ(w->activeScene(), "") << "a broken scene builds nothing: " << c.what;
  }
}

TEST_F(LoaderTest, MalformedOrMissingFilesAreErrors) {
  TempDir dir;
  // The text stops inside an open array, so it fails as JSON before any scene rule applies.
  write(dir.file("scenes/Bad.json"), "{ \"objects\": [ ");
  TestWorld w(registry, dir.path.string());
  auto err = w->loader().check(*w, "Bad");
  ASSERT_TRUE(err);
  // With no object or field to blame, the text consists of the file and the message alone.
  EXPECT_EQ(err->text(), "scenes/Bad.json: malformed JSON");
  err = w->loader().check(*w, "Absent");
  ASSERT_TRUE(err);
  EXPECT_EQ(err->message, "file not found");
  EXPECT_TRUE(w->loader().check(*w, "../escape")) << "scene names cannot leave the folder";
}

TEST_F(LoaderTest, AnIncludingSceneCanPlaceTheSharedObjects) {
  TempDir dir;
  write(dir.file("templates/Corner.json"),
        R"({"objects": [{"name": "Corner", "position": [370, -420],
            "children": [{"name": "Inner", "position": [10, 0]}]}]})");
  // An include entry may be a plain name, which leaves the shared objects where their own file
  // puts them, or an object with a position that is added to them.
  write(dir.file("scenes/Here.json"), R"({"include": ["Corner"]})");
  write(dir.file("scenes/There.json"),
        R"({"include": [{"file": "Corner", "position": [-1000, 0]}]})");
  // The key "place" is not one an include entry knows, so the check reports it under the field
  // "include".
  write(dir.file("scenes/Wrong.json"), R"({"include": [{"file": "Corner", "place": [1, 2]}]})");
  TestWorld w(registry, dir.path.string());
  ASSERT_EQ(w->loadSceneNow("Here"), "");
  EXPECT_EQ(w->find("Corner")->localPosition(), (Vec3{370, -420, 0}));
  ASSERT_EQ(w->loadSceneNow("There"), "");
  // The include's offset is added to the root's own position: 370 - 1000 = -630, and -420 + 0 =
  // -420. Inner keeps its local 10 because it moves along with its parent.
  EXPECT_EQ(w->find("Corner")->localPosition(), (Vec3{-630, -420, 0}));
  EXPECT_EQ(w->find("Inner")->localPosition(), (Vec3{10, 0, 0})) << "only the roots move";
  auto err = w->loader().check(*w, "Wrong");
  ASSERT_TRUE(err);
  EXPECT_EQ(err->field, "include");
}

TEST_F(LoaderTest, FixtureContentIsValid) {
  // Without a folder argument TestWorld uses its default content, and this test keeps that content
  // free of errors.
  TestWorld w(registry);
  EXPECT_FALSE(w->loader().checkAll(*w).has_value());
}

TEST_F(LoaderTest, ASceneLoadReadsEachFileOnce) {
  TempDir dir;
  write(dir.file("scenes/Good.json"), kGood);
  TestWorld w(registry, dir.path.string());
  // filesRead is a running total, so the test compares the difference. A load checks and then
  // builds, and both have to work from a single reading of the file.
  size_t before = w->loader().filesRead();
  ASSERT_EQ(w->loadSceneNow("Good"), "");
  EXPECT_EQ(w->loader().filesRead() - before, 1u);
}

TEST_F(LoaderTest, AFailedBuildLeavesTheOldSceneRunning) {
  TempDir dir;
  write(dir.file("scenes/Good.json"), kGood);
  // Early is built without trouble before Late fails on its second decode, so there is a half-made
  // scene to take back. Loading Good first does not disturb the count, since it has no Fickle
  // field.
  write(dir.file("scenes/Half.json"), R"({"objects": [
    {"name": "Early", "behaviours": [{"class": "Target"}]},
    {"name": "Late", "behaviours": [{"class": "FickleHolder", "fields": {"Mood": 1}}]}]})");
  TestWorld w(registry, dir.path.string());
  ASSERT_EQ(w->loadSceneNow("Good"), "");
  woken.clear();
  // Marks the current end of the log, so that since(seen) returns just the lines of the failed
  // load.
  uint64_t seen = w->log().written();
  std::string err = w->loadSceneNow("Half");
  EXPECT_NE(err.find("FickleHolder.Mood': cannot be built"), std::string::npos) << err;
  EXPECT_EQ(w->activeScene(), "Good");
  EXPECT_NE(w->find("Boss"), nullptr) << "the old scene stands";
  EXPECT_NE(w->find("Kid"), nullptr);
  EXPECT_EQ(w->find("Early"), nullptr) << "nothing of the new scene is left";
  EXPECT_TRUE(woken.empty()) << "no behaviour of the failed scene woke";
  auto lines = w->log().since(seen);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().text.find("Cannot load scene"), std::string::npos);
  // Running on for two frames shows that the failed load left no scene change pending.
  w.frames(2);
  EXPECT_EQ(w->activeScene(), "Good");
}

TEST_F(LoaderTest, ALaterCallOfAnOperationNoClassOffersFailsTheCheck) {
  struct Case {
    const char* name;
    const char* why;
  };
  for (Case c : {Case{"Hti", "misspelt"}, Case{"Hit", "takes an int, so cannot be called later"}}) {
    Registry r;
    // invokes declares that the class calls an operation by name later on. Such a call passes no
    // argument, so the name must exist and its operation must take none. Hit exists but needs an
    // int, and fails like the misspelt name.
    r.add<Target>("Target").operation("Hit", &Target::Hit).invokes(c.name);
    TestWorld w(r);
    auto err = w->loader().checkAll(*w);
    ASSERT_TRUE(err.has_value()) << c.why;
    EXPECT_EQ(err->object, "Target") << c.why;
    EXPECT_EQ(err->field, std::string("invoke ") + c.name) << c.why;
  }
}

TEST_F(LoaderTest, ANameTheCodeLooksUpMustBeInTheSceneOrItsIncludes) {
  TempDir dir;
  write(dir.file("templates/Shared.json"),
        R"({"templates": [{"name": "Pattern"}], "objects": [{"name": "Lamp"}]})");
  // Counter has an id that differs from its name only in case, which lets a case below show that
  // lookup goes by exact name and ignores ids.
  write(dir.file("scenes/Shop.json"), R"({"include": ["Shared"], "templates": [{"name": "Mould"}],
      "objects": [{"name": "Counter", "id": "counter", "children": [{"name": "Till"}]}]})");
  struct Case {
    const char* what;
    std::vector<std::string> names;
    const char* missing;  // the name the error names; null: the check passes
  };
  const std::vector<Case> cases{
      {"a root, a child and an included object", {"Counter", "Till", "Lamp"}, nullptr},
      {"a misspelt name", {"Counter", "Tll"}, "Tll"},
      {"an id is not a name", {"counter"}, "counter"},
      {"a template is never found", {"Mould"}, "Mould"},
      {"nor an included template", {"Pattern"}, "Pattern"},
  };
  for (const auto& c : cases) {
    TestWorld w(registry, dir.path.string());
    // The last argument lists, per scene, the names that code will look up there. They may match
    // roots, children and included objects, but not templates.
    auto err = w->loader().checkAll(*w, {}, {}, {{"Shop", c.names}});
    if (!c.missing) {
      // GoogleTest evaluates the streamed message only when the expectation fails, so err is not
      // dereferenced while it is empty.
      EXPECT_FALSE(err.has_value()) << c.what << ": " << err->text();
      continue;
    }
    ASSERT_TRUE(err.has_value()) << c.what;
    EXPECT_EQ(err->file, "scenes/Shop.json") << c.what;
    EXPECT_EQ(err->object, c.missing) << c.what;
  }
  // Names the code finds in the clones of a template: only a template (or its child) has them.
  for (const auto& [names, missing] : std::vector<std::pair<std::vector<std::string>, const char*>>{
           {{"Mould", "Pattern"}, nullptr}, {{"Mould", "Till"}, "Till"}, {{"Moold"}, "Moold"}}) {
    TestWorld w(registry, dir.path.string());
    // The third member holds names sought inside clones. Mould from the scene and Pattern from its
    // include both count; Till exists, but as a placed object, so it is reported.
    auto err = w->loader().checkAll(*w, {}, {}, {{"Shop", {}, names}});
    if (!missing) {
      EXPECT_FALSE(err.has_value()) << err->text();
      continue;
    }
    ASSERT_TRUE(err.has_value()) << missing;
    EXPECT_EQ(err->object, missing);
  }
  TestWorld w(registry, dir.path.string());
  auto err = w->loader().checkAll(*w, {}, {}, {{"Bakery", {"Oven"}}});
  ASSERT_TRUE(err.has_value()) << "names looked up in a scene that has no file";
  EXPECT_EQ(err->file, "scenes/Bakery.json");
}

// The loader repeats an object over a table's rows and puts an object under one made before it.
TEST_F(LoaderTest, BuildsRowsFromItsTablesAndPutsAnObjectUnderAnother) {
  TempDir dir;
  // "{n}" and "{x}" take the columns of the current row, and "{#jars}" the number of rows. Two
  // rows give Jar0 at (-2, 1, 0) and Jar1 at (3, 1, 0), each with its own label, and a button Btn2
  // with the argument 2. A placeholder in quotes can thus become a number.
  write(dir.file("scenes/Rows.json"), R"({"objects": [
    {"name": "Jar{n}", "repeat": "jars", "position": ["{x}", 1, 0],
     "children": [{"name": "Label{n}"}]},
    {"name": "Boss", "behaviours": [{"class": "Target"}]},
    {"name": "Pointer", "under": "Jar0", "position": [0, -1, 0]},
    {"name": "Btn{#jars}", "button": {"onClick": [{"target": "Boss", "call": "Target.Hit",
     "arg": "{#jars}"}]}}]})");
  TestWorld w(registry, dir.path.string());
  // The tables must be in place before the load, because the rows are expanded while the scene is
  // read.
  w->loader().setTables(
      nlohmann::json::parse(R"({"jars": [{"n": 0, "x": -2}, {"n": 1, "x": 3}]})"));
  ASSERT_EQ(w->loadSceneNow("Rows"), "");
  ASSERT_NE(w->find("Jar1"), nullptr);
  EXPECT_EQ(w->find("Jar1")->position(), (Vec3{3, 1, 0}));
  EXPECT_EQ(w->find("Label1")->parent(), w->find("Jar1"));
  Object* pointer = w->find("Pointer");
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(pointer->parent(), w->find("Jar0"));
  // Jar0 stands at (-2, 1, 0) and the pointer's own offset is (0, -1, 0), which gives (-2, 0, 0).
  EXPECT_EQ(pointer->position(), (Vec3{-2, 0, 0})) << "its position is under its new parent";
  ASSERT_NE(w->find("Btn2"), nullptr);
  EXPECT_EQ(w->find("Btn2")->button->onClick[0].arg, 2);

  // The same world checks the rewritten file, so the new text has to be seen. Here the parent
  // comes after the object that wants to be under it.
  write(dir.file("scenes/Rows.json"),
        R"({"objects": [{"name": "Pointer", "under": "Jar0"}, {"name": "Jar0"}]})");
  auto err = w->loader().check(*w, "Rows");
  ASSERT_TRUE(err.has_value()) << "under names an object made before it";
  EXPECT_EQ(err->object, "Pointer");
  EXPECT_EQ(err->field, "under");
}

TEST_F(LoaderTest, TheCheckInStepsTakesTheListsFirstThenAScenePerStep) {
  TempDir dir;
  write(dir.file("scenes/Good.json"), kGood);
  write(dir.file("scenes/Lone.json"), R"({"objects": [{"name": "Lone"}]})");
  write(dir.file("scenes/Plain.json"), R"({"objects": []})");
  struct Case {
    const char* what;
    SceneCheckDef def;
    size_t steps;         // steps made until the check is done
    const char* badFile;  // the file the last step's error names; null: no error
  };
  // The first step handles the lists and each later one a scene. Three good files take 1 + 3 = 4
  // steps; a missing required scene shows in step 1; a name missing in Lone shows in step 3, after
  // the lists and Good.
  const std::vector<Case> cases{
      {"every scene good", {}, 4, nullptr},
      {"a required scene missing", {{"Menu"}}, 1, "scenes/Menu.json"},
      {"a name missing in the second scene", {{}, {}, {{"Lone", {"Gone"}}}}, 3, "scenes/Lone.json"},
  };
  for (const auto& c : cases) {
    TestWorld w(registry, dir.path.string());
    SceneCheck check(c.def);
    std::optional<ContentError> bad;
    size_t steps = 0;
    // The limit of 10 turns a check that does not finish into a wrong step count instead of an
    // endless loop.
    while (!check.done() && steps < 10) {
      // Each step overwrites the result, so after the loop it holds what the last step found. This
      // works because an error also makes the check done.
      bad = check.step(*w);
      ++steps;
    }
    EXPECT_EQ(steps, c.steps) << c.what;
    ASSERT_EQ(bad.has_value(), c.badFile != nullptr) << c.what;
    if (bad) {
      EXPECT_EQ(bad->file, c.badFile) << c.what << ": " << bad->text();
    }
    EXPECT_FALSE(check.step(*w).has_value()) << "a done check finds nothing more: " << c.what;
    // run needs a new SceneCheck, since the one above is used up.
    auto all = SceneCheck(c.def).run(*w);
    EXPECT_EQ(all.has_value(), bad.has_value()) << "run makes the same steps: " << c.what;
  }
}

}  // namespace
