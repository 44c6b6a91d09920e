// The browser control on GTK: a WebKitWebView inside the view's window. Every
// navigation the engine is asked to make, top-level or in a frame, passes the
// view's before-navigation hook with a cancel flag first.
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "browser/DeckAddress.h"
#include "browser/FileUri.h"
#include "framework/core/Backend.h"
#include "framework/core/BrowserHost.h"
#include "framework/core/Probe.h"
#include "framework/core/Wnd.h"
#include "framework/gtk/ContentEngine.h"
#include "framework/gtk/ContextMenuTrim.h"
#include "framework/gtk/EngineDoors.h"
#include "framework/gtk/Text.h"
#include "framework/gtk/deck/DeckFolder.h"
#include "framework/gtk/WebProcessRecovery.h"
#include "framework/gtk/WindowMenu.h"
#include "framework/gtk/WindowRecord.h"

namespace {

class WebKitBrowserHost final : public FxBrowserHost {
 public:
  WebKitBrowserHost(HWND view, FxBrowserEvents& events, const RECT& rect)
      : m_view(view),
        m_events(events),
        m_recovery(view, events) {
    const fxgtk::ContentEngine engine = fxgtk::TakeContentEngine();
    m_context = engine.context;
    m_webView = engine.view;
    g_signal_connect(m_webView, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(m_webView, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(m_webView, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(m_webView, "create", G_CALLBACK(OnCreate), this);
    g_signal_connect(m_webView, "context-menu", G_CALLBACK(OnContextMenu), this);
    g_signal_connect(m_webView, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), this);
    g_signal_connect(m_webView, "print", G_CALLBACK(OnPrint), this);
    fxgtk::CloseEngineDoors(m_webView);
#if defined(FX_TEST_PROBE)
    g_signal_connect(m_webView, "notify::zoom-level", G_CALLBACK(+[](GObject* view, GParamSpec*, gpointer) {
                       FxProbeLog("zoom-level %.2f", webkit_web_view_get_zoom_level(WEBKIT_WEB_VIEW(view)));
                     }), this);
    g_signal_connect(m_webView, "draw", G_CALLBACK(ProbeLogFirstPaint), this);
#endif
    gtk_layout_put(GTK_LAYOUT(view->client), GTK_WIDGET(m_webView), 0, 0);
    SetBounds(rect);
    gtk_widget_show(GTK_WIDGET(m_webView));
    gtk_widget_grab_focus(GTK_WIDGET(m_webView));
  }

  ~WebKitBrowserHost() override {
    // No event may reach a view that is going away.
    g_signal_handlers_disconnect_by_data(m_webView, this);
    gtk_widget_destroy(GTK_WIDGET(m_webView));
    g_object_unref(m_webView);
    g_object_unref(m_context);
  }

  WebKitBrowserHost(const WebKitBrowserHost&) = delete;
  WebKitBrowserHost& operator=(const WebKitBrowserHost&) = delete;

  void Navigate(LPCTSTR lpszURL, DWORD, LPCTSTR, LPCTSTR, const void*, DWORD) override {
    const std::string uri = ToEngineUri(lpszURL ? lpszURL : L"");
    FxProbeStartupPhase("navigation-asked");
    FxProbeLog("navigate %s", uri.c_str());
    // A page of the deck is served by the program (deck/DeckScheme.h).
    const std::string deckUri = DeckUriFromFileUri(uri, fxgtk::TheDeckFolder().fileUri);
    webkit_web_view_load_uri(m_webView, deckUri.empty() ? uri.c_str() : deckUri.c_str());
  }

  void SetBounds(const RECT& rect) override {
    if (!fxgtk::IsLiveWindow(m_view)) return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    gtk_layout_move(GTK_LAYOUT(m_view->client), GTK_WIDGET(m_webView), rect.left, rect.top);
    gtk_widget_set_size_request(GTK_WIDGET(m_webView), width > 0 ? width : 0, height > 0 ? height : 0);
    FxProbeLog("browser-bounds x=%ld y=%ld w=%d h=%d", static_cast<long>(rect.left),
               static_cast<long>(rect.top), width, height);
  }

  // GTK delivers keys to the engine itself; nothing is translated here.
  BOOL TranslateAccelerator(void*) override { return FALSE; }

 private:
  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer data) {
    auto* self = static_cast<WebKitBrowserHost*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      // Pages open no windows of their own: a second window would be outside
      // every rule the view applies.
      FxProbeLog("new-window refused");
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;

    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const std::string ownUri = ProgramUri(webkit_uri_request_get_uri(request));
    const char* uri = ownUri.c_str();
    const std::wstring url = fxgtk::FromUtf8(uri);

    // The decision object must outlive a hook that re-enters the engine.
    g_object_ref(decision);
    CByteArray postedData;
    BOOL cancel = FALSE;
    self->m_events.BrowserBeforeNavigate(url.c_str(), 0, L"", postedData, L"", &cancel);
    // A page that cannot be shown is explained by the deck's handler, in the
    // frame that asked for it.
    if (cancel)
      webkit_policy_decision_ignore(decision);
    else
      webkit_policy_decision_use(decision);
    g_object_unref(decision);
    return TRUE;
  }

  // The URI the program knows an engine's URI by: a page of the deck by its
  // file: URI, as the program writes page URLs and the rules read them.
  static std::string ProgramUri(const char* engineUri) {
    if (engineUri == nullptr) return std::string();
    const std::string own = FileUriFromDeckUri(engineUri, fxgtk::TheDeckFolder().fileUri);
    return own.empty() ? engineUri : own;
  }

  static void OnLoadChanged(WebKitWebView* webView, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<WebKitBrowserHost*>(data);
    const std::string ownUri = ProgramUri(webkit_web_view_get_uri(webView));
    const char* uri = ownUri.c_str();
    if (event == WEBKIT_LOAD_COMMITTED) {
#if defined(FX_TEST_PROBE)
      self->m_committed = true;
#endif
      FxProbeLog("navigate-complete %s", uri);
      self->m_events.BrowserNavigateComplete(fxgtk::FromUtf8(uri).c_str());
    } else if (event == WEBKIT_LOAD_FINISHED) {
      FxProbeLog("load-finished %s", uri);
#if defined(FX_TEST_PROBE)
      FxProbeStartupPhase("load-finished");
      ProbeLogPageText(webView);
#endif
    }
  }

  // The deck's handler explains a page it cannot show; other failures get
  // the engine's own error page.
  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* engineUri, GError* error, gpointer) {
    FxProbeLog("load-failed %s (%s)", ProgramUri(engineUri).c_str(), error ? error->message : "");
    return FALSE;
  }

