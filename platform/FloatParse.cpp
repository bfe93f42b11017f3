#include "platform/FloatParse.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

namespace cake {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Case-blind match of word at p.
bool startsWithWord(const char* p, const char* last, std::string_view word) {
  if (size_t(last - p) < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(p[i])) != word[i]) return false;
  return true;
}

const char* skipDigits(const char* p, const char* last) {
  while (p < last && isDigit(*p)) ++p;
  return p;
}

// The end of the number's text starting at p (after any sign), or p when there is none.
const char* numberEnd(const char* p, const char* last) {
  for (std::string_view word : {"infinity", "inf", "nan"})
    if (startsWithWord(p, last, word)) return p + word.size();
  const char* q = skipDigits(p, last);
  bool digits = q > p;
  if (q < last && *q == '.') {
    const char* f = skipDigits(q + 1, last);
    digits = digits || f > q + 1;
    q = f;
  }
  if (!digits) return p;
  if (q < last && (*q == 'e' || *q == 'E')) {
    const char* e = q + 1;
    if (e < last && (*e == '+' || *e == '-')) ++e;
    const char* d = skipDigits(e, last);
    if (d > e) q = d;  // an exponent without digits is not part of the number
  }
  return q;
}

}  // namespace

const char* parseFloat(const char* first, const char* last, float& value) {
  const char* p = first < last && *first == '-' ? first + 1 : first;
  const char* end = numberEnd(p, last);
  if (end == p) return nullptr;
  // strtof on exactly the text found: it can then read no further (a hex tail, for one).
  std::string text(first, end);
  errno = 0;
  char* stop = nullptr;
  float v = std::strtof(text.c_str(), &stop);
  if (errno == ERANGE || stop != text.c_str() + text.size()) return nullptr;
  value = v;
  return end;
}

}  // namespace cake
