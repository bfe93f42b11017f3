#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AdNetwork.h"
#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/ContentArrival.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Motion.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/Resources.h"
#include "platform/ResumeHold.h"
#include "platform/StateStore.h"
#include "platform/Time.h"

namespace cake {

class Registry;
class SceneLoader;

/// What a world is made with.
struct WorldDef {
  std::string contentDir;   ///< the content folder (scenes, templates, images, sounds)
  std::string prefsPath;    ///< the progress store file
  uint64_t seed = 1;        ///< the random generator's seed
  bool logEcho = true;      ///< echo error lines to standard error
  bool logVerbose = false;  ///< echo information lines too (--verbose)
};

/// The running game: every object of the loaded scenes, the templates, and the engine's
/// services. Owns everything; game code holds handles. One frame = World::frame(dt).
class World {
 public:
  /// Builds a world over a registry of behaviour classes (which must outlive it).
  World(const Registry& registry, const WorldDef& def);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- objects ----
  /// Creates an empty root object in the current scene.
  Object& create(const std::string& name);
  /// The object of a handle, or null when it is gone (or being destroyed).
  Object* get(ObjectHandle h) const;
  /// The first live object of that name in the loaded scenes (kept-alive ones included,
  /// hidden ones too), in creation order; null when none. O(1) on average.
  Object* find(const std::string& name) const;
  /// Destroys the object and everything under it at the end of the frame. From now on it is
  /// not found by name and its behaviours get no calls.
  void destroy(Object& obj);
  /// Destroys the object and everything under it at once.
  void destroyNow(Object& obj);
  /// Keeps a root object (and what lies under it) alive across scene loads.
  void keepAlive(Object& obj);
  /// Copies a template (or any object) with its children, components and behaviours, as a new
  /// root object at a world position and rotation. Awake runs at once; start before its first
  /// update. Returns the clone.
  Object& clone(const Object& source, Vec3 position, float rotation = 0);
  /// Every live object, in creation order (templates excluded).
  std::vector<Object*> objects() const;
  /// Root objects in creation order.
  std::vector<Object*> roots() const;
  /// The main camera object ("Main Camera" or the first with a camera), or null.
  Object* mainCamera() const;

  // ---- behaviours ----
  /// The behaviour of a handle, or null when it is gone.
  Behaviour* get(BehaviourHandle h) const;
  /// The first live behaviour of the class (by registered name), in creation order, or null.
  Behaviour* firstOfClass(const std::string& className) const;
  /// Calls a registered operation on a behaviour; returns false when it has none such.
  bool call(Behaviour& b, const std::string& operation, std::optional<int> arg = {});
  /// Schedules a registered operation of b after delay seconds of game time; logs an error and
  /// schedules nothing when b's class offers no such operation without arguments.
  void invoke(Behaviour& b, const std::string& operation, float delay);
  /// Starts a routine owned by b.
  void startRoutine(Behaviour& b, Routine routine);

  // ---- scenes ----
  /// Loads the scene at the end of this frame, replacing the current one.
  void loadScene(const std::string& name);
  /// Loads the scene in the background: it is ready a few frames later, then swapped in.
  void loadSceneAsync(const std::string& name);
  /// Loads the scene now (the driver's `load`, start-up) and starts its behaviours, so that
  /// no frame ever shows it unstarted. Returns an error text or empty.
  std::string loadSceneNow(const std::string& name);
  /// Name of the active scene.
  const std::string& activeScene() const { return activeScene_; }
  /// The scene whose load waits for its files to come (the game stands still meanwhile), or
  /// empty.
  const std::string& sceneWaiting() const { return waitingFor_; }

  // ---- the frame ----
  /// Runs one frame that lasted dt real seconds.
  void frame(float dt);
  /// Real seconds, after the frame that just ran, for which the world stays as it is unless
  /// input comes: 0 when the next frame may change something (that frame did something, a
  /// motion, animation or particle runs, a behaviour reads the clock every frame, input or a
  /// scene change waits); else the time to the nearest timer, routine wait or advert event;
  /// infinity when only input can change it. A front end need not redraw or wake before then.
  float stillFor();

