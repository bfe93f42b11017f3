/*
 * Owns the game's objects and runs them frame by frame. Objects live in slots reached by handles
 * with a generation, and live ones are also listed by creation order and by name. Destruction has
 * two stages: markDestroying hides a whole tree from get and find, and reallyDestroy later tells
 * the behaviours and frees the slots. A frame runs starts, input, updates, routines, timers,
 * motions, animators and physics, then endOfFrame, which frees what was destroyed and loads a
 * requested scene. stillFor tells the caller how long the picture will stay the same.
 */
#include "platform/World.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/Registry.h"
#include "platform/SceneLoader.h"

namespace cake {

namespace {
// One shared entry for classes missing from the registry, so that info_ of an attached behaviour
// is not null when call or invoke reads it.
const ClassInfo& unregisteredClass() {
  static ClassInfo info = [] {
    ClassInfo i;
    i.name = "?";
    return i;
  }();
  return info;
}
}  // namespace

World::World(const Registry& registry, const WorldDef& def)
    : registry_(registry),
      def_(def),
      random_(def.seed),
      resources_(def.contentDir),
      ads_(std::make_unique<NoAdNetwork>()),
      arrival_(std::make_unique<ContentArrival>()),
      loader_(std::make_unique<SceneLoader>(def.contentDir)) {
  // Clips are named with or without their "sounds/" folder, and may ship in Ogg Vorbis: the
  // clip waits while any of its files is still to come.
  audio_.setArrival([this](const std::string& clip) {
    for (const std::string& form : {clip, "sounds/" + clip})
      for (const std::string& name : Resources::soundNames(form))
        if (!arrival_->fileHere(name)) return false;
    return true;
  });
  log_.setEcho(def.logEcho);
  log_.setVerbose(def.logVerbose);
  // Opened after the log is set up, since it is given the log.
  prefs_ = Prefs::open(def.prefsPath, log_);
}

World::~World() {
  // Behaviours are told of their end; nothing they start now will run.
  for (ObjectHandle h : order_)
    if (Object* o = slot(h))
      for (auto& b : o->behaviours_)
        if (!b->removed_) b->onDestroy();
  // Cleared in the body, while the objects and the world's other members still exist.
  routines_.clear();
  newRoutines_.clear();
  motions_.clear();
}

// ---- objects ----

Object& World::createDetached(const std::string& name, bool isTemplate) {
  uint32_t index;
  // A freed slot is used again under the generation raised by reallyDestroy, so old handles do not
  // reach the new object.
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  ObjectHandle h{index, s.generation};
  s.object = std::make_unique<Object>(*this, h, name);
  s.object->created_ = nextCreated_++;
  s.isTemplate = isTemplate;
  // Templates stay out of order_ and names_, so find, objects and the frame's loops do not meet
  // them.
  if (!isTemplate) {
    order_.push_back(h);
    indexAdd(*s.object);
  }
  return *s.object;
}

Object& World::create(const std::string& name) {
  return createDetached(name, false);
}

// Also returns objects marked for destruction, which the clean-up code needs; get filters them
// out.
Object* World::slot(ObjectHandle h) const {
  if (!h || h.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.index];
  return s.generation == h.generation ? s.object.get() : nullptr;
}

Object* World::get(ObjectHandle h) const {
  Object* o = slot(h);
  return o && !o->destroying_ ? o : nullptr;
}

Object* World::find(const std::string& name) const {
  auto it = names_.find(name);
  if (it == names_.end()) return nullptr;
  for (ObjectHandle h : it->second)
    if (Object* o = get(h)) return o;
  return nullptr;
}

void World::indexAdd(Object& obj) {
  names_[obj.name()].push_back(obj.handle());
}

// Takes the name separately because after a rename the object already carries the new one.
void World::indexRemove(Object& obj, const std::string& name) {
  auto it = names_.find(name);
  if (it == names_.end()) return;
  std::erase(it->second, obj.handle());
  if (it->second.empty()) names_.erase(it);
}

void World::renamed(Object& obj, const std::string& oldName) {
  if (obj.destroying_ || slots_[obj.handle().index].isTemplate) return;
  indexRemove(obj, oldName);
  // Keep creation order within the new name's list, so find stays "first created".
  auto& list = names_[obj.name()];
  // Finds the first object created later: number 5 goes between 3 and 9, or at the end if none is
  // later.
  auto pos = std::find_if(list.begin(), list.end(), [&](ObjectHandle h) {
    Object* other = slot(h);
    return other && other->creationOrder() > obj.creationOrder();
  });
  list.insert(pos, obj.handle());
}

// Marks the whole tree but frees nothing, so code still running in these objects keeps valid
// memory.
void World::markDestroying(Object& obj) {
  if (obj.destroying_) return;
  obj.destroying_ = true;
  if (!slots_[obj.handle().index].isTemplate) indexRemove(obj, obj.name());
  for (ObjectHandle c : obj.children_)
    if (Object* child = slot(c)) markDestroying(*child);
}

void World::destroy(Object& obj) {
  if (obj.destroying_) return;
  markDestroying(obj);
  pendingDestroy_.push_back(obj.handle());
}

// Frees the tree before returning, so the caller must not use obj afterwards. Its handle stays in
// order_ until endOfFrame, which keeps running loops over order_ valid.
void World::destroyNow(Object& obj) {
  if (slot(obj.handle()) != &obj) return;
  markDestroying(obj);
  reallyDestroy(obj);
}

void World::reallyDestroy(Object& obj) {
  ObjectHandle h = obj.handle();
  if (slot(h) != &obj) return;  // already gone
  // Children first, so each behaviour's onDestroy still sees its parents.
  std::vector<ObjectHandle> kids = obj.children_;
  // Walks a copy, because each child takes itself out of obj.children_ as it goes.
  for (ObjectHandle c : kids)
    if (Object* child = slot(c)) reallyDestroy(*child);
  for (size_t i = 0; i < obj.behaviours_.size(); ++i) {
    Behaviour& b = *obj.behaviours_[i];
    if (!b.removed_) {
      // Set before the call, so that onDestroy is not run a second time.
      b.removed_ = true;
      b.onDestroy();
    }
  }
  if (Object* p = slot(obj.parent_)) std::erase(p->children_, h);
  Slot& s = slots_[h.index];
  if (s.object.get() != &obj) return;
  // The new generation makes all handles to the old object fail in slot. On overflow it continues
  // at 1, leaving out 0.
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  // Moved out first, so the slot is already empty and free when the object's destructor runs at
  // the end of the function.
  std::unique_ptr<Object> dead = std::move(s.object);
  freeSlots_.push_back(h.index);
  orderDirty_ = true;
}

void World::keepAlive(Object& obj) {
  obj.keepAlive_ = true;
}

// Copies the tree with its plain parts. Behaviours are left to clone, and keepAlive_ is not
// carried over. The result is live even when src is a template.
Object& World::copyTree(const Object& src, Object* parent) {
  Object& o = create(src.name());
  o.tag_ = src.tag_;
  o.layer_ = src.layer_;
  o.active_ = src.active_;
  o.localPos_ = src.localPos_;
  o.localRot_ = src.localRot_;
  o.localScale_ = src.localScale_;
  o.sprite = src.sprite;
  o.collider = src.collider;
  o.button = src.button;
  o.text = src.text;
  o.camera = src.camera;
  o.canvas = src.canvas;
  o.rect = src.rect;
  o.sound = src.sound;
  o.animator = src.animator;
  o.particles = src.particles;
  if (parent) {
    o.parent_ = parent->handle();
    parent->children_.push_back(o.handle());
  }
  for (ObjectHandle c : src.children_)
    if (Object* child = slot(c)) copyTree(*child, &o);
  return o;
}

Object& World::clone(const Object& source, Vec3 position, float rotation) {
  Object& root = copyTree(source, nullptr);
  root.localPos_ = position;
  root.localRot_ = rotation;
  // Behaviours are copied after the whole tree exists, then woken in tree order.
  std::vector<std::pair<const Object*, Object*>> pairs;
  // Children are pushed last to first, so pairs lists each parent before its children and the
  // children in their own order.
  std::vector<std::pair<const Object*, Object*>> stack{{&source, &root}};
  while (!stack.empty()) {
    auto [s, d] = stack.back();
    stack.pop_back();
    pairs.push_back({s, d});
    for (int i = s->childCount() - 1; i >= 0; --i) stack.push_back({s->child(i), d->child(i)});
  }
  for (auto [s, d] : pairs) {
    for (auto& b : s->behaviours_) {
      // A behaviour whose class offers no copy function is left out of the clone.
      if (b->removed_ || !b->info_ || !b->info_->copy) continue;
      auto copy = b->info_->copy(*b);
      d->behaviours_.push_back(std::move(copy));
      behaviourAttached(*d, *d->behaviours_.back(), false);
      d->behaviours_.back()->enabled_ = b->enabled_;
    }
  }
  for (auto [s, d] : pairs) {
    (void)s;
    if (d->sound && d->sound->playOnAwake) playSound(*d);
    // The size and the object are checked again each turn, since an awake may attach behaviours or
    // mark the object for destruction.
    for (size_t i = 0; i < d->behaviours_.size(); ++i)
      if (get(d->handle())) runAwake(*d->behaviours_[i]);
  }
  return root;
}

std::vector<Object*> World::objects() const {
  std::vector<Object*> out;
  out.reserve(order_.size());
  for (ObjectHandle h : order_)
    if (Object* o = get(h)) out.push_back(o);
  return out;
}

std::vector<Object*> World::roots() const {
  std::vector<Object*> out;
  for (ObjectHandle h : order_)
    if (Object* o = get(h); o && !o->parent()) out.push_back(o);
  return out;
}

Object* World::mainCamera() const {
  // If the first object of this name has no camera, the earliest created object with one is taken,
  // active or not.
  if (Object* c = find("Main Camera"); c && c->camera) return c;
  for (ObjectHandle h : order_)
    if (Object* o = get(h); o && o->camera) return o;
  return nullptr;
}

// ---- behaviours ----

void World::behaviourAttached(Object& obj, Behaviour& b, bool awakeNow) {
  b.object_ = &obj;
  // typeid on the reference gives the behaviour's actual class, not Behaviour.
  const ClassInfo* info = registry_.find(typeid(b));
  if (!info) log_.error(std::string("Behaviour class not registered: ") + typeid(b).name());
  b.info_ = info ? info : &unregisteredClass();
  b.serial_ = nextSerial_++;
  b.started_ = false;
  b.removed_ = false;
  // Queued after object_ and serial_ are set, because the handle is looked up by both. The start
  // itself waits for startPending.
  pendingStart_.push_back(b.handle());
  if (awakeNow) runAwake(b);
}

void World::runAwake(Behaviour& b) {
  if (!b.removed_ && !b.object_->destroying_) b.awake();
}

Behaviour* World::get(BehaviourHandle h) const {
  Object* o = get(h.object);
  if (!o || !h) return nullptr;
  for (auto& b : o->behaviours_)
    if (b->serial_ == h.serial) return b->removed_ ? nullptr : b.get();
  return nullptr;
}

bool World::live(const Behaviour& b) const {
  return !b.removed_ && !b.object_->destroying_;
}

Behaviour* World::firstOfClass(const std::string& className) const {
  for (ObjectHandle h : order_)
    if (Object* o = get(h))
      if (Behaviour* b = o->getByClass(className)) return b;
  return nullptr;
}

bool World::call(Behaviour& b, const std::string& operation, std::optional<int> arg) {
  const OperationInfo* op = b.info_->operation(operation);
  // A dead behaviour or an unknown operation is refused, and so is a missing argument; an
  // operation that takes none is passed 0.
  if (!op || !live(b)) return false;
  if (op->takesInt && !arg) return false;
  op->call(b, arg.value_or(0));
  return true;
}

void World::invoke(Behaviour& b, const std::string& operation, float delay) {
  const OperationInfo* op = b.info_->operation(operation);
  if (!op || op->takesInt) {
    log_.error("Cannot call later: " + b.info_->name + " offers no operation '" + operation +
               "' without arguments");
    return;
  }
  Timer t{b.handle(), operation, delay, bornFrame()};
  (ticking_ ? newTimers_ : timers_).push_back(std::move(t));
}

void World::startRoutine(Behaviour& b, Routine routine) {
  if (routine.done()) return;
  // While a tick is walking the lists, new entries go to a second list, since growing the one
  // being walked would break the loop.
  OwnedRoutine r{b.handle(), std::move(routine), bornFrame()};
  (ticking_ ? newRoutines_ : routines_).push_back(std::move(r));
}

void World::playSound(Object& source) {
  if (!source.sound || source.sound->clip.empty()) return;
  if (source.sound->music)
    audio_.playMusic(source.sound->clip, source.sound->volume);
  else
    audio_.playOneShot(source.sound->clip, source.sound->volume);
}

// ---- scenes ----

void World::loadScene(const std::string& name) {
  // Only noted here and acted on in endOfFrame, so the current frame finishes in the old scene. A
  // later request replaces this one.
  sceneRequest_ = name;
}

void World::loadSceneAsync(const std::string& name) {
  asyncRequest_ = name;
  // endOfFrame counts this down 3, 2, 1, 0, so the load comes at the end of the third frame, or
  // later if files are still to come.
  asyncFrames_ = 3;
}

// keepAlive_ is read on roots alone, so a kept root keeps its whole tree. Templates are searched
// for in slots_, as order_ does not list them.
std::vector<ObjectHandle> World::sceneRoots() const {
  std::vector<ObjectHandle> roots;
  for (ObjectHandle h : order_)
    if (Object* o = slot(h); o && !o->parent() && !o->keepAlive_) roots.push_back(h);
  // The old scene's templates go with it.
  for (auto& s : slots_)
    if (s.object && s.isTemplate && !s.object->parent()) roots.push_back(s.object->handle());
  return roots;
}

void World::unload(const std::vector<ObjectHandle>& roots) {
  std::vector<Object*> doomed;
  for (ObjectHandle h : roots)
    if (Object* o = slot(h)) doomed.push_back(o);
  // Everything is marked before anything is destroyed, so no onDestroy can reach another unloaded
  // object through get or find.
  for (Object* o : doomed) markDestroying(*o);
  for (Object* o : doomed) reallyDestroy(*o);
}

void World::discardUnwoken(Object& obj) {
  // Never woken, so never told of its end either.
  std::vector<Object*> stack{&obj};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    // reallyDestroy skips onDestroy for behaviours already marked as removed.
    for (auto& b : o->behaviours_) b->removed_ = true;
    for (ObjectHandle c : o->children_)
      if (Object* child = slot(c)) stack.push_back(child);
  }
  destroyNow(obj);
}

