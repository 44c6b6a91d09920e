// The frame side of an embedded OLE control: the top-level window the control
// is in place in, as the control sees it. A separate object from the site
// because both are IOleWindow and answer GetWindow differently: the site with
// the control's container window, the frame with the top-level window. The
// frame has no menus, tools or status bar to negotiate, and no key commands.
#pragma once

#include <ole2.h>
#include "framework/win32/ComPtr.h"

namespace fxwin32 {

class OleInPlaceFrame final : public IOleInPlaceFrame {
 public:
  explicit OleInPlaceFrame(HWND hFrame);
  OleInPlaceFrame(const OleInPlaceFrame&) = delete;
  OleInPlaceFrame& operator=(const OleInPlaceFrame&) = delete;

  // The window is going: the control may still hold the frame, but finds no window.
  void Detach() { m_hFrame = nullptr; }

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override { return m_refs.Add(); }
  STDMETHODIMP_(ULONG) Release() override { return m_refs.Release(this); }

  // IOleWindow
  STDMETHODIMP GetWindow(HWND* phwnd) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL fEnterMode) override;

  // IOleInPlaceUIWindow
  STDMETHODIMP GetBorder(LPRECT lprectBorder) override;
  STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS pborderwidths) override;
  STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS pborderwidths) override;
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR pszObjName) override;

  // IOleInPlaceFrame
  STDMETHODIMP InsertMenus(HMENU hmenuShared, LPOLEMENUGROUPWIDTHS lpMenuWidths) override;
  STDMETHODIMP SetMenu(HMENU hmenuShared, HOLEMENU holemenu, HWND hwndActiveObject) override;
  STDMETHODIMP RemoveMenus(HMENU hmenuShared) override;
  STDMETHODIMP SetStatusText(LPCOLESTR pszStatusText) override;
  STDMETHODIMP EnableModeless(BOOL fEnable) override;
  STDMETHODIMP TranslateAccelerator(LPMSG lpmsg, WORD wID) override;

 private:
  ~OleInPlaceFrame() = default;  // only the last Release deletes
  friend class ReferenceCount;

  ReferenceCount m_refs;
  HWND m_hFrame;
};

}  // namespace fxwin32
