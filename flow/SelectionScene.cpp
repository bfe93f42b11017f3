/*
 * Lays out the level tiles in pages, lets one be chosen and carries the choice into the customer
 * order scene. The tiles are placed in awake, because start draws the reveal order from their
 * number. SelectLevel records the level and sets isOk, which locks paging and lets update grow the
 * loading bar; when the bar is full, HandOver copies the level's row into the run and the store
 * and loads the scene. Without a template or grid there are no tiles, and the later steps cope
 * with the empty list.
 */
#include "flow/SelectionScene.h"

#include <algorithm>
#include <limits>
#include <string>

#include "flow/BtnLevel.h"
#include "flow/LevelParameters.h"
#include "flow/ProgressKeys.h"
#include "flow/RunState.h"
#include "flow/SceneNames.h"
#include "flow/SceneSettings.h"
#include "flow/SelectionSceneNames.h"
#include "flow/Shown.h"
#include "flow/StoredCounts.h"
#include "platform/Bounds.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "services/MobAdsNetwork.h"

namespace cake {

namespace {
constexpr float kBarFull = 6.99194f;  // the bar hands over once it is wider than this
constexpr float kBarHeight = 0.5473059f;

// Shows the page button while there is such a page, and lets it be pressed unless loading.
void showPageButton(World& world, ObjectHandle button, bool there, bool pressable) {
  Object* b = world.get(button);
  if (!b) return;
  b->setActive(there);
  if (b->button) b->button->enabled = pressable;
}
}  // namespace

void SelectionScene::awake() {
  Object* tile = world().get(LevelTile);
  Object* grid = world().get(LevelGrid);
  LevelBtn.clear();
  if (!tile || !grid) return;
  const int levels = levelTable(world()).count();
  // Levels count from 1 and tile indexes from 0: with 15 tiles a page, level 17 is index 16 and
  // opens page 1.
  Page = pageOf(openLevel(world().prefs(), levels) - 1);
  const int perRow = std::max(1, Columns);
  const int perPage = perRow * std::max(1, Rows);
  for (int level = 1; level <= levels; ++level) {
    // The tile's place within its page. With 5 columns, level 8 has slot 7, which is column 2 of
    // row 1, and so sits 460 across and -185 down from the template.
    const int slot = (level - 1) % perPage;
    Object& t = world().clone(*tile, {});
    t.setName(names::kLevelTile + std::to_string(level));
    t.setParent(grid, false);
    t.setLocalPosition(tile->localPosition() +
                       Vec3{slot % perRow * TileStep.x, slot / perRow * TileStep.y, 0});
    t.setActive(pageOf(level - 1) == Page);
    // Assigned and not appended, so the tile has just this binding, carrying its own level,
    // whatever the template held.
    if (t.button) t.button->onClick = {{object().handle(), "SelectionScene", "SelectLevel", level}};
    if (auto* b = t.get<BtnLevel>()) {
      b->unlockMeAt = level;
      b->Open();
    }
    for (int i = 0; i < t.childCount(); ++i)
      if (Object* c = t.child(i); c && c->name() == names::kNumber && c->text)
        c->text->text = std::to_string(level);
    LevelBtn.push_back(t.handle());
  }
  // Has to follow the loop, since pageCount works from the tiles collected in LevelBtn.
  showPageButton(world(), PreviousPageBtn, Page > 0, true);
  showPageButton(world(), NextPageBtn, Page + 1 < pageCount(), true);
}

void SelectionScene::start() {
  if (auto* ads = MobAdsNetwork::instance(world())) ads->showBanner();
  applySceneSettings(world());
  isOk = false;
  setShown(world(), Fill, false);
  // Load one now, so it is ready when the loading bar is full.
  if (auto* ads = MobAdsNetwork::instance(world())) ads->LoadInterstitial();
  Prefs& prefs = world().prefs();
  // Only a count that reads as 0 gets its first value, so counts stored by an earlier hand-over
  // are kept.
  for (const UnlockKey& u : kUnlockKeys)
    if (prefs.getInt(u.key) == 0) prefs.setInt(u.key, u.firstStart);
  const size_t tiles = LevelBtn.size();
  // Draws again on a repeat until each tile index is in the list once, which gives a random order.
  // Without tiles nothing is drawn.
  while (ListNumber.size() < tiles) {
    number = world().random().range(0, static_cast<int>(tiles));
    if (std::find(ListNumber.begin(), ListNumber.end(), number) == ListNumber.end())
      ListNumber.push_back(number);
  }
  startRoutine(RevealButtons(++reveals_));
}

// Whole division by the page size: with 5 columns and 3 rows, index 14 is on page 0 and index 15
// on page 1. Both sizes count as at least 1, so a zero in the content cannot divide by zero.
int SelectionScene::pageOf(int index) const {
  return std::max(0, index) / (std::max(1, Columns) * std::max(1, Rows));
}

// One more than the last tile's page: 16 tiles end at index 15 on page 1, so there are 2 pages. No
// tiles still count as one page.
int SelectionScene::pageCount() const {
  return LevelBtn.empty() ? 1 : pageOf(static_cast<int>(LevelBtn.size()) - 1) + 1;
}

// Pops in the tiles of the page shown, in the drawn order; a page turned since stops it.
Routine SelectionScene::RevealButtons(int round) {
  co_await Wait{0.1f};
  for (int index : ListNumber) {
    if (round != reveals_) co_return;
    // Tiles of other pages are passed over without the short wait below, so they do not slow the
    // reveal.
    if (index < 0 || index >= static_cast<int>(LevelBtn.size()) || pageOf(index) != Page) continue;
    if (Object* button = world().get(LevelBtn[static_cast<size_t>(index)]))
      Tween::scaleTo(*button, {1, 1, 1}, 0.5f).ease(Ease::OutElastic);
    co_await Wait{0.01f};
  }
}

void SelectionScene::NextPage() {
  if (Page + 1 < pageCount()) showPage(Page + 1);
}

void SelectionScene::PreviousPage() {
  if (Page > 0) showPage(Page - 1);
}

// Hides the tiles of the page shown and pops in those of another.
void SelectionScene::showPage(int page) {
  // Turning a page during loading would make the page buttons pressable again and start another
  // reveal.
  if (isOk) return;
  Object* tile = world().get(LevelTile);
  Page = page;
  for (size_t i = 0; i < LevelBtn.size(); ++i) {
    Object* t = world().get(LevelBtn[i]);
    if (!t) continue;
    const bool on = pageOf(static_cast<int>(i)) == Page;
    // A tile coming into view goes back to the template's scale so that it can pop in again. Its
    // old motion is stopped first, or it would go on changing that scale.
    if (on && !t->activeSelf()) {
      world().motions().stopAll(*t);
      if (tile) t->setLocalScale(tile->localScale());
    }
    t->setActive(on);
  }
  showPageButton(world(), PreviousPageBtn, Page > 0, true);
  showPageButton(world(), NextPageBtn, Page + 1 < pageCount(), true);
  startRoutine(RevealButtons(++reveals_));
}

void SelectionScene::SelectLevel(int LevelNumber) {
  run(world()).level.MyBtnNumber = LevelNumber;
  // The reveal order holds every tile index once, so this also locks the tiles on hidden pages.
  for (int index : ListNumber) {
    if (index < 0 || index >= static_cast<int>(LevelBtn.size())) continue;
    if (Object* button = world().get(LevelBtn[static_cast<size_t>(index)]);
        button && button->button)
      button->button->enabled = false;
  }
  showPageButton(world(), PreviousPageBtn, Page > 0, false);
  showPageButton(world(), NextPageBtn, Page + 1 < pageCount(), false);
  isOk = true;
  setShown(world(), Fill, true);
  world().prefs().setInt(keys::kActiveLevel, LevelNumber);
  // Customers served in an earlier level do not count towards this one.
  run(world()).counters.LevelCompleteCounter = 1;
}

void SelectionScene::update() {
  if (!isOk) return;
  // Without a bar there is nothing to wait for.
  Object* bar = world().find(names::kBar);
  // Infinity stands for no bar: it fails the test below, so the level is handed over at once and
  // bar is used only where its sprite was found.
  float width = std::numeric_limits<float>::infinity();
  if (bar && bar->sprite)
    if (auto size = spriteBaseSize(*bar)) width = size->x;
  if (width <= kBarFull) {
    // Adds the frame's seconds to the width, so the bar grows by one unit a second: a frame of
    // 0.02 seconds takes 3 to 3.02.
    bar->sprite->size = Vec2{width + world().time().deltaTime(), kBarHeight};
    return;
  }
  HandOver();
}

void SelectionScene::HandOver() {
  if (auto* ads = MobAdsNetwork::instance(world())) ads->ShowInterstitial();
  RunState::Level& level = run(world()).level;
  // The run and the store are written before the load, so the next scene finds them ready. A
  // number outside the table has no row; the earlier values then stay and the scene is loaded all
  // the same.
  if (const LevelRow* row = levelTable(world()).row(level.MyBtnNumber)) {
    setLevelParameters(level, *row);
    storeUnlockCounts(*row, world().prefs());
  }
  world().loadScene(scenes::kCustomerOrder);
}

}  // namespace cake