std::string World::loadSceneNow(const std::string& name) {
  // Cleared before the build, so a scene requested by the new scene's own starts is not lost.
  sceneRequest_.reset();
  asyncRequest_.reset();
  if (!waitingFor_.empty()) arrival_->sceneWaits(std::exchange(waitingFor_, {}), false);
  // The new scene is built whole while the old one still stands; only then does the old one go.
  std::vector<ObjectHandle> old = sceneRoots();
  // The old roots were listed before the build, so unload does not touch the new objects.
  auto err = loader_->build(*this, name, [&] {
    unload(old);
    activeScene_ = name;
  });
  if (err) {
    log_.error("Cannot load scene: " + err->text());
    return err->text();
  }
  // The scene starts before anything draws it or reads it: its first frame shows it started.
  // What the starts set going counts from the next frame on, as if started in it.
  startingScene_ = true;
  startPending();
  startingScene_ = false;
  frameActive_ = true;  // a new scene is a new picture
  return {};
}

// ---- the frame ----

bool World::startPending() {
  // A start may attach new behaviours; they start in this same frame (a few rounds at most).
  bool started = false;
  std::vector<BehaviourHandle> waiting;  // start when first enabled and active
  // Starts left over after eight rounds stay in pendingStart_ for the next frame, so behaviours
  // that keep attaching others cannot hang this one.
  for (int round = 0; round < 8 && !pendingStart_.empty(); ++round) {
    std::vector<BehaviourHandle> batch;
    batch.swap(pendingStart_);
    for (BehaviourHandle h : batch) {
      Behaviour* b = get(h);
      if (!b || b->started_ || slots_[h.object.index].isTemplate) continue;
      if (!b->enabled_ || !b->object_->activeInHierarchy()) {
        // Kept apart from pendingStart_, or the next round would pick it up again at once.
        waiting.push_back(h);
        continue;
      }
      b->started_ = true;
      started = true;
      b->start();
    }
  }
  // Put back in front, so those that have waited longest are tried first.
  pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());
  return started;
}

