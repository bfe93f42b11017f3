#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace cake {

/// What is wrong in a content file's rows: the object (its name as written), the key and why.
struct RowsError {
  std::string object, field, message;
};

/// Expands a content file's object lists ("templates", "objects", and the children in them) in
/// place: each object with "repeat" becomes one object per row of its table, its "{key}"
/// strings filled from the row and its position spread when asked; "{#TABLE}" anywhere becomes
/// the table's row count. The first error, or nothing (the file is then expanded).
std::optional<RowsError> expandRows(nlohmann::json& doc, const nlohmann::json& tables);

}  // namespace cake
