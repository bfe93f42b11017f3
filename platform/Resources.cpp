/*
 * Maps content paths to files under one root and reads an image's pixel size from the head of its
 * PNG or SVG file without decoding the picture. A lookup by resource path first passes
 * safeRelative and then tests that a regular file exists. imageSize joins the steps: it resolves
 * the path, tries the head as PNG and then as SVG, and keeps the answer in sizes_, found or not.
 * The parsers work on views into that head, so no view may outlive it.
 */
#include "platform/Resources.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/FileBytes.h"
#include "platform/FloatParse.h"
#include "platform/Log.h"

namespace cake {
namespace fs = std::filesystem;

namespace {

// The root <svg> element sits at the top of the file; this much is always enough.
constexpr size_t kSvgHeadBytes = 64 * 1024;

bool isFile(const std::string& p) {
  // The error_code overload makes a failed query read as false instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::string readHead(const std::string& file, size_t limit) {
  // When no bytes come back, the empty string fails both size parsers, so the image counts as
  // having no size.
  return readFileBytes(file, limit).value_or(std::string());
}

std::optional<Vec2> pngSize(std::string_view d) {
  // Signature, then the IHDR chunk: length, "IHDR", width and height big-endian.
  static constexpr std::string_view kSig("\x89PNG\r\n\x1a\n", 8);
  // 24 bytes cover the signature (8), chunk length (4), chunk type (4) and the two sides (4 each),
  // so the size test must come first to keep the reads below in bounds.
  if (d.size() < 24 || d.substr(0, 8) != kSig || d.substr(12, 4) != "IHDR") return std::nullopt;
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    // Without the cast, a byte from 0x80 up could sign-extend and spoil the higher bits. The bytes
    // 00 00 01 2C give 256 + 44 = 300.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(d[at + i]);
    return v;
  };
  uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
  return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A positive finite length, plain or in px; anything else (%, em, mm) is not a pixel size.
std::optional<float> parseLength(std::string_view s) {
  s = trim(s);
  if (s.size() >= 2 && s.substr(s.size() - 2) == "px") s = trim(s.substr(0, s.size() - 2));
  float v = 0;
  const char* end = parseFloat(s.data(), s.data() + s.size(), v);
  // The number must use up the whole text, so "50%" is refused rather than read as 50, while "
  // 120px " gives 120.
  if (!end || end != s.data() + s.size() || !std::isfinite(v) || v <= 0) return std::nullopt;
  return v;
}

// viewBox="min-x min-y width height", separated by spaces and/or commas.
std::optional<Vec2> parseViewBox(std::string_view s) {
  std::array<float, 4> n{};
  size_t count = 0;
  const char* p = s.data();
  const char* end = s.data() + s.size();
  while (count < 4) {
    while (p < end && (isSpace(*p) || *p == ',')) ++p;
    if (p == end) break;
    const char* next = parseFloat(p, end, n[count]);
    if (!next) return std::nullopt;
    p = next;
    ++count;
  }
  while (p < end && (isSpace(*p) || *p == ',')) ++p;
  // A fifth number leaves p short of end and is refused. "0 0 200,100" gives 200 by 100; the first
  // two numbers must parse but do not affect the size.
  if (count != 4 || p != end || !std::isfinite(n[2]) || !std::isfinite(n[3]) || n[2] <= 0 ||
      n[3] <= 0)
    return std::nullopt;
  return Vec2{n[2], n[3]};
}

// Skips the prolog (BOM, XML declaration, comments, doctype, whitespace) up to the root tag.
size_t rootTagStart(std::string_view d) {
  size_t i = d.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (i < d.size()) {
    if (isSpace(d[i])) {
      ++i;
    } else if (d.compare(i, 4, "<!--") == 0) {
      // Has to be tested before the "<!" case: a comment may contain '>' and ends only at "-->".
      size_t e = d.find("-->", i + 4);
      if (e == std::string_view::npos) return std::string_view::npos;
      i = e + 3;
    } else if (d.compare(i, 2, "<?") == 0 || d.compare(i, 2, "<!") == 0) {
      size_t e = d.find('>', i + 2);
      if (e == std::string_view::npos) return std::string_view::npos;
      i = e + 1;
    } else {
      return d[i] == '<' ? i : std::string_view::npos;
    }
  }
  return std::string_view::npos;
}

// The views point into the text that was parsed. An absent attribute stays nullopt, which differs
// from one present with an empty value.
struct SvgAttributes {
  std::optional<std::string_view> width, height, viewBox;
};

// Reads the attributes of the root element, which must be <svg ...>.
std::optional<SvgAttributes> rootSvgAttributes(std::string_view d) {
  size_t i = rootTagStart(d);
  if (i == std::string_view::npos || d.compare(i, 4, "<svg") != 0) return std::nullopt;
  i += 4;
  // Keeps a longer tag name that merely begins with "svg" from passing as the root.
  if (i >= d.size() || !(isSpace(d[i]) || d[i] == '>' || d[i] == '/')) return std::nullopt;
  SvgAttributes out;
  while (true) {
    while (i < d.size() && isSpace(d[i])) ++i;
    if (i >= d.size()) return std::nullopt;  // the tag never closes
    if (d[i] == '>' || d[i] == '/') return out;
    size_t nameStart = i;
    while (i < d.size() && !isSpace(d[i]) && d[i] != '=' && d[i] != '>' && d[i] != '/') ++i;
    std::string_view name = d.substr(nameStart, i - nameStart);
    while (i < d.size() && isSpace(d[i])) ++i;
    if (i >= d.size() || d[i] != '=') return std::nullopt;
    ++i;
    while (i < d.size() && isSpace(d[i])) ++i;
    if (i >= d.size() || (d[i] != '"' && d[i] != '\'')) return std::nullopt;
    char quote = d[i++];
    // Searching for the same quote that opened the value lets it contain '>', '/' or the other
    // kind of quote.
    size_t valueEnd = d.find(quote, i);
    if (valueEnd == std::string_view::npos) return std::nullopt;
    std::string_view value = d.substr(i, valueEnd - i);
    i = valueEnd + 1;
    if (name == "width") out.width = value;
    if (name == "height") out.height = value;
    if (name == "viewBox") out.viewBox = value;
  }
}

// Like the front end's renderer: each missing or non-pixel side falls back to the viewBox.
std::optional<Vec2> svgSize(std::string_view d) {
  auto attrs = rootSvgAttributes(d);
  if (!attrs) return std::nullopt;
  // -1 marks a side the attributes leave open.
  float w = attrs->width ? parseLength(*attrs->width).value_or(-1.0f) : -1.0f;
  float h = attrs->height ? parseLength(*attrs->height).value_or(-1.0f) : -1.0f;
  // With width="100%", height="50" and viewBox="0 0 200 100", only the width is open, so the
  // result is 200 by 50.
  if (w < 0 || h < 0) {
    std::optional<Vec2> box = attrs->viewBox ? parseViewBox(*attrs->viewBox) : std::nullopt;
    if (!box) return std::nullopt;
    if (w < 0) w = box->x;
    if (h < 0) h = box->y;
  }
  return Vec2{w, h};
}

std::optional<std::string> existing(const std::string& file) {
  return isFile(file) ? std::optional<std::string>(file) : std::nullopt;
}

}  // namespace

bool Resources::safeRelative(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    size_t end = slash == std::string::npos ? path.size() : slash;
    // Compares whole segments, so "a/../b" is refused but "a..b/c" passes.
    if (path.compare(start, end - start, "..") == 0) return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<std::string> Resources::imageFile(const std::string& resourcePath) const {
  if (!safeRelative(resourcePath)) return std::nullopt;
  std::string base = root_ + "/images/" + resourcePath;
  // The SVG wins when both files exist.
  if (auto svg = existing(base + ".svg")) return svg;
  return existing(base + ".png");
}

std::optional<std::string> Resources::file(const std::string& relative) const {
  if (!safeRelative(relative)) return std::nullopt;
  return existing(root_ + "/" + relative);
}

std::vector<std::string> Resources::soundNames(const std::string& clip) {
  std::vector<std::string> names{clip};
  // The page ships its sounds as Ogg Vorbis under their own names (sounds/Press.ogg).
  auto dot = clip.rfind('.');
  // A slash after the last dot means the dot belongs to a folder, so "a.b/Press" gets no second
  // name. "sounds/Press.wav" yields itself, then "sounds/Press.ogg".
  if (dot != std::string::npos && clip.find('/', dot) == std::string::npos &&
      clip.substr(dot) != ".ogg")
    names.push_back(clip.substr(0, dot) + ".ogg");
  return names;
}

std::optional<std::string> Resources::soundFile(const std::string& clip) const {
  for (const std::string& name : soundNames(clip))
    if (auto f = file(name)) return f;
  return std::nullopt;
}

std::optional<Vec2> Resources::readImageSize(const std::string& file) {
  std::string head = readHead(file, kSvgHeadBytes);
  if (auto png = pngSize(head)) return png;
  return svgSize(head);
}

std::optional<Vec2> Resources::imageSize(const std::string& resourcePath, Log& log) {
  // A remembered miss also returns here, which keeps the error to one per path; a file added later
  // goes unnoticed by this object.
  if (auto it = sizes_.find(resourcePath); it != sizes_.end()) return it->second;
  auto file = imageFile(resourcePath);
  std::optional<Vec2> size = file ? readImageSize(*file) : std::nullopt;
  if (!size) log.error("Missing image: " + resourcePath);
  sizes_.emplace(resourcePath, size);
  return size;
}

}  // namespace cake
