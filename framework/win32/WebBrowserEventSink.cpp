#include "framework/win32/WebBrowserEventSink.h"

#include <exdisp.h>
#include <exdispid.h>

#include <string>

namespace fxwin32 {

#ifdef FX_TEST_PROBE
#endif

namespace {

// Event arguments come by value or by reference (VT_BYREF | VT_VARIANT); this
// is the VARIANT that holds the value either way.
const VARIANT* Deref(const VARIANT& v) {
  const VARIANT* p = &v;
  while (p != nullptr && V_VT(p) == (VT_BYREF | VT_VARIANT)) p = V_VARIANTREF(p);
  return p;
}

std::wstring TextOf(const VARIANT& arg) {
  const VARIANT* v = Deref(arg);
  if (v == nullptr) return std::wstring();
  if (V_VT(v) == VT_BSTR)
    return V_BSTR(v) != nullptr ? std::wstring(V_BSTR(v), SysStringLen(V_BSTR(v))) : std::wstring();
  if (V_VT(v) == (VT_BYREF | VT_BSTR) && V_BSTRREF(v) != nullptr && *V_BSTRREF(v) != nullptr)
    return std::wstring(*V_BSTRREF(v), SysStringLen(*V_BSTRREF(v)));
  VARIANT converted;
  VariantInit(&converted);
  std::wstring text;
  if (SUCCEEDED(VariantChangeType(&converted, const_cast<VARIANT*>(v), 0, VT_BSTR)) &&
      V_BSTR(&converted) != nullptr)
    text.assign(V_BSTR(&converted), SysStringLen(V_BSTR(&converted)));
  VariantClear(&converted);
  return text;
}

DWORD NumberOf(const VARIANT& arg) {
  const VARIANT* v = Deref(arg);
  if (v == nullptr) return 0;
  VARIANT converted;
  VariantInit(&converted);
  DWORD value = 0;
  if (SUCCEEDED(VariantChangeType(&converted, const_cast<VARIANT*>(v), 0, VT_UI4)))
    value = V_UI4(&converted);
  VariantClear(&converted);
  return value;
}

// Posted data arrives as a byte array (or nothing at all).
CByteArray BytesOf(const VARIANT& arg) {
  const VARIANT* v = Deref(arg);
  if (v == nullptr) return CByteArray();
  SAFEARRAY* array = nullptr;
  if (V_VT(v) == (VT_ARRAY | VT_UI1)) array = V_ARRAY(v);
  else if (V_VT(v) == (VT_BYREF | VT_ARRAY | VT_UI1) && V_ARRAYREF(v) != nullptr) array = *V_ARRAYREF(v);
  if (array == nullptr || SafeArrayGetDim(array) != 1 || SafeArrayGetElemsize(array) != 1)
    return CByteArray();
  // The size comes from the array's own element count: upper - lower + 1 of
  // its bounds can overflow a LONG for an array that spans its whole range.
  const ULONG count = array->rgsabound[0].cElements;
  if (count == 0) return CByteArray();
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) return CByteArray();
  CByteArray bytes(static_cast<const BYTE*>(data), static_cast<size_t>(count));
  SafeArrayUnaccessData(array);
  return bytes;
}

}  // namespace

WebBrowserEventSink::WebBrowserEventSink(FxBrowserEvents& events) : m_pEvents(&events) {}

STDMETHODIMP WebBrowserEventSink::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
      IsEqualIID(riid, DIID_DWebBrowserEvents2)) {
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

// The events are dispatched by id; the sink has no type information.
STDMETHODIMP WebBrowserEventSink::GetTypeInfoCount(UINT* pctinfo) {
  if (pctinfo == nullptr) return E_POINTER;
  *pctinfo = 0;
  return S_OK;
}

STDMETHODIMP WebBrowserEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
  if (ppTInfo != nullptr) *ppTInfo = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP WebBrowserEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}

STDMETHODIMP WebBrowserEventSink::Invoke(DISPID dispIdMember, REFIID, LCID, WORD,
                                           DISPPARAMS* pDispParams, VARIANT*, EXCEPINFO*,
                                           UINT*) {
  if (pDispParams == nullptr || m_pEvents == nullptr) return S_OK;
  // A handler may end the view, and with it the host's reference to the sink.
  AddRef();
  switch (dispIdMember) {
    case DISPID_BEFORENAVIGATE2:
      BeforeNavigate2(*pDispParams);
      break;
    case DISPID_NAVIGATECOMPLETE2:
      NavigateComplete2(*pDispParams);
      break;
    default:
      break;
  }
  Release();
  return S_OK;
}

// BeforeNavigate2(pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel):
// the arguments arrive last first.
void WebBrowserEventSink::BeforeNavigate2(DISPPARAMS& params) {
  if (params.cArgs != 7 || params.rgvarg == nullptr) return;
  VARIANT* args = params.rgvarg;
  VARIANT& cancelArg = args[0];
  if (V_VT(&cancelArg) != (VT_BYREF | VT_BOOL) || V_BOOLREF(&cancelArg) == nullptr) return;

  const std::wstring url = TextOf(args[5]);
  const DWORD flags = NumberOf(args[4]);
  const std::wstring targetFrame = TextOf(args[3]);
  CByteArray postedData = BytesOf(args[2]);
  const std::wstring headers = TextOf(args[1]);

  BOOL cancel = FALSE;
  m_pEvents->BrowserBeforeNavigate(url.c_str(), flags, targetFrame.c_str(), postedData,
                                   headers.c_str(), &cancel);
  *V_BOOLREF(&cancelArg) = cancel ? VARIANT_TRUE : VARIANT_FALSE;
}

// NavigateComplete2(pDisp, URL).
void WebBrowserEventSink::NavigateComplete2(DISPPARAMS& params) {
  if (params.cArgs != 2 || params.rgvarg == nullptr) return;
  const std::wstring url = TextOf(params.rgvarg[0]);
  m_pEvents->BrowserNavigateComplete(url.c_str());
}

}  // namespace fxwin32
