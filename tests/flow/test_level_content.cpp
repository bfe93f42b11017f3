// A level table that a designer got wrong: the content check names levels.json, the row and the
// key of the first fault, and the game does not start on it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/LevelLimits.h"
#include "flow/LevelTable.h"
#include "tests/support/ShippedCatalogue.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/TestWorld.h"

namespace cake::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Parses the file anew at each call, so a caller may edit the result without touching what the
// next one gets.
Json shippedDocument() {
  return Json::parse(std::ifstream(std::string(CAKE_SOURCE_DIR) + "/content/levels.json"));
}

// One fault and the error it must give. The edit changes a parsed copy of the shipped rows in
// place and counts them from 0, while the error counts from 1, so an edit of t[2] is reported as
// row 3.
struct BadTable {
  const char* what;
  void (*edit)(Json& rows);
  const char* row;  // "row 3", or "" for the file as a whole
  const char* key;
  const char* says;  // part of the message
};

// The edits capture nothing, which lets each lambda stand as a plain function pointer. Limits come
// from the shipped catalogue when the edit runs, so these cases stay one past the limit if items
// are added. Erasing t[4] takes out level 5 and moves level 6 into its place, so the fault is
// found at row 5.
const BadTable kBad[] = {
    {"a missing key", [](Json& t) { t[2].erase("TopLock"); }, "row 3", "TopLock", "missing"},
    {"a misspelt key", [](Json& t) { t[0]["ToppingLocks"] = 2; }, "row 1", "ToppingLocks",
     "unknown key"},
    {"more shapes than there are moulds",
     [](Json& t) { t[5]["CakeShapLock"] = levelLimits(cake::test::shippedCatalogue()).molds + 1; },
     "row 6", "CakeShapLock", "mould shapes there are"},
    {"more toppings than there are glasses",
     [](Json& t) {
       t[14]["ToppingLock"] = levelLimits(cake::test::shippedCatalogue()).toppings + 1;
     },
     "row 15", "ToppingLock", "toppings there are"},
    {"more layers than a carrier holds",
     [](Json& t) {
       t[9]["LayerCounters"] = levelLimits(cake::test::shippedCatalogue()).layers + 1;
       // Kept at one less than LayerCounters, so the pair still agrees and the carrier's limit is
       // the only rule broken.
       t[9]["TotalCakeLayer"] = levelLimits(cake::test::shippedCatalogue()).layers;
     },
     "row 10", "LayerCounters", "cake layers"},
    {"nothing on offer", [](Json& t) { t[0]["CakeColorLock"] = 0; }, "row 1", "CakeColorLock",
     "less than 1"},
    {"a gap in the level numbers", [](Json& t) { t.erase(4); }, "row 5", "Level", "without a gap"},
    {"a level twice", [](Json& t) { t[3]["Level"] = 3; }, "row 4", "Level", "without a gap"},
    {"a number as text", [](Json& t) { t[1]["TimerSet"] = "60"; }, "row 2", "TimerSet",
     "whole number"},
    {"a fraction", [](Json& t) { t[1]["TotleCustomer"] = 2.5; }, "row 2", "TotleCustomer",
     "whole number"},
    {"a number too big for an int", [](Json& t) { t[7]["TimerSet"] = 1e12; }, "row 8", "TimerSet",
     "whole number"},
    {"a top layer that is not the layers less one", [](Json& t) { t[3]["TotalCakeLayer"] = 2; },
     "row 4", "TotalCakeLayer", "LayerCounters - 1"},
    {"a row that is not an object",
     [](Json& t) {
       t[0] = Json::array({1, 2});
     },
     "row 1", "", "expected an object"},
    {"no rows at all", [](Json& t) { t = Json::array(); }, "", "", "expected an array"},
    {"an object, not an array",
     [](Json& t) {
       t = Json{{"Level", 1}};
     },
     "", "", "expected an array"},
};

TEST(LevelContent, TheCheckNamesTheRowAndTheKeyOfTheFirstFault) {
  for (const BadTable& c : kBad) {
    SCOPED_TRACE(c.what);
    Json doc = shippedDocument();
    c.edit(doc);
    LevelTable table;
    auto e = LevelTable::read(doc, levelLimits(cake::test::shippedCatalogue()), table);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->file, "levels.json");
    EXPECT_EQ(e->object, c.row);
    EXPECT_EQ(e->field, c.key);
    EXPECT_NE(e->message.find(c.says), std::string::npos) << e->message;
    EXPECT_EQ(table.count(), 0) << "nothing of a bad table is kept";
  }
}

// Both reads fill the same table. The count of 30 after the second shows that its rows replace the
// shipped ones instead of adding to them.
TEST(LevelContent, TheShippedTableAndALongerOnePass) {
  LevelTable table;
  EXPECT_FALSE(
      LevelTable::read(shippedDocument(), levelLimits(cake::test::shippedCatalogue()), table)
          .has_value());
  EXPECT_EQ(table.count(), shippedLevels().count());
  const std::string thirty =
      std::string(CAKE_SOURCE_DIR) + "/tests/fixtures/content/levels/thirty.json";
  auto e = LevelTable::readFile(thirty, levelLimits(cake::test::shippedCatalogue()), table);
  EXPECT_FALSE(e.has_value()) << e->text();
  EXPECT_EQ(table.count(), 30);
}

// Through the real binary: the check and the start both stop on the fault and say where.
TEST(LevelContent, TheGameDoesNotStartOnABadTable) {
  TempDir dir;
  const fs::path content = dir.path / "content";
  // The whole folder is copied so that levels.json, overwritten below, is the one thing that
  // differs from the shipped content.
  fs::copy(fs::path(CAKE_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  Json doc = shippedDocument();
  doc[6].erase("CakeCreamLock");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the game opens it.
  std::ofstream(content / "levels.json") << doc.dump(2);
  for (const char* mode : {"--check-content", "--drive"}) {
    SCOPED_TRACE(mode);
    // The quotes keep a path with spaces in one piece. With /dev/null as input, a mode that reads
    // requests meets the end at once instead of waiting, and 2>&1 brings the error text into the
    // pipe, which otherwise carries standard output alone.
    const std::string cmd = std::string("'") + CAKE_BINARY + "' " + mode + " --content '" +
                            content.string() + "' --prefs '" + dir.file("p.db") +
                            "' </dev/null 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string said;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) said.append(buf, n);
    int status = pclose(p);
    EXPECT_NE(status, 0) << said;
    EXPECT_NE(said.find("levels.json: object 'row 7': field 'CakeCreamLock': missing"),
              std::string::npos)
        << said;
  }
}

}  // namespace
}  // namespace cake::test