void World::updateBehaviours() {
  // Objects created during the updates wait for the next frame. order_ only grows until
  // endOfFrame, so the indexes stay valid.
  size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    ObjectHandle h = order_[i];
    Object* o = get(h);
    if (!o || !o->activeInHierarchy()) continue;
    size_t n = o->behaviours_.size();
    for (size_t k = 0; k < n; ++k) {
      // Looked up again each time, because the previous update may have destroyed the object.
      o = get(h);
      if (!o || k >= o->behaviours_.size()) break;
      Behaviour& b = *o->behaviours_[k];
      if (b.started_ && b.enabled_ && !b.removed_) b.update();
    }
  }
}

bool World::tickRoutines() {
  float dt = time_.deltaTime(), real = time_.unscaledDeltaTime();
  bool resumed = false;
  ticking_ = true;
  for (auto& r : routines_) {
    Behaviour* b = get(r.owner);
    if (!b) {
      // The owner is gone: the routine is emptied here and swept out after the loop.
      r.routine = Routine();
      continue;
    }
    if (!b->object().activeInHierarchy() || r.born == time_.frameCount()) continue;
    float step = r.routine.waitsRealTime() ? real : dt;
    // Worked out before the tick changes the wait: 0.01 s left with a step of 0.016 s counts as
    // resumed.
    resumed = resumed || (step > 0 && r.routine.waitLeft() <= step);
    r.routine.tick(dt, real);
  }
  ticking_ = false;
  std::erase_if(routines_, [](const OwnedRoutine& r) { return r.routine.done(); });
  for (auto& r : newRoutines_) routines_.push_back(std::move(r));
  newRoutines_.clear();
  return resumed;
}

