/*
 * Lists, for each scene, the object names its code looks up, so the content check can compare them
 * with the scene file. A small builder starts from a scene's name, takes fixed lists and rows of
 * numbered names in a chain of calls, and hands over the finished record. Some rows depend on the
 * catalogue, so it must be read before this runs; a new item then brings its names along.
 */
#include "app/GameLookups.h"

#include <initializer_list>
#include <span>
#include <string>

#include "flow/CarriedObjects.h"
#include "flow/CustomerOrderNames.h"
#include "flow/MainMenuNames.h"
#include "flow/SceneNames.h"
#include "flow/SelectionSceneNames.h"
#include "flow/TimerCanvasNames.h"
#include "services/ServicesNames.h"
#include "stations/belts/BeltNames.h"
#include "stations/cake_making/CakeMakingNames.h"
#include "stations/common/SharedNames.h"
#include "stations/common/WorkEffectNames.h"
#include "stations/packing/PackingNames.h"
#include "stations/serving/ServingNames.h"
#include "stations/topping/ToppingNames.h"

namespace cake {

namespace {

// One scene's looked-up names, gathered from lists of names and rows of numbered names.
class Gather {
 public:
  explicit Gather(const char* scene) { out_.scene = scene; }
  // Appends without looking for duplicates, so a name in two lists is held twice.
  Gather& add(std::span<const char* const> list) {
    out_.names.insert(out_.names.end(), list.begin(), list.end());
    return *this;
  }
  // The span only borrows the list's array, which is enough because the names are copied before
  // this call returns.
  Gather& add(std::initializer_list<const char*> list) {
    return add(std::span<const char* const>(list.begin(), list.size()));
  }
  // These are kept apart from the scene's own names, since they belong to objects in a template.
  Gather& inTemplates(std::span<const char* const> list) {
    out_.inTemplates.insert(out_.inTemplates.end(), list.begin(), list.end());
    return *this;
  }
  Gather& add(const std::vector<NumberedNames>& rows) {
    return add(std::span<const NumberedNames>(rows));
  }
  Gather& add(std::span<const NumberedNames> rows) {
    for (const NumberedNames& row : rows)
      for (std::string& name : row.all()) out_.names.push_back(std::move(name));
    return *this;
  }
  // Moves the record out, so done() comes last and the builder is used up after it.
  SceneLookups done() { return std::move(out_); }

 private:
  SceneLookups out_;
};

}  // namespace

std::vector<SceneLookups> gameSceneLookups(const Catalogue& catalogue) {
  using namespace names;
  // Shared by the three scenes with a belt; the named list keeps its array alive for the whole
  // function.
  const std::initializer_list<const char*> belt{kBelt, kLeftBtn, kRightBtn};
  std::vector<SceneLookups> all;
  all.push_back(Gather(scenes::kMainMenu).add(kMainMenuLookups).done());
  all.push_back(Gather(scenes::kSelectionScene)
                    .add(kSelectionSceneLookups)
                    .inTemplates(kLevelTileLookups)
                    .done());
  all.push_back(Gather(scenes::kCustomerOrder)
                    .add(kCustomerOrderLookups)
                    .add(kTimerCanvasLookups)
                    .add({kCakeOrder})
                    .done());
  all.push_back(Gather(scenes::kCakeMaking)
                    .add(kCakeMakingLookups)
                    .add(cakeMakingRows(catalogue))
                    .add({kColliderMold, kBlock, kMoldBase, kColorBase, kCreamBaseChild, kArrow})
                    .add(belt)
                    .add(kWorkEffectLookups)
                    .add(kWorkEffectRows)
                    .done());
  all.push_back(Gather(scenes::kToppingScene)
                    .add(kToppingLookups)
                    .add(toppingRows(catalogue))
                    .add({kPositioningOfCake, kMiniDemand2})
                    .add(kServicesLookups)
                    .add(belt)
                    .add(kWorkEffectLookups)
                    .add(kWorkEffectRows)
                    .done());
  all.push_back(Gather(scenes::kPackingScene)
                    .add(kPackingLookups)
                    .add({kPackingBox, kRibbon, kSelectBoxBtn, kSelectRibbonBtn})
                    .add(belt)
                    .add(kWorkEffectLookups)
                    .add(kWorkEffectRows)
                    .done());
  all.push_back(Gather(scenes::kServingScene)
                    .add(kServingLookups)
                    .add({kPackingBox, kRibbon, kArrow})
                    .done());
  // The seven entries match the scenes of gameSceneNames, so a scene added there needs its entry
  // here.
  return all;
}

}  // namespace cake