  // ---- services ----
  const Registry& registry() const { return registry_; }
  Time& time() { return time_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  Prefs& prefs() { return *prefs_; }
  Motions& motions() { return motions_; }
  Physics& physics() { return physics_; }
  Input& input() { return input_; }
  Audio& audio() { return audio_; }
  Resources& resources() { return resources_; }
  App& app() { return app_; }
  /// The wait for a tap after the background (its overlay is named by the game).
  ResumeHold& resumeHold() { return resume_; }
  AdNetwork& ads() { return *ads_; }
  /// Replaces the ad network (the game installs its simulated one).
  void setAds(std::unique_ptr<AdNetwork> ads) { ads_ = std::move(ads); }
  /// Which content files are here yet: everything, unless a front end whose files come later
  /// (a page's) installs its own answer.
  ContentArrival& arrival() { return *arrival_; }
  /// Replaces the answer to which content files are here yet.
  void setArrival(std::unique_ptr<ContentArrival> arrival) { arrival_ = std::move(arrival); }
  /// Plays an object's sound source (recorded headless).
  void playSound(Object& source);
  /// Tells the world its content loader (made by the world; exposed for checks and tests).
  SceneLoader& loader() { return *loader_; }

  // ---- states ----
  /// The world's value of type T (one per type, value-initialised on first use), which lives as
  /// long as the world: what the game keeps between scenes lives here, not in process-wide
  /// fields, so two worlds never share it.
  template <class T>
  T& state() {
    return states_.get<T>();
  }
  /// Every state the world keeps: to reset one or all of them as a whole, or to read one
  /// without making it.
  StateStore& states() { return states_; }
  const StateStore& states() const { return states_; }

  // Used by Object and the loader; not for game code.
  void renamed(Object& obj, const std::string& oldName);
  void behaviourAttached(Object& obj, Behaviour& b, bool runAwake);
  void runAwake(Behaviour& b);
  void behaviourRemoved() { removedAny_ = true; }
  Object& createDetached(const std::string& name, bool isTemplate);
  Object* slot(ObjectHandle h) const;
  /// Destroys a tree whose behaviours never woke, without telling them (a failed build).
  void discardUnwoken(Object& obj);

 private:
  struct Slot {
    std::unique_ptr<Object> object;
    uint32_t generation = 1;
    bool isTemplate = false;
  };
  struct Timer {
    BehaviourHandle owner;
    std::string operation;
    float left;
    uint64_t born;  // frame it was asked in: it counts from the next frame on
  };
  struct OwnedRoutine {
    BehaviourHandle owner;
    Routine routine;
    uint64_t born;
  };

  bool startPending();
  bool sceneChangeDue() const;
  bool sceneFilesHere(const std::string& name);
  bool anythingMoves() const;
  float nextWaitEnds() const;
  void updateBehaviours();
  bool tickRoutines();
  bool tickTimers();
  void tickAnimatorsAndParticles();
  void endOfFrame();
  void reallyDestroy(Object& obj);
  void markDestroying(Object& obj);
  Object& copyTree(const Object& source, Object* parent);
  std::vector<ObjectHandle> sceneRoots() const;
  void unload(const std::vector<ObjectHandle>& roots);
  void indexAdd(Object& obj);
  void indexRemove(Object& obj, const std::string& name);
  bool live(const Behaviour& b) const;
  // The frame a new wait or routine belongs to: a scene's starts belong to its first frame.
  uint64_t bornFrame() const { return time_.frameCount() + (startingScene_ ? 1 : 0); }

  const Registry& registry_;
  WorldDef def_;
  Time time_;
  Random random_;
  Log log_;
  std::unique_ptr<Prefs> prefs_;
  Motions motions_;
  Physics physics_;
  Input input_;
  Audio audio_;
  Resources resources_;
  App app_;
  ResumeHold resume_;
  std::unique_ptr<AdNetwork> ads_;
  std::unique_ptr<ContentArrival> arrival_;
  std::unique_ptr<SceneLoader> loader_;
  StateStore states_;  // before the objects: behaviours still reach it while they are destroyed

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<ObjectHandle> order_;  // live non-template objects in creation order
  std::unordered_map<std::string, std::vector<ObjectHandle>> names_;
  std::vector<ObjectHandle> pendingDestroy_;
  std::vector<BehaviourHandle> pendingStart_;
  std::vector<OwnedRoutine> routines_;
  std::vector<Timer> timers_;
  uint64_t nextSerial_ = 1;
  uint64_t nextCreated_ = 1;
  std::string activeScene_;
  std::string waitingFor_;
  std::optional<std::string> sceneRequest_;
  std::optional<std::string> asyncRequest_;
  int asyncFrames_ = 0;
  bool orderDirty_ = false;
  bool removedAny_ = false;
  bool ticking_ = false;
  bool startingScene_ = false;
  bool frameActive_ = true;  // the last frame did something that later frames may follow up
  std::vector<OwnedRoutine> newRoutines_;
  std::vector<Timer> newTimers_;
};

template <class T>
T* Ref<T>::get(const World& world) const {
  Object* o = world.get(object);
  return o ? o->get<T>() : nullptr;
}

}  // namespace cake
