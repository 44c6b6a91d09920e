#include "framework/gtk/EngineSandbox.h"

#include <fcntl.h>
#include <glib.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/Probe.h"

namespace fxgtk {

namespace {

// The engine's own helpers, at the paths it was built to run them from.
constexpr char kBubblewrap[] = "/usr/bin/bwrap";
constexpr char kBusProxy[] = "/usr/bin/xdg-dbus-proxy";

constexpr char kUnconfinedNotice[] =
    "velmora: ページを表示する機能をサンドボックスの中で起動できないため、"
    "サンドボックスなしで表示します。ページのスクリプトから、このユーザーの"
    "ファイルが読める状態です。\n";

// The engine gives no way to learn that its sandbox failed: it ends the
// program on the spot, before any window shows. So the program first has
// bubblewrap make the namespaces the engine will ask it for and run a
// trivial program inside them. That takes as long as a process start
// (about 4 ms, 2 ms of it processor time), so it runs beside other work and
// is waited for when the engine's context is made. Which work depends on the
// processors (bench/RESULTS.md): beside the engine's context, where the
// window's thread talks to no other process, and on two processors beside
// GTK's start instead, since there the context already shares them with the
// engine's network process.
struct SandboxCheck {
  bool started = false;
  pid_t pid = 0;
  int errorOutput = -1;
  std::optional<std::string> answer;  // empty text: the sandbox can start
};

SandboxCheck g_check;

// Up to this many processors the check starts beside GTK's start.
constexpr int kFewProcessors = 2;

void StartCheck() {
  if (g_check.started) return;
  g_check.started = true;
  FxProbeLog("sandbox check started");
  for (const char* helper : {kBubblewrap, kBusProxy}) {
    if (!g_file_test(helper, G_FILE_TEST_IS_EXECUTABLE)) {
      g_check.answer = std::string(helper) + " がありません";
      return;
    }
  }
  const char* argv[] = {kBubblewrap,     "--unshare-user-try", "--unshare-pid", "--unshare-net", "--unshare-ipc",
                        "--unshare-uts", "--die-with-parent",  "--ro-bind",     "/",             "/",
                        "true",          nullptr};
  // posix_spawn, not GLib's spawn: GLib forks (a copy of the whole
  // program), and with it the web process started about 30 ms later
  // (bench/RESULTS.md).
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    g_check.answer = std::string(kBubblewrap) + ": " + g_strerror(errno);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  const int failed =
      posix_spawn(&g_check.pid, kBubblewrap, &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (failed != 0) {
    close(pipeEnds[0]);
    g_check.answer = std::string(kBubblewrap) + ": " + g_strerror(failed);
    return;
  }
  g_check.errorOutput = pipeEnds[0];
}

// Empty when the sandbox can start; else why not, in bubblewrap's words.
const std::string& CheckAnswer() {
  if (g_check.answer) return *g_check.answer;
  std::string said;
  char buffer[512];
  for (;;) {
    const ssize_t n = read(g_check.errorOutput, buffer, sizeof buffer);
    if (n > 0) {
      said.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(g_check.errorOutput);
  int status = 0;
  while (waitpid(g_check.pid, &status, 0) < 0 && errno == EINTR) {
  }
  while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    g_check.answer = std::string();
  } else {
    g_check.answer = said.empty() ? std::string(kBubblewrap) : said;
  }
  return *g_check.answer;
}

// With this file at the root the engine takes itself to run inside Flatpak:
// it hands its web process to Flatpak's launcher, which runs it unconfined
// where there is none, and its call to add a folder to the sandbox fails on
// a file without the Flatpak instance's details. The program asks for no
// sandbox then.
constexpr char kFlatpakInfo[] = "/.flatpak-info";

bool g_confined = false;

void RunUnconfined(const char* probeReason, const std::string& reason) {
  ReportUnconfined(reason);
  FxProbeLog("sandbox off %s", probeReason);
}

}  // namespace

void ReportUnconfined(const std::string& reason) {
  std::fputs(kUnconfinedNotice, stderr);
  std::fprintf(stderr, "velmora: (%s)\n", reason.c_str());
}

void PrepareWebProcessSandbox() { StartCheck(); }

void PrepareWebProcessSandboxBesideGtkStart() {
  cpu_set_t processors;
  CPU_ZERO(&processors);
  if (sched_getaffinity(0, sizeof processors, &processors) == 0 && CPU_COUNT(&processors) <= kFewProcessors)
    StartCheck();
}

void ConfineWebProcesses(WebKitWebContext* context) {
  StartCheck();
  const gint64 asked = g_get_monotonic_time();
  const std::string& why = CheckAnswer();
  // How long the answer kept the engine from starting, for the benchmark.
  FxProbeLog("sandbox check waited %lld us", static_cast<long long>(g_get_monotonic_time() - asked));
  if (!why.empty()) return RunUnconfined(why.c_str(), why);
  if (g_file_test(kFlatpakInfo, G_FILE_TEST_EXISTS))
    return RunUnconfined("flatpak-info", std::string(kFlatpakInfo) + " があるため、サンドボックスを作れません");
  // The program serves the deck itself (deck/DeckScheme.h): the web process
  // is shown no folder of the learner's, not even the deck's, so a deck at
  // the home folder, "/" or a system folder is confined like any other.
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  g_confined = true;
  FxProbeLog("sandbox on");
}

bool WebProcessesAskedConfined() { return g_confined; }

}  // namespace fxgtk