bool World::tickTimers() {
  float dt = time_.deltaTime();
  ticking_ = true;
  // Due timers are taken out first and called after the sweep, so an operation cannot change the
  // world in the middle of it.
  std::vector<Timer> due;
  std::erase_if(timers_, [&](Timer& t) {
    if (!get(t.owner)) return true;
    if (t.born == time_.frameCount()) return false;
    // Unlike routines, timers keep counting while their object is inactive.
    t.left -= dt;
    // With 0.5 s left and frames of 0.2 s, the timer goes to 0.3, 0.1 and -0.1 and is due in the
    // third frame. While game time is paused nothing is due, not even a delay of 0.
    if (t.left > 0 || dt <= 0) return false;
    due.push_back(t);
    return true;
  });
  for (auto& t : due)
    if (Behaviour* b = get(t.owner)) call(*b, t.operation);
  ticking_ = false;
  for (auto& t : newTimers_) timers_.push_back(std::move(t));
  newTimers_.clear();
  return !due.empty();
}

void World::tickAnimatorsAndParticles() {
  float dt = time_.deltaTime();
  size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    Object* o = get(order_[i]);
    if (!o || !o->activeInHierarchy()) continue;
    if (o->animator) o->animator->update(*o, dt);
    // Animators are updated even at dt 0, particles only when game time passes.
    if (o->particles && dt > 0) o->particles->simulate(dt, o->position(), random_);
  }
}