  static gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*,
                                WebKitHitTestResult*, gpointer data) {
    auto* self = static_cast<WebKitBrowserHost*>(data);
    const bool anyLeft = fxgtk::TrimToReadingItems(menu);
    const bool windowMenu = fxgtk::AppendWindowMenu(fxgtk::TopLevelOf(self->m_view), menu);
    fxgtk::ProbeLogContextMenu(menu);
    return anyLeft || windowMenu ? FALSE : TRUE;
  }

  // Printing would write a file as readily as a download ("Print to File"),
  // and a page has no business opening a dialog of the engine's.
  static gboolean OnPrint(WebKitWebView*, WebKitPrintOperation*, gpointer) {
    FxProbeLog("print refused");
    return TRUE;
  }

#if defined(FX_TEST_PROBE)
  // The view's first drawing of a page: the first draw once a page has
  // committed (before that the view only clears its area).
  static gboolean ProbeLogFirstPaint(GtkWidget*, cairo_t*, gpointer data) {
    if (static_cast<WebKitBrowserHost*>(data)->m_committed) FxProbeStartupPhase("first-paint");
    return FALSE;
  }

  // What the learner reads, in the encoding the engine read it in.
  static void ProbeLogPageText(WebKitWebView* webView) {
    static const char kScript[] =
        "document.characterSet + ' ' + (document.body ? document.body.innerText : '').replace(/\\s+/g, ' ')";
    webkit_web_view_evaluate_javascript(
        webView, kScript, -1, nullptr, nullptr, nullptr,
        +[](GObject* view, GAsyncResult* result, gpointer) {
          JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
          if (value == nullptr) return;
          gchar* text = jsc_value_to_string(value);
          FxProbeLog("page-text %s", text);
          g_free(text);
          g_object_unref(value);
        },
        nullptr);
  }
#endif

  static GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) {
    FxProbeLog("new-window refused");
    return nullptr;
  }

  static void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                     gpointer data) {
    static_cast<WebKitBrowserHost*>(data)->m_recovery.WebProcessTerminated(reason);
  }

  HWND m_view;
  FxBrowserEvents& m_events;
  fxgtk::WebProcessRecovery m_recovery;
  WebKitWebContext* m_context = nullptr;
  WebKitWebView* m_webView = nullptr;
#if defined(FX_TEST_PROBE)
  bool m_committed = false;
#endif
};

}  // namespace

std::unique_ptr<FxBrowserHost> FxCreateBrowserHost(CWnd* pView, FxBrowserEvents& events,
                                                   const RECT& rect) {
  if (pView == nullptr || !fxgtk::IsLiveWindow(pView->m_hWnd) || pView->m_hWnd->client == nullptr)
    return nullptr;
#if defined(FX_TEST_PROBE)
  // Test builds can be told that the engine is missing.
  if (std::getenv("VELMORA_PROBE_NO_BROWSER") != nullptr) return nullptr;
#endif
  return std::make_unique<WebKitBrowserHost>(pView->m_hWnd, events, rect);
}
