#pragma once

namespace cake {

/// The Penner easing curves.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// Eases t in [0, 1] along the curve. amplitude and period shape the elastic curves (and the
/// overshoot of the back curves); 0 means the curve's default.
float ease(Ease curve, float t, float amplitude = 0, float period = 0);

}  // namespace cake
