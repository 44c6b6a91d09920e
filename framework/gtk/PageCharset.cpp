#include "framework/gtk/PageCharset.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "browser/PageEncoding.h"
#include "framework/core/Probe.h"
#include "browser/FileUri.h"
#include "framework/gtk/FolderAlias.h"

namespace fxgtk {

namespace {

// Read in steps, so that a page with text beyond ASCII near its start costs
// one small read however large the file; each step twice the one before, so
// that a page whose text beyond ASCII starts late is looked through a few
// times, not once per small step.
constexpr size_t kFirstReadStep = 64 * 1024;

// How long a document may take to be read before the next one gets its turn
// anyway: a local page is read in milliseconds, and a document whose load
// the engine dropped without a word must not hold up the others for good.
constexpr guint kLongestReadingMs = 1000;

constexpr char kFileScheme[] = "file:";

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return m_fd; }

 private:
  int m_fd;
};

// The page's first bytes, as many as the guess looks at. The read runs on the
// UI thread when the page's response arrives, so it must never wait: only a
// regular file is opened (opening a device can act on it), without blocking,
// and looked at again once open (a FIFO swapped in meanwhile would otherwise
// hang the window).
std::string ReadSample(const char* uri) {
  const std::string path = FileSystemPathOf(uri);
  struct stat named {};
  if (path.empty() || stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return std::string();
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (file.get() < 0 || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::string();
  std::string sample;
  sample.reserve(std::min(static_cast<size_t>(status.st_size), kEncodingSampleLimit));
  for (size_t step = kFirstReadStep; !IsEncodingSampleComplete(sample); step *= 2) {
    const size_t had = sample.size();
    const size_t want = std::min(step, kEncodingSampleLimit - had);
    sample.resize(had + want);
    const ssize_t got = read(file.get(), &sample[had], want);
    if (got < 0 && errno == EINTR) {
      sample.resize(had);
      continue;
    }
    sample.resize(had + static_cast<size_t>(got > 0 ? got : 0));
    if (got <= 0) break;
  }
  return sample;
}

}  // namespace

std::string UndeclaredCharsetFor(const char* uri) {
  const char* label = EncodingLabel(GuessUndeclaredEncoding(ReadSample(uri)).encoding);
  return label ? label : std::string();
}

PageCharsets::PageCharsets(WebKitWebView* view)
    : m_view(view), m_engineDefault(webkit_settings_get_default_charset(webkit_web_view_get_settings(view))) {
  g_signal_connect(m_view, "resource-load-started", G_CALLBACK(OnResourceLoadStarted), this);
}

PageCharsets::~PageCharsets() {
  g_signal_handlers_disconnect_by_data(m_view, this);
  if (m_readingTimer != 0) g_source_remove(m_readingTimer);
  for (WebKitResponsePolicyDecision* decision : m_waiting) {
    webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
    g_object_unref(decision);
  }
  for (WebKitWebResource* resource : m_loading) {
    g_signal_handlers_disconnect_by_data(resource, this);
    g_object_unref(resource);
  }
}

bool PageCharsets::DecideResponse(WebKitResponsePolicyDecision* decision) {
  const char* uri = webkit_uri_response_get_uri(webkit_response_policy_decision_get_response(decision));
  // Anything else is the engine's to decide, as it would without this door.
  if (uri == nullptr || !g_str_has_prefix(uri, kFileScheme) ||
      !webkit_response_policy_decision_is_mime_type_supported(decision))
    return false;
  g_object_ref(decision);
  if (m_readingUri.empty()) {
    LetThrough(decision);
  } else {
    FxProbeLog("charset-wait %s", uri);
    m_waiting.push_back(decision);
  }
  return true;
}

void PageCharsets::LetThrough(WebKitResponsePolicyDecision* decision) {
  const char* uri = webkit_uri_response_get_uri(webkit_response_policy_decision_get_response(decision));
  m_readingUri = uri;
  const std::string guessed = UndeclaredCharsetFor(FromEngineAlias(uri).c_str());
  const std::string& charset = guessed.empty() ? m_engineDefault : guessed;
  webkit_settings_set_default_charset(webkit_web_view_get_settings(m_view), charset.c_str());
  FxProbeLog("default-charset %s %s", charset.c_str(), uri);
  m_readingTimer = g_timeout_add(kLongestReadingMs, OnReadingTookTooLong, this);
  webkit_policy_decision_use(WEBKIT_POLICY_DECISION(decision));
  g_object_unref(decision);
}

// The document let through last has been read: the next one's turn.
void PageCharsets::ReadingEnded() {
  m_readingUri.clear();
  if (m_readingTimer != 0) g_source_remove(m_readingTimer);
  m_readingTimer = 0;
  if (m_waiting.empty()) return;
  WebKitResponsePolicyDecision* next = m_waiting.front();
  m_waiting.pop_front();
  LetThrough(next);
}

void PageCharsets::OnResourceLoadStarted(WebKitWebView*, WebKitWebResource* resource, WebKitURIRequest* request,
                                         gpointer data) {
  auto* self = static_cast<PageCharsets*>(data);
  const char* uri = webkit_uri_request_get_uri(request);
  if (uri == nullptr || !g_str_has_prefix(uri, kFileScheme)) return;
  self->m_loading.push_back(WEBKIT_WEB_RESOURCE(g_object_ref(resource)));
  g_signal_connect(resource, "finished", G_CALLBACK(OnResourceFinished), self);
  g_signal_connect(resource, "failed", G_CALLBACK(OnResourceFailed), self);
}

void PageCharsets::OnResourceFinished(WebKitWebResource* resource, gpointer data) {
  auto* self = static_cast<PageCharsets*>(data);
  const char* uri = webkit_web_resource_get_uri(resource);
  const bool wasReading = !self->m_readingUri.empty() && uri != nullptr && self->m_readingUri == uri;
  self->StopWatching(resource);
  if (wasReading) self->ReadingEnded();
}

void PageCharsets::OnResourceFailed(WebKitWebResource* resource, GError*, gpointer data) {
  OnResourceFinished(resource, data);
}

gboolean PageCharsets::OnReadingTookTooLong(gpointer data) {
  auto* self = static_cast<PageCharsets*>(data);
  FxProbeLog("charset-wait-ended %s", self->m_readingUri.c_str());
  self->m_readingTimer = 0;
  self->ReadingEnded();
  return G_SOURCE_REMOVE;
}

void PageCharsets::StopWatching(WebKitWebResource* resource) {
  const auto found = std::find(m_loading.begin(), m_loading.end(), resource);
  if (found == m_loading.end()) return;
  m_loading.erase(found);
  g_signal_handlers_disconnect_by_data(resource, this);
  g_object_unref(resource);
}

}  // namespace fxgtk
