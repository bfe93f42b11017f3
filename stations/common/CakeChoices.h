#pragma once

namespace cake {

/// What the player chose for the cake at one station that a later station draws: the mould and
/// colour (cake making, read by topping) and the box and ribbon (packing, read by serving).
/// The choosing station names them as its own class fields; the driver reads them there.
struct CakeChoices {
  static inline int MoldSpriteNumber = 0;   ///< mould chosen last, from 0
  static inline int ColorSpriteNumber = 0;  ///< colour chosen last
  static inline int CakeTotalNumber = 0;    ///< copy of the order's top layer index
  static inline int BoxFinalClr = 0;        ///< box chosen last
  static inline int RibbonFinalClr = 0;     ///< ribbon chosen last
};

/// The shape number of a mould: moulds count from 0 (the mould buttons pass them), shapes from
/// 1 (the order and every picture of a shape).
inline constexpr int shapeOfMold(int mold) {
  return mold + 1;
}

}  // namespace cake
