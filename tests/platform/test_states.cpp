/*
 * Checks that a StateStore makes one value per type on first request and rebuilds it in place on
 * reset, and that a Driver reads members of such a value by name. The first test works on a bare
 * store. The others share a fixture whose registry ties names under "Keeper" to members of Score,
 * and they give that one registry to two worlds to show that the values stay apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Driver.h"
#include "platform/Registry.h"
#include "platform/StateStore.h"
#include "platform/World.h"
#include "tests/support/TestWorld.h"

using namespace cake;
using cake::test::TestWorld;
using Json = nlohmann::json;

namespace {

struct Score {
  struct Round {
    int hits = 0;
    std::vector<int> marks;
  };
  // Not zero, so a value that was merely zeroed can be told from one built by its initialisers.
  int best = 7;
  Round round;
  BehaviourHandle keeper;
};
struct Other {
  int n = 0;
};

class Keeper : public Behaviour {};

TEST(StateStore, MakesEachTypeOnceAndResetsInPlace) {
  StateStore store;
  EXPECT_EQ(store.find<Score>(), nullptr) << "nothing is made before it is asked for";
  Score& s = store.get<Score>();
  EXPECT_EQ(s.best, 7) << "member initialisers hold on first use";
  EXPECT_EQ(&store.get<Score>(), &s);
  s.best = 1;
  s.round.marks = {1, 2};
  store.get<Other>().n = 5;

  // s is read again below without a new get, so the reset has to rebuild the value at the same
  // address.
  store.reset<Score>();
  EXPECT_EQ(s.best, 7) << "a reset reaches through a reference taken before it";
  EXPECT_TRUE(s.round.marks.empty());
  EXPECT_EQ(store.get<Other>().n, 5) << "resetting one type leaves the others";

  s.best = 2;
  store.resetAll();
  EXPECT_EQ(s.best, 7);
  EXPECT_EQ(store.get<Other>().n, 0);
}

struct StatesTest : ::testing::Test {
  Registry registry;
  StatesTest() {
    registry.add<Keeper>("Keeper")
        .stateField("best", &Score::best)
        .stateField("hits", &Score::round, &Score::Round::hits)
        .stateField("marks", &Score::round, &Score::Round::marks)
        .stateField("keeper", &Score::keeper);
  }
  // For "best" this sends {"op":"get","field":"Keeper.best"} as text, the way an outside caller
  // would.
  static Json get(World& w, const std::string& field) {
    return Driver(w).handle(Json{{"op", "get"}, {"field", "Keeper." + field}}.dump());
  }
};

TEST_F(StatesTest, EachWorldKeepsItsOwnStates) {
  TestWorld a(registry), b(registry);
  a->state<Score>().round.hits = 4;
  EXPECT_EQ(b->state<Score>().round.hits, 0);
  EXPECT_NE(&a->state<Score>(), &b->state<Score>());
}

TEST_F(StatesTest, TheDriverReadsAStateFieldOfTheWorldItIsAskedIn) {
  TestWorld a(registry), b(registry);
  EXPECT_EQ(get(*a, "best")["value"], 7) << "a world without the state reads its initial value";
  EXPECT_EQ(a->states().find<Score>(), nullptr) << "and reading does not make it";

  a->state<Score>().round = {3, {1, 2}};
  EXPECT_EQ(get(*a, "hits")["value"], 3);
  EXPECT_EQ(get(*a, "marks")["value"], Json::array({1, 2}));
  EXPECT_EQ(get(*b, "hits")["value"], 0);

  EXPECT_TRUE(get(*a, "keeper")["value"].is_null());
  Object& o = a->create("Holder");
  a->state<Score>().keeper = o.add<Keeper>().handle();
  // The handle reads as the name of the object that holds the behaviour, not as the class name.
  EXPECT_EQ(get(*a, "keeper")["value"], "Holder");
  a->destroyNow(o);
  EXPECT_TRUE(get(*a, "keeper")["value"].is_null()) << "a handle to a gone behaviour reads null";
}

}  // namespace
