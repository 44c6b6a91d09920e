// Receives the WebBrowser control's DWebBrowserEvents2 and passes the two the
// HTML view needs on: before-navigation, with its cancel flag, and
// navigate-complete. Every other event is ignored.
#pragma once

#include <ole2.h>

#include "framework/core/BrowserHost.h"
#include "framework/win32/ComPtr.h"

namespace fxwin32 {

class WebBrowserEventSink final : public IDispatch {
 public:
  explicit WebBrowserEventSink(FxBrowserEvents& events);
  WebBrowserEventSink(const WebBrowserEventSink&) = delete;
  WebBrowserEventSink& operator=(const WebBrowserEventSink&) = delete;

  // From now on events go nowhere: the control may hold the sink a little
  // longer than the view lives.
  void Disconnect() { m_pEvents = nullptr; }

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override { return m_refs.Add(); }
  STDMETHODIMP_(ULONG) Release() override { return m_refs.Release(this); }

  // IDispatch
  STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
  STDMETHODIMP GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                             DISPID* rgDispId) override;
  STDMETHODIMP Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                      DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                      UINT* puArgErr) override;

 private:
  ~WebBrowserEventSink() = default;  // only the last Release deletes
  friend class ReferenceCount;

  void BeforeNavigate2(DISPPARAMS& params);
  void NavigateComplete2(DISPPARAMS& params);

  ReferenceCount m_refs;
  FxBrowserEvents* m_pEvents;
};

}  // namespace fxwin32
