// The container side of an embedded OLE control: the site the control talks
// to while it is in place in a window of ours. Enough for the WebBrowser
// control: it lives in one child window, has no menus, toolbars or status bar
// of the frame to negotiate (OleInPlaceFrame), and keeps its own key
// commands and context menu.
#pragma once

#include <ole2.h>
#include <mshtmhst.h>

#include "framework/win32/ComPtr.h"
#include "framework/win32/OleInPlaceFrame.h"

namespace fxwin32 {

class OleControlSite final : public IOleClientSite,
                               public IOleInPlaceSite,
                               public IDocHostUIHandler {
 public:
  // hContainer is the window the control is placed in; hFrame the top-level
  // window around it.
  OleControlSite(HWND hContainer, HWND hFrame);
  OleControlSite(const OleControlSite&) = delete;
  OleControlSite& operator=(const OleControlSite&) = delete;

  // The windows are going: the control may still hold the site, but finds no window.
  void Detach();

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override { return m_refs.Add(); }
  STDMETHODIMP_(ULONG) Release() override { return m_refs.Release(this); }

  // IOleClientSite
  STDMETHODIMP SaveObject() override;
  STDMETHODIMP GetMoniker(DWORD dwAssign, DWORD dwWhichMoniker, IMoniker** ppmk) override;
  STDMETHODIMP GetContainer(IOleContainer** ppContainer) override;
  STDMETHODIMP ShowObject() override;
  STDMETHODIMP OnShowWindow(BOOL fShow) override;
  STDMETHODIMP RequestNewObjectLayout() override;

  // IOleWindow (of the in-place site: the container window)
  STDMETHODIMP GetWindow(HWND* phwnd) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL fEnterMode) override;

  // IOleInPlaceSite
  STDMETHODIMP CanInPlaceActivate() override;
  STDMETHODIMP OnInPlaceActivate() override;
  STDMETHODIMP OnUIActivate() override;
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                LPRECT lprcPosRect, LPRECT lprcClipRect,
                                LPOLEINPLACEFRAMEINFO lpFrameInfo) override;
  STDMETHODIMP Scroll(SIZE scrollExtant) override;
  STDMETHODIMP OnUIDeactivate(BOOL fUndoable) override;
  STDMETHODIMP OnInPlaceDeactivate() override;
  STDMETHODIMP DiscardUndoState() override;
  STDMETHODIMP DeactivateAndUndo() override;
  STDMETHODIMP OnPosRectChange(LPCRECT lprcPosRect) override;

  // IDocHostUIHandler (EnableModeless and TranslateAccelerator have the same
  // names as the frame's, with other signatures)
  STDMETHODIMP EnableModeless(BOOL fEnable) override;
  STDMETHODIMP ShowContextMenu(DWORD dwID, POINT* ppt, IUnknown* pcmdtReserved,
                               IDispatch* pdispReserved) override;
  STDMETHODIMP GetHostInfo(DOCHOSTUIINFO* pInfo) override;
  STDMETHODIMP ShowUI(DWORD dwID, IOleInPlaceActiveObject* pActiveObject,
                      IOleCommandTarget* pCommandTarget, IOleInPlaceFrame* pFrame,
                      IOleInPlaceUIWindow* pDoc) override;
  STDMETHODIMP HideUI() override;
  STDMETHODIMP UpdateUI() override;
  STDMETHODIMP OnDocWindowActivate(BOOL fActivate) override;
  STDMETHODIMP OnFrameWindowActivate(BOOL fActivate) override;
  STDMETHODIMP ResizeBorder(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow,
                            BOOL fRameWindow) override;
  STDMETHODIMP TranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID) override;
  STDMETHODIMP GetOptionKeyPath(LPOLESTR* pchKey, DWORD dw) override;
  STDMETHODIMP GetDropTarget(IDropTarget* pDropTarget, IDropTarget** ppDropTarget) override;
  STDMETHODIMP GetExternal(IDispatch** ppDispatch) override;
  STDMETHODIMP TranslateUrl(DWORD dwTranslate, LPWSTR pchURLIn, LPWSTR* ppchURLOut) override;
  STDMETHODIMP FilterDataObject(IDataObject* pDO, IDataObject** ppDORet) override;

 private:
  ~OleControlSite() = default;  // only the last Release deletes
  friend class ReferenceCount;

  ReferenceCount m_refs;
  HWND m_hContainer;
  ComPtr<OleInPlaceFrame> m_pFrame;
};

}  // namespace fxwin32
