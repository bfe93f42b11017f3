/*
 * Stamps each line with a rising sequence number in a bounded ring, so a reader polling since gets
 * each surviving line once.
 */
#include "platform/Log.h"

#include <cstdio>

namespace cake {

void Log::write(Level level, std::string text) {
  static const char* const kTags[] = {"[info]", "[warning]", "[error]"};
  if (echo_ && (level != Level::Info || verbose_))
    std::fprintf(stderr, "%s %s\n", kTags[static_cast<int>(level)], text.c_str());
  ring_.push_back({level, std::move(text), ++next_});
  if (ring_.size() > kCapacity) ring_.pop_front();
}

std::vector<Log::Line> Log::since(uint64_t& after) const {
  std::vector<Line> out;
  for (const auto& l : ring_)
    if (l.seq > after) out.push_back(l);
  // Lines the ring dropped before this call are skipped for good.
  after = next_;
  return out;
}

}  // namespace cake
