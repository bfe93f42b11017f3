#pragma once

#include <array>

namespace cake {

/// What the three machines do for one cake layer: when they clone or press, how far their
/// heads come down (below the carrier tray's height h) and where the layer's pieces go.
struct LayerDef {
  int moldCloneMaxChildren;  ///< a new mould is cloned while the carrier has at most this many
  float moldHeadDrop;        ///< mould head's lowest y is h minus this
  int moldOrder;             ///< drawing order of the layer's mould
  float moldLift;            ///< the mould sits this far above the carrier
  int colorChildCount;       ///< the colour head presses only at this child count
  float colorHeadDrop;       ///< colour head's lowest y is h minus this
  int creamChildCount;       ///< a cream is accepted only at this child count
  float creamHeadDrop;       ///< cream head's lowest y is h minus this
  int creamOrder;            ///< drawing order of the layer's cream
};

/// The three layers, bottom first. The mould of layer L is the carrier's child 2L, its cream
/// child 2L + 1 (how high the cream sits is its shape's, in the catalogue).
inline constexpr std::array<LayerDef, 3> kLayers{{
    {0, 1.6f, 4, 0.0f, 1, 1.6f, 1, 1.5f, 5},
    {2, 1.4f, 6, 0.366f, 3, 1.1f, 3, 1.1f, 7},
    {4, 1.2f, 8, 0.73f, 5, 0.8f, 5, 0.8f, 9},
}};

/// Rest positions of the machine heads and the carrier's stops.
inline constexpr float kCarrierY = -0.6f;
inline constexpr float kMoldStationX = -2.54f;
inline constexpr float kCreamStationX = 2.97f;
inline constexpr int kLastStation = 2;  ///< the cream machine's station on the belt
inline constexpr float kExitX = 5.86f;

}  // namespace cake
