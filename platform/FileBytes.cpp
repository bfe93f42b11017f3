#include "platform/FileBytes.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace cake {

namespace {
struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

std::optional<std::string> readFileBytes(const std::string& path, std::size_t limit) {
  // One read of the whole file: a stream copied a character at a time costs the page's start
  // more than parsing the scene does.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  std::unique_ptr<std::FILE, CloseFile> f(std::fopen(path.c_str(), "rb"));
  if (!f) return std::nullopt;
  std::string bytes(std::min(static_cast<std::size_t>(size), limit), '\0');
  if (std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return std::nullopt;
  return bytes;
}

}  // namespace cake
