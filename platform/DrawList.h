#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Components.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/View.h"

namespace cake {

class Object;
class World;

/// What a draw item shows.
enum class DrawKind {
  Image,  ///< a picture from content/images
  Fill,   ///< a plain rectangle in the tint colour (an interface panel without a picture)
  Text,   ///< a text label
};

/// One thing to draw, placed in reference screen pixels (1500 x 1000, origin top left, y down).
/// The strings view the world's own data: an item is valid until the world runs its next frame.
struct DrawItem {
  DrawKind kind = DrawKind::Image;
  std::string_view image;  ///< resource path (Image)
  std::string_view text;   ///< the label (Text)
  float fontSize = 0;      ///< reference pixels before the object's scale (Text)
  TextAlign align = TextAlign::Center;
  Vec2 scale{1, 1};     ///< the object's own scale, applied to the rendered label (Text)
  Rect dest;            ///< the unrotated box; a label is aligned inside it
  float rotation = 0;   ///< degrees clockwise on screen, about the box's centre
  bool flipY = false;   ///< the object is mirrored (drawn flipped in its own frame)
  bool flipX = false;   ///< mirrored left to right (a backdrop's copy beside it)
  bool beyond = false;  ///< also drawn outside the reference frame, into the bars
  Color tint;           ///< multiplied with the picture (the label's colour for Text)
};

/// The frame's draw items, back to front: world sprites by sprite order then creation order,
/// then particles, then each canvas by canvas order with its elements depth first. A backdrop
/// (a sprite marked extend) comes with its mirrored copies around it, for the bars; an
/// interface picture marked extend (a shade) is grown into the bars.
/// Keep one list across frames: rebuilding reuses its memory.
class DrawList {
 public:
  /// Rebuilds the list from the world's current state.
  void build(World& world);
  /// The items, back to front.
  const std::vector<DrawItem>& items() const { return items_; }
  /// A hash of everything the items show (pictures, texts, places, tints): two lists that
  /// draw the same picture have the same fingerprint.
  uint64_t fingerprint() const;
  /// A hash of everything one item shows: two items with the same print draw the same pixels.
  static uint64_t print(const DrawItem& item);

 private:
  struct Ranked {
    int order;
    size_t creation;
    Object* object;
  };
  // Where an object's sprite and label go on the reference screen.
  struct Placement {
    Vec2 centre;      // reference pixels
    Vec2 spriteUnit;  // reference pixels per sprite size unit, per axis
    float textUnit;   // reference pixels per text size unit
    Affine matrix;    // the object's world transform (rotation, scale, mirror)
  };
  void addWorldObject(Object& obj, const View& view);
  void addObject(Object& obj, const Placement& at, Color look, bool ui);
  void addParticles(Object& emitter, const View& view);
  void extendBackdrop(size_t index);
  void extendShade(size_t index);
  void addCanvasTree(Object& element, Color look, World& world);
  void add(const DrawItem& item);

  std::vector<DrawItem> items_;
  std::vector<Ranked> world_, canvases_;
  std::vector<Object*> emitters_;
};

/// The font size, in reference pixels, that obj's label is drawn at: its size through the
/// object's world scale (a label in the world also through the camera's zoom); 0 when it draws
/// no label (none, empty or see-through).
float drawnFontSize(const Object& obj, const View& view);

/// Edges of a window (or renderer output) that the game's frame keeps clear of, in its pixels:
/// a phone's notch, rounded corners or home bar. The bars may run under them.
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
  /// The insets in other pixels: each side times its axis's factor.
  Insets scaled(Vec2 factor) const {
    return {left * factor.x, top * factor.y, right * factor.x, bottom * factor.y};
  }
  bool operator==(const Insets&) const = default;
};

/// How reference pixels map onto a window (or renderer output) of any size: the reference
/// frame is scaled uniformly and centred in the window's safe area, with bars on the long
/// sides (where only a backdrop draws, and touches do nothing).
struct Letterbox {
  Rect viewport;    ///< the drawn area in window pixels
  float scale = 0;  ///< window pixels per reference pixel

  /// The letterbox of a window of w x h pixels, its frame kept clear of the safe insets (an
  /// area left empty by them maps nothing).
  static Letterbox of(float w, float h, Insets safe = {});
  /// The window point of a reference point.
  Vec2 toWindow(Vec2 ref) const { return viewport.min + ref * scale; }
  /// The reference point under a window point (outside the viewport it lies off the frame).
  Vec2 toReference(Vec2 window) const;
};

}  // namespace cake
