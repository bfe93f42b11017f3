#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/LevelLimits.h"
#include "flow/LevelTable.h"
#include "tests/support/ShippedCatalogue.h"

namespace cake::test {

/// The shipped level table, content/levels.json, read and checked once: the tests read the
/// same file the game does.
inline const LevelTable& shippedLevels() {
  static const LevelTable table = [] {
    LevelTable t;
    auto e = LevelTable::readFile(std::string(CAKE_SOURCE_DIR) + "/content/levels.json",
                                  levelLimits(shippedCatalogue()), t);
    EXPECT_FALSE(e.has_value()) << e->text();
    return t;
  }();
  return table;
}

}  // namespace cake::test
