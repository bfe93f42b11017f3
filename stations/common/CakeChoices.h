#pragma once

namespace cake {

/// The shape number of a mould: moulds count from 0 (the mould buttons pass them), shapes from
/// 1 (the order and every picture of a shape).
inline constexpr int shapeOfMold(int mold) {
  return mold + 1;
}

}  // namespace cake
