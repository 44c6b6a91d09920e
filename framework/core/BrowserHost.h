// The seam between the HTML view and a browser engine. Each back end provides
// one host: the system WebBrowser control on Windows, WebKitGTK elsewhere.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/Platform.h"

class CWnd;

class CByteArray {
 public:
  CByteArray() = default;
  CByteArray(const BYTE* data, size_t size) : m_bytes(data, data + size) {}
  int GetSize() const { return static_cast<int>(m_bytes.size()); }
  const BYTE* GetData() const { return m_bytes.data(); }

 private:
  std::vector<BYTE> m_bytes;
};

// What the engine reports. Both calls come on the user-interface thread and may
// nest: a handler may start another navigation whose event arrives before it returns.
class FxBrowserEvents {
 public:
  virtual void BrowserBeforeNavigate(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                                     CByteArray& baPostedData, LPCTSTR lpszHeaders,
                                     BOOL* pbCancel) = 0;
  virtual void BrowserNavigateComplete(LPCTSTR lpszURL) = 0;
  // The engine's process that showed the content has died and the engine
  // will not restart it on its own: the page is gone. Only engines that run
  // pages in a process of their own report it (WebKitGTK).
  virtual void BrowserContentProcessTerminated() = 0;

 protected:
  ~FxBrowserEvents() = default;
};

class FxBrowserHost {
 public:
  virtual ~FxBrowserHost() = default;

  // Starts a navigation; its outcome is reported only through the events.
  virtual void Navigate(LPCTSTR lpszURL, DWORD dwFlags, LPCTSTR lpszTargetFrameName,
                        LPCTSTR lpszHeaders, const void* lpvPostData, DWORD dwPostDataLen) = 0;
  // Places the control in its parent view's client coordinates.
  virtual void SetBounds(const RECT& rect) = 0;
  // Offers a queued message to the control before it is dispatched (its key
  // commands); TRUE when the control used it up.
  virtual BOOL TranslateAccelerator(void* pPlatformMessage) = 0;
  // The view has been given the keyboard focus: the page takes it, so that
  // its keys (Space, arrows, Tab between its controls) work without a click.
  //
  // Handing the focus on can give it straight back: a control that is still
  // activating, or replacing its document, may move the focus to its frame
  // or an ancestor, the dialog manager returns it to the view, and the view
  // hands it on again. A call made while one is under way therefore returns
  // at once; the outer hand-off finishes the work.
  void Focus() {
    if (m_bHandingFocus) return;
    m_bHandingFocus = true;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{m_bHandingFocus};
    TakeFocus();
  }

 protected:
  // The engine's half of Focus(), never re-entered. An engine whose widget
  // keeps its own focus within the window, as GTK's does, has nothing to do.
  virtual void TakeFocus() {}

 private:
  bool m_bHandingFocus = false;
};