void World::endOfFrame() {
  if (removedAny_) {
    removedAny_ = false;
    for (ObjectHandle h : order_)
      if (Object* o = slot(h))
        std::erase_if(o->behaviours_,
                      [](const std::unique_ptr<Behaviour>& b) { return b->removed_; });
  }
  // Repeats until the list is empty, because an onDestroy may destroy further objects.
  while (!pendingDestroy_.empty()) {
    std::vector<ObjectHandle> batch;
    batch.swap(pendingDestroy_);
    for (ObjectHandle h : batch)
      if (Object* o = slot(h)) reallyDestroy(*o);
  }
  if (orderDirty_) {
    std::erase_if(order_, [this](ObjectHandle h) { return slot(h) == nullptr; });
    orderDirty_ = false;
  }
  // A direct request goes before an asynchronous one. While files are missing the request stays
  // set and is tried again at the end of each frame.
  if (sceneRequest_) {
    // Copied, because loadSceneNow resets the request that holds the name.
    std::string name = *sceneRequest_;
    if (sceneFilesHere(name)) loadSceneNow(name);
  } else if (asyncRequest_ && --asyncFrames_ <= 0) {
    std::string name = *asyncRequest_;
    if (sceneFilesHere(name)) loadSceneNow(name);
  }
}

bool World::sceneFilesHere(const std::string& name) {
  bool here = arrival_->sceneHere(name);
  // Nothing to announce when the files are here and no wait was running, or when they are missing
  // and one already is.
  if (here == waitingFor_.empty()) return here;
  // The wait starts or ends: the front end shows it (a page's progress bar).
  if (!waitingFor_.empty()) arrival_->sceneWaits(waitingFor_, false);
  waitingFor_ = here ? std::string() : name;
  if (!here) arrival_->sceneWaits(name, true);
  return here;
}

