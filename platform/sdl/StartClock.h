#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace cake::sdl {

/// Milliseconds since the program was started. A launcher that sets CAKE_START_NS to its
/// wall clock in nanoseconds (`date +%s%N`) just before starting us gets the time from there,
/// loading included; otherwise the time counts from the first call.
inline double msSinceStart() {
  using namespace std::chrono;
  static const auto firstCall = steady_clock::now();
  if (const char* s = std::getenv("CAKE_START_NS"); s && *s) {
    long long start = std::atoll(s);
    long long now = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return double(now - start) / 1e6;
  }
  return duration<double, std::milli>(steady_clock::now() - firstCall).count();
}

/// The peak resident memory line of this process ("VmHWM: ... kB"), or empty.
inline std::string peakMemoryLine() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return {};
  char line[256];
  std::string out;
  while (std::fgets(line, sizeof line, f))
    if (std::string(line).rfind("VmHWM:", 0) == 0) {
      out = line;
      break;
    }
  std::fclose(f);
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

/// True when the environment variable is set to "1".
inline bool envFlag(const char* name) {
  const char* v = std::getenv(name);
  return v && std::string(v) == "1";
}

}  // namespace cake::sdl
