#include "framework/gtk/WebProcessConfinement.h"

#include <glib.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "framework/core/Probe.h"
#include "framework/gtk/EngineSandbox.h"
#include "framework/gtk/ProcessTree.h"

namespace fxgtk {

namespace {

// The engine names its web process so (the kernel keeps 15 characters).
constexpr char kWebProcessName[] = "WebKitWebProces";

// The first web process below the program (the sandbox puts a few bubblewrap
// processes in between); 0 when there is none.
pid_t FindWebProcess() {
  for (const pid_t process : DescendantsOf(getpid()))
    if (CommandName(process) == kWebProcessName) return process;
  return 0;
}

// "mnt:[4026531832]": the namespace's identity; empty when unreadable.
std::string Namespace(const std::string& process, const char* kind) {
  char target[PATH_MAX];
  const std::string link = "/proc/" + process + "/ns/" + kind;
  const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
  return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

}  // namespace

void ConfirmWebProcessConfined() {
  if (!WebProcessesAskedConfined()) return;
  const gint64 started = g_get_monotonic_time();
  const pid_t found = FindWebProcess();
  if (found == 0) {
    FxProbeLog("sandbox unconfirmed: no web process below the program");
    ReportUnconfined("ページを表示するプロセスがサンドボックスの中に見つかりません");
    return;
  }
  const std::string web = std::to_string(found);
  const std::string mountNamespace = Namespace(web, "mnt");
  const std::string pidNamespace = Namespace(web, "pid");
  const std::string userNamespace = Namespace(web, "user");
  const bool own = !mountNamespace.empty() && !pidNamespace.empty() &&
                   mountNamespace != Namespace("self", "mnt") && pidNamespace != Namespace("self", "pid");
  // A user namespace of its own is made only where the program runs as an
  // ordinary user (root needs none): it is logged, not required.
  // The look's cost, for the benchmark: it runs on the user-interface thread.
  FxProbeLog("sandbox %s web-process=%s %s %s %s program=%s %s %s took %lld us", own ? "confirmed" : "unconfined",
             web.c_str(), mountNamespace.c_str(), pidNamespace.c_str(), userNamespace.c_str(),
             Namespace("self", "mnt").c_str(), Namespace("self", "pid").c_str(), Namespace("self", "user").c_str(),
             static_cast<long long>(g_get_monotonic_time() - started));
  if (!own) ReportUnconfined("ページを表示するプロセスが、プログラムと同じ名前空間で動いています");
}

}  // namespace fxgtk