void World::frame(float dt) {
  bool held = resume_.holds(*this);
  audio_.playArrived();
  // A scene waiting for its files holds the game still behind the front end's progress.
  bool covered = ads_->covering() || held || !waitingFor_.empty();
  // A covered frame is still counted, but neither game time nor real time moves on.
  time_.beginFrame(covered ? 0 : dt);
  bool hadInput = input_.busy();
  if (covered) {
    // A full-screen advert, the background or the wait for a tap: the game behind stands still.
    input_.process(*this);
    resume_.afterInput(*this);
    ads_->tick(*this, dt);
    input_.endFrame();
    frameActive_ = hadInput || sceneChangeDue();
    // Runs in covered frames too, as this is where a wait for scene files can end.
    endOfFrame();
    return;
  }
  bool started = startPending();
  input_.process(*this);
  // Starts and input may read the clock without counting; only reads made by the updates matter.
  time_.clearReads();
  updateBehaviours();
  // An update that reads the clock changes as time passes: the world never stands still then.
  bool timed = time_.wasRead();
  // The ticks read the clock themselves, so timed was taken before them.
  bool resumed = tickRoutines();
  bool fired = tickTimers();
  motions_.update(*this, time_.deltaTime());
  tickAnimatorsAndParticles();
  // Steps after updates and motions have moved the objects, so it works with this frame's
  // positions.
  physics_.step(*this);
  // Adverts get the plain dt, so the time scale does not slow or stop them.
  ads_->tick(*this, dt);
  input_.endFrame();
  // Worked out before endOfFrame, which uses up the requests that sceneChangeDue reads and sets
  // this to true again when it loads a scene.
  frameActive_ = hadInput || started || timed || resumed || fired || sceneChangeDue();
  endOfFrame();
}

bool World::sceneChangeDue() const {
  return sceneRequest_.has_value() || asyncRequest_.has_value() || !pendingDestroy_.empty();
}

// Real seconds until something may change: 0 means the next frame is needed now, infinity that no
// known wait will end.
float World::stillFor() {
  if (frameActive_ || input_.busy() || sceneChangeDue() || !pendingStart_.empty() ||
      audio_.holding())
    return 0;
  float next = ads_->nextEventIn();
  // The game behind stands still, so its timers and motions do not matter and only the next advert
  // event does.
  if (ads_->covering() || app_.backgrounded() || resume_.waiting()) return next;
  if (anythingMoves()) return 0;
  return std::min(next, nextWaitEnds());
}

bool World::anythingMoves() const {
  if (time_.timeScale() <= 0) return false;
  if (motions_.anyRunning()) return true;
  for (ObjectHandle h : order_) {
    Object* o = get(h);
    if (!o || !o->activeInHierarchy()) continue;
    if (o->animator && o->animator->moving()) return true;
    if (o->particles && o->particles->busy()) return true;
  }
  return false;
}

float World::nextWaitEnds() const {
  constexpr float kNever = std::numeric_limits<float>::infinity();
  float scale = time_.timeScale();
  // Game time stands still at scale 0: only real-time waits end then.
  auto inReal = [scale](float gameSeconds) {
    // 3 game seconds at scale 2 pass in 1.5 real seconds. An overdue wait counts as 0.
    return scale > 0 ? std::max(0.0f, gameSeconds) / scale : kNever;
  };
  float next = kNever;
  for (const Timer& t : timers_) next = std::min(next, inReal(t.left));
  for (const OwnedRoutine& r : routines_) {
    // A routine of a hidden object waits without counting.
    const Behaviour* b = get(r.owner);
    if (r.routine.done() || !b || !b->object().activeInHierarchy()) continue;
    float left = r.routine.waitLeft();
    // Real-time waits are taken as they are, so they can end the stillness even while game time is
    // paused.
    next = std::min(next, r.routine.waitsRealTime() ? std::max(0.0f, left) : inReal(left));
  }
  return next;
}

}  // namespace cake
