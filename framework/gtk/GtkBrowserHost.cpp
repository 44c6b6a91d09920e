// The browser control on GTK: a WebKitWebView inside the view's window. Every
// navigation the engine is asked to make, top-level or in a frame, passes the
// view's before-navigation hook with a cancel flag first.
#include <webkit2/webkit2.h>

#include <cstdlib>

#include "framework/core/BrowserHost.h"
#include "framework/core/Wnd.h"
#include "framework/gtk/GtkFileUri.h"
#include "framework/gtk/GtkProbe.h"
#include "framework/gtk/GtkText.h"
#include "framework/gtk/GtkWindowMenu.h"
#include "framework/gtk/GtkWindowRecord.h"

namespace {

class WebKitBrowserHost final : public FxBrowserHost {
 public:
  WebKitBrowserHost(HWND view, FxBrowserEvents& events, const RECT& rect)
      : m_view(view), m_events(events) {
    m_webView = WEBKIT_WEB_VIEW(webkit_web_view_new());
    ConfigureForLocalContent(m_webView);
    g_object_ref_sink(m_webView);
    g_signal_connect(m_webView, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(m_webView, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(m_webView, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(m_webView, "create", G_CALLBACK(OnCreate), this);
    g_signal_connect(m_webView, "context-menu", G_CALLBACK(OnContextMenu), this);
    g_signal_connect(m_webView, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), this);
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
  }

  WebKitBrowserHost(const WebKitBrowserHost&) = delete;
  WebKitBrowserHost& operator=(const WebKitBrowserHost&) = delete;

  void Navigate(LPCTSTR lpszURL, DWORD, LPCTSTR, LPCTSTR, const void*, DWORD) override {
    const std::string uri = fxgtk::ToEngineUri(lpszURL ? lpszURL : L"");
    FxProbeLog("navigate %s", uri.c_str());
    webkit_web_view_load_uri(m_webView, uri.c_str());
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
  // The content is local, static and two-dimensional: the engine is set up
  // for documents rather than for browsing the web.
  static void ConfigureForLocalContent(WebKitWebView* webView) {
    WebKitSettings* settings = webkit_web_view_get_settings(webView);
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_web_context_set_cache_model(webkit_web_view_get_context(webView),
                                       WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  }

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
    const std::wstring url = fxgtk::FromUtf8(webkit_uri_request_get_uri(request));

    // The decision object must outlive a hook that re-enters the engine.
    g_object_ref(decision);
    CByteArray postedData;
    BOOL cancel = FALSE;
    self->m_events.BrowserBeforeNavigate(url.c_str(), 0, L"", postedData, L"", &cancel);
    FxProbeLog("before-navigate cancel=%d %s", cancel ? 1 : 0, fxgtk::ToUtf8(url).c_str());
    if (cancel)
      webkit_policy_decision_ignore(decision);
    else
      webkit_policy_decision_use(decision);
    g_object_unref(decision);
    return TRUE;
  }

  static void OnLoadChanged(WebKitWebView* webView, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<WebKitBrowserHost*>(data);
    const char* uri = webkit_web_view_get_uri(webView);
    if (event == WEBKIT_LOAD_COMMITTED) {
      FxProbeLog("navigate-complete %s", uri ? uri : "");
      self->m_events.BrowserNavigateComplete(fxgtk::FromUtf8(uri).c_str());
    } else if (event == WEBKIT_LOAD_FINISHED) {
      FxProbeLog("load-finished %s", uri ? uri : "");
    }
  }

  // The engine shows its own error page; the failure is only noted.
  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                               gpointer) {
    FxProbeLog("load-failed %s (%s)", uri ? uri : "", error ? error->message : "");
    return FALSE;
  }

  // The engine's own context menu stays; the window's menu is added at its end.
  static gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*,
                                WebKitHitTestResult*, gpointer data) {
    auto* self = static_cast<WebKitBrowserHost*>(data);
    fxgtk::AppendWindowMenu(fxgtk::TopLevelOf(self->m_view), menu);
    return FALSE;
  }

  static GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) {
    FxProbeLog("new-window refused");
    return nullptr;
  }

  static void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                     gpointer) {
    FxProbeLog("web-process-terminated reason=%d", static_cast<int>(reason));
  }

  HWND m_view;
  FxBrowserEvents& m_events;
  WebKitWebView* m_webView = nullptr;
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
