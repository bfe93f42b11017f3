#pragma once

namespace cake {

/// Reads the decimal number at the start of [first, last) the way std::from_chars reads a
/// float in its general format: an optional '-', digits with an optional point, an optional
/// exponent, or inf/infinity/nan; no leading space, no '+', no hex. Answers where the number
/// ends and sets value, or answers nullptr (value untouched) when there is no number or it is
/// out of float's range. For toolchains whose library cannot parse floats with from_chars.
const char* parseFloat(const char* first, const char* last, float& value);

}  // namespace cake
