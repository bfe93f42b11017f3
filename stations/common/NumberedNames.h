#pragma once

#include <string>
#include <vector>

namespace cake {

/// A row of objects numbered in their names: prefix + n + suffix for n from first to last
/// ("Mold" 1..3 "Btn" is "Mold1Btn" to "Mold3Btn").
struct NumberedNames {
  const char* prefix;
  int first;
  int last;
  const char* suffix = "";

  /// The name of number n (any n: the caller knows whether the row has it).
  std::string operator()(int n) const { return prefix + std::to_string(n) + suffix; }
  /// Every name of the row, first to last.
  std::vector<std::string> all() const {
    std::vector<std::string> out;
    for (int n = first; n <= last; ++n) out.push_back((*this)(n));
    return out;
  }
};

}  // namespace cake
