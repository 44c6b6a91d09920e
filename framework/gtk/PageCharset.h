// The encoding a page is read in when it declares none: the logic library's
// guess (browser/PageEncoding.h) from the start of the page's file, the same
// guess the deck checker reports. A page's own declaration wins over it.
#pragma once

#include <webkit2/webkit2.h>

#include <deque>
#include <string>
#include <vector>

namespace fxgtk {

// For a file URI, the engine's label of the encoding guessed from the start
// of the file ("Shift_JIS", "UTF-8"…); empty when the engine's default is
// as good as any (ASCII only, no candidate fits, not a readable regular file).
std::string UndeclaredCharsetFor(const char* uri);

// Gives every document of a view, frames included, the guess for its own
// file. The engine has one default charset for the whole view and reads it
// when a document's first bytes arrive, so the documents take turns: a
// document's response is let through with the default set to its guess only
// once the document let through before it has been read (its file finished
// or failed, or a short wait has passed).
class PageCharsets {
 public:
  explicit PageCharsets(WebKitWebView* view);
  ~PageCharsets();
  PageCharsets(const PageCharsets&) = delete;
  PageCharsets& operator=(const PageCharsets&) = delete;

  // The view's response decision for a document; true when it is taken care
  // of here (now or later), false to leave it to the engine.
  bool DecideResponse(WebKitResponsePolicyDecision* decision);

 private:
  static void OnResourceLoadStarted(WebKitWebView*, WebKitWebResource* resource, WebKitURIRequest*,
                                    gpointer data);
  static void OnResourceFinished(WebKitWebResource* resource, gpointer data);
  static void OnResourceFailed(WebKitWebResource* resource, GError*, gpointer data);
  static gboolean OnReadingTookTooLong(gpointer data);

  void LetThrough(WebKitResponsePolicyDecision* decision);
  void ReadingEnded();
  void StopWatching(WebKitWebResource* resource);

  WebKitWebView* m_view;
  // What pages the program has no better guess for are read in.
  std::string m_engineDefault;
  // The document let through last, until the engine has read it ("": none).
  std::string m_readingUri;
  guint m_readingTimer = 0;
  // Responses waiting for their turn, each holding a reference.
  std::deque<WebKitResponsePolicyDecision*> m_waiting;
  // The view's file loads under way, each holding a reference, so that one
  // finishing can end the reading of its document.
  std::vector<WebKitWebResource*> m_loading;
};

}  // namespace fxgtk
