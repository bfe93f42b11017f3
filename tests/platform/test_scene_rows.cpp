// Objects repeated over the rows of a table: what the scenes' item rows are made with.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/SceneRows.h"

namespace cake {
namespace {

using Json = nlohmann::json;

// The rows count from 0 in "number" and from 1 in "nth", so a result shows which of the two was
// filled in. All three x values differ, which would reveal rows taken in the wrong order.
const Json kTables = Json::parse(R"({
  "jars": [{"number": 0, "nth": 1, "x": -3.31, "label": "mint"},
           {"number": 1, "nth": 2, "x": -2.5, "label": "lime"},
           {"number": 2, "nth": 3, "x": 0.75, "label": "plum"}]
})");

// Wraps the objects in a document, expands it in place and returns the resulting list. An error is
// reported without stopping, since a fatal assertion cannot be used in a function that returns a
// value.
Json expanded(const std::string& objects) {
  Json doc = Json::parse(R"({"objects": )" + objects + "}");
  auto e = expandRows(doc, kTables);
  EXPECT_FALSE(e.has_value()) << (e ? e->message : "");
  return doc["objects"];
}

// A string that is nothing but one key takes on the row's value with its type, so "{x}" becomes
// the number -2.5, while a key within longer text is written into it, as in "Jar2". Nested
// objects, lists and children are filled from the same row.
TEST(SceneRows, MakesOneObjectARowFilledFromIt) {
  Json objs = expanded(R"([{"name": "Lid"},
    {"name": "Jar{number}", "repeat": "jars", "position": ["{x}", 1.5, 0],
     "sprite": {"image": "Jars/{label}/Jar{nth}"},
     "button": {"onClick": [{"target": "Lid", "call": "Lid.Open", "arg": "{number}"}]},
     "children": [{"name": "Tag{nth}"}]},
    {"name": "Shelf"}])");
  // One lid, three jars and one shelf.
  ASSERT_EQ(objs.size(), 5u) << "the rows stand where the repeated object stood";
  EXPECT_EQ(objs[0]["name"], "Lid");
  EXPECT_EQ(objs[4]["name"], "Shelf");
  EXPECT_EQ(objs[1]["name"], "Jar0");
  EXPECT_EQ(objs[3]["name"], "Jar2");
  // The instruction is used up by the expansion and must not remain in the objects it made.
  EXPECT_FALSE(objs[1].contains("repeat"));
  EXPECT_EQ(objs[2]["position"], Json::parse("[-2.5, 1.5, 0]")) << "a number stays a number";
  EXPECT_EQ(objs[2]["sprite"]["image"], "Jars/lime/Jar2");
  EXPECT_EQ(objs[3]["button"]["onClick"][0]["arg"], 2);
  EXPECT_EQ(objs[3]["children"][0]["name"], "Tag3");
}

TEST(SceneRows, SpreadsTheRowsCentredOnThePosition) {
  // The spread is the step from one row to the next, and the middle of the rows lies on the given
  // position. With three rows the offsets are -1, 0 and 1 steps, so the first lands at 10 - 100
  // and 5 + 20.
  Json objs = expanded(R"([{"name": "Pot{nth}", "position": [10, 5],
    "repeat": {"table": "jars", "spread": [100, -20]}}])");
  ASSERT_EQ(objs.size(), 3u);
  EXPECT_EQ(objs[0]["position"], Json::parse("[-90.0, 25.0]"));
  EXPECT_EQ(objs[1]["position"], Json::parse("[10.0, 5.0]"));
  EXPECT_EQ(objs[2]["position"], Json::parse("[110.0, -15.0]"));
}

TEST(SceneRows, CountsATableAnywhereAndLeavesOtherBracesAlone) {
  Json objs = expanded(R"([{"name": "Btn{#jars}", "text": {"text": "{not a key} {x}"},
    "rect": {"size": [{"rows": "jars", "each": 135, "plus": 40}, 160]},
    "children": [{"name": "Row{#jars}of"}]}])");
  EXPECT_EQ(objs[0]["name"], "Btn3");
  // Three rows of 135 plus 40 make 445; the plain 160 beside it is left as it was.
  EXPECT_EQ(objs[0]["rect"]["size"], Json::parse("[445.0, 160]")) << "a panel that holds its rows";
  EXPECT_EQ(objs[0]["text"]["text"], "{not a key} {x}") << "outside a repeat no row is there";
  EXPECT_EQ(objs[0]["children"][0]["name"], "Row3of");
}

// A faulty scene and the error it must give: the object and field have to match exactly, while the
// last text need only occur somewhere in the message.
struct BadRows {
  const char* name;
  const char* objects;
  const char* object;
  const char* field;
  const char* says;
};

void PrintTo(const BadRows& c, std::ostream* os) {
  *os << c.name;
}

// No shared set-up is needed, so the parameter base class is used directly.
class BadSceneRows : public ::testing::TestWithParam<BadRows> {};

TEST_P(BadSceneRows, NameTheObjectAndTheField) {
  Json doc = Json::parse(std::string(R"({"objects": )") + GetParam().objects + "}");
  auto e = expandRows(doc, kTables);
  // Fatal, because the checks below read the error and there is nothing to read without one.
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->object, GetParam().object);
  EXPECT_EQ(e->field, GetParam().field);
  EXPECT_NE(e->message.find(GetParam().says), std::string::npos) << e->message;
}

// The expected object name tells how far the expansion got. Most cases fail with the name as
// written, "J{nth}", but the position that is no list is noticed after the first row was filled
// in, so that error names "J1". A repeat within a repeat is reported on the outer object, not on
// the child that holds the second one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneRows,
    ::testing::Values(BadRows{"UnknownTable", R"([{"name": "J{nth}", "repeat": "cups"}])", "J{nth}",
                              "repeat", "no table 'cups'"},
                      BadRows{"KeyTheRowsLack", R"([{"name": "J{nth}", "repeat": "jars", "sprite":
                {"image": "J{colour}"}}])",
                              "J{nth}", "sprite", "no 'colour'"},
                      BadRows{"CountOfNoTable", R"([{"name": "J{#cups}"}])", "J{#cups}", "name",
                              "no table 'cups'"},
                      BadRows{"RepeatInARepeat",
                              R"([{"name": "J{nth}", "repeat": "jars", "children":
                [{"name": "K{nth}", "repeat": "jars"}]}])",
                              "J{nth}", "repeat", "inside a repeat"},
                      BadRows{"SpreadNotNumbers", R"([{"name": "J{nth}", "repeat": {"table": "jars",
                "spread": ["wide"]}}])",
                              "J{nth}", "repeat.spread", "expected"},
                      BadRows{"LengthOfNoTable",
                              R"([{"name": "Panel", "rect": {"size": [{"rows": "cups",
                "each": 10}, 5]}}])",
                              "Panel", "rect", "no table 'cups'"},
                      BadRows{"SpreadWithoutAPlace", R"([{"name": "J{nth}", "position": "here",
                "repeat": {"table": "jars", "spread": [1, 0]}}])",
                              "J1", "position", "expected"}),
    [](const ::testing::TestParamInfo<BadRows>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace cake
