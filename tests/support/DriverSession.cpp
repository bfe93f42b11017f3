/*
 * Starts the game as a child process joined to the test by two pipes, and trades one line of JSON
 * for each request. The constructor builds the arguments and environment and spawns the child. The
 * query helpers go through send and sendLine, which write a line and then read until a full answer
 * has come back. close ends the session by closing the child's input and collecting its exit
 * status; kill and the destructor finish through it too.
 */
#include "tests/support/DriverSession.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace cake::test {

namespace {
// Our environment with the given NAME=value entries put in place of any of the same name.
std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    // The name keeps its equals sign, so an extra TMPDIR=/x replaces TMPDIR=/tmp but leaves
    // TMP=/tmp alone.
    std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const std::string& x : extra) replaced = replaced || x.compare(0, name.size(), name) == 0;
    if (!replaced) out.push_back(entry);
  }
  out.insert(out.end(), extra.begin(), extra.end());
  return out;
}
}  // namespace

DriverSession::DriverSession(const Options& o) {
  prefs_ = o.prefs.empty() ? dir_.file("progress.db") : o.prefs;
  std::vector<std::string> args = {CAKE_BINARY, "--drive", "--seed", std::to_string(o.seed)};
  if (o.prefsFlag) {
    args.push_back("--prefs");
    args.push_back(prefs_);
  } else {
    prefs_.clear();
  }
  if (!o.content.empty()) {
    args.push_back("--content");
    args.push_back(o.content);
  }
  args.insert(args.end(), o.flags.begin(), o.flags.end());
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&fa, fromChild[1], 1);
  // Warnings and errors go to standard error; keep test output quiet unless a test reads them.
  const char* errors = o.errors.empty() ? "/dev/null" : o.errors.c_str();
  posix_spawn_file_actions_addopen(&fa, 2, errors, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The child must not hold the write end of its own input, or it would never see end of file when
  // close shuts ours.
  posix_spawn_file_actions_addclose(&fa, toChild[1]);
  posix_spawn_file_actions_addclose(&fa, fromChild[0]);
  // These pointers reach into the strings of args, so args must not change from here until the
  // spawn.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = environmentWith(o.env);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  if (posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&fa);
  ::close(toChild[0]);
  ::close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
  // Writing to a child that has died then fails with an error, which sendLine reports, instead of
  // a signal ending the test program.
  signal(SIGPIPE, SIG_IGN);
}

DriverSession::~DriverSession() {
  if (pid_ > 0) {
    close();
  }
}

// A second call finds everything already reset and returns -1, as does a child ended by a signal.
int DriverSession::close() {
  if (in_ >= 0) ::close(in_);
  in_ = -1;
  int status = -1;
  if (pid_ > 0) waitpid(pid_, &status, 0);
  pid_ = -1;
  // Closed only after the wait, so the child can still write while it shuts down.
  if (out_ >= 0) ::close(out_);
  out_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void DriverSession::kill() {
  if (pid_ > 0) ::kill(pid_, SIGKILL);
  close();
}

DriverSession::Json DriverSession::sendLine(const std::string& line) {
  std::string l = line + "\n";
  if (in_ < 0 || write(in_, l.data(), l.size()) != ssize_t(l.size()))
    return {{"ok", false}, {"error", "driver gone"}};
  for (;;) {
    auto nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      std::string answer = buffer_.substr(0, nl);
      // Bytes after the newline stay for the next call, since one read may end partway through a
      // later line.
      buffer_.erase(0, nl + 1);
      Json j = Json::parse(answer, nullptr, false);
      if (j.is_discarded()) return {{"ok", false}, {"error", "unparsable answer: " + answer}};
      return j;
    }
    char chunk[65536];
    ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) return {{"ok", false}, {"error", "driver gone"}};
    buffer_.append(chunk, size_t(n));
  }
}

DriverSession::Json DriverSession::send(const Json& request) {
  return sendLine(request.dump());
}

DriverSession::Json DriverSession::find(const std::string& name) {
  Json a = send({{"op", "find"}, {"name", name}});
  return a.value("found", false) ? a["object"] : Json(nullptr);
}

DriverSession::Json DriverSession::get(const std::string& field) {
  Json a = send({{"op", "get"}, {"field", field}});
  return a.value("ok", false) ? a["value"] : Json(nullptr);
}

DriverSession::Json DriverSession::prefs() {
  return send({{"op", "prefs"}})["prefs"];
}

std::string DriverSession::scene() {
  return send({{"op", "scene"}}).value("scene", "");
}

// Looks before each step and once after the last: with maxFrames 2, up to three looks and two
// steps.
bool DriverSession::stepUntilScene(const std::string& s, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (scene() == s) return true;
    step(1);
  }
  return scene() == s;
}

}  // namespace cake::test
