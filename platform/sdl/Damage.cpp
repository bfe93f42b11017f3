/*
 * Turns two successive draw lists into one box to repaint. update() compares them by print, grows
 * the box with joined(), then stores the new list as the baseline for the next call.
 */
#include "platform/sdl/Damage.h"

#include <algorithm>

namespace cake::sdl {

namespace {

// The smallest box holding both (an empty box holds nothing).
SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
  if (SDL_RectEmpty(&a)) return b;
  if (SDL_RectEmpty(&b)) return a;
  SDL_Rect out;
  SDL_UnionRect(&a, &b, &out);
  return out;
}

}  // namespace

SDL_Rect Damage::update(const std::vector<DrawCall>& now, int w, int h) {
  const SDL_Rect all{0, 0, w, h};
  bool whole = !known_ || w != w_ || h != h_;
  SDL_Rect box{};
  if (!whole && now.size() == last_.size()) {
    for (size_t i = 0; i < now.size(); ++i)
      if (now[i].print != last_[i].print) box = joined(joined(box, last_[i].bounds), now[i].bounds);
  } else if (!whole) {
    size_t common = std::min(now.size(), last_.size()), first = 0, tail = 0;
    while (first < common && now[first].print == last_[first].print) ++first;
    // The limit common - first keeps one call from matching at both ends: from A A to A, first is
    // 1 and tail 0, so the old second A is damaged.
    while (tail < common - first &&
           now[now.size() - 1 - tail].print == last_[last_.size() - 1 - tail].print)
      ++tail;
    for (size_t i = first; i + tail < last_.size(); ++i) box = joined(box, last_[i].bounds);
    for (size_t i = first; i + tail < now.size(); ++i) box = joined(box, now[i].bounds);
  }
  last_.clear();
  for (const DrawCall& c : now) last_.push_back({c.print, c.bounds});
  w_ = w;
  h_ = h;
  known_ = true;
  if (whole) return all;
  SDL_Rect inside{};
  // SDL_IntersectRect returns false without overlap, so damage wholly outside the output gives an
  // empty box.
  return SDL_IntersectRect(&box, &all, &inside) ? inside : SDL_Rect{};
}

}  // namespace cake::sdl
