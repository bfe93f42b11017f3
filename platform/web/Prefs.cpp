// The progress store in a page: the values platform/web/store.js read from IndexedDB before the
// game started, kept here in memory; every write goes to the page's store, which saves it at
// once (one IndexedDB transaction a save) while this tab holds the game.
#include "platform/Prefs.h"

#include <emscripten.h>

#include <climits>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace cake {

namespace {

// clang-format off: the bodies are JavaScript.
// What the page's store read, as JSON {kept, values, note}: its length with the final zero.
EM_JS(int, cake_store_loaded_size, (), {
  var s = Module.cakeshopStoreLoaded ? Module.cakeshopStoreLoaded() : '{}';
  return lengthBytesUTF8(s) + 1;
});
EM_JS(void, cake_store_loaded, (char* out, int size), {
  var s = Module.cakeshopStoreLoaded ? Module.cakeshopStoreLoaded() : '{}';
  stringToUTF8(s, out, size);
});
EM_JS(void, cake_store_set, (const char* key, int value), {
  if (Module.cakeshopStoreSet) Module.cakeshopStoreSet(UTF8ToString(key), value);
});
EM_JS(int, cake_store_kept, (),
      { return Module.cakeshopStoreKept && Module.cakeshopStoreKept() ? 1 : 0; });
// clang-format on

int clampToInt(double v) {
  if (v >= INT_MAX) return INT_MAX;
  if (v <= INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

struct Prefs::Impl {
  std::map<std::string, int> values;
};

std::unique_ptr<Prefs> Prefs::open(const std::string&, Log& log) {
  auto impl = std::make_unique<Impl>();
  std::string text(static_cast<size_t>(cake_store_loaded_size()), '\0');
  cake_store_loaded(text.data(), static_cast<int>(text.size()));
  text.resize(text.find('\0'));
  nlohmann::json loaded = nlohmann::json::parse(text, nullptr, false);
  if (loaded.is_object() && loaded.contains("values") && loaded["values"].is_object()) {
    for (auto it = loaded["values"].begin(); it != loaded["values"].end(); ++it)
      if (it.value().is_number()) impl->values[it.key()] = clampToInt(it.value().get<double>());
  }
  if (loaded.is_object() && loaded.contains("note") && loaded["note"].is_string() &&
      !loaded["note"].get<std::string>().empty())
    log.error("Progress store: " + loaded["note"].get<std::string>());
  return std::unique_ptr<Prefs>(new Prefs(std::move(impl), "indexeddb:cakeshop-progress"));
}

Prefs::Prefs(std::unique_ptr<Impl> impl, std::string path)
    : impl_(std::move(impl)), path_(std::move(path)) {}

Prefs::~Prefs() = default;

int Prefs::getInt(const std::string& key, int def) const {
  auto it = impl_->values.find(key);
  return it == impl_->values.end() ? def : it->second;
}

bool Prefs::hasKey(const std::string& key) const {
  return impl_->values.count(key) != 0;
}

void Prefs::setInt(const std::string& key, int value) {
  impl_->values[key] = value;
  cake_store_set(key.c_str(), value);
}

bool Prefs::kept() const {
  return cake_store_kept() != 0;
}

std::vector<std::pair<std::string, int>> Prefs::all() const {
  return {impl_->values.begin(), impl_->values.end()};
}

}  // namespace cake
