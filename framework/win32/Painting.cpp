// Painting on Windows GDI: device contexts, brushes for dialog backgrounds,
// and whether controls are drawn with visual styles.
#include <shlwapi.h>

#include "framework/core/Backend.h"
#include "framework/core/Dc.h"
#include "framework/core/DialogEx.h"
#include "framework/core/Wnd.h"

int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd), m_pPaint(new PAINTSTRUCT()) {
  m_hDC = ::BeginPaint(m_pWnd->m_hWnd, static_cast<PAINTSTRUCT*>(m_pPaint));
}

CPaintDC::~CPaintDC() {
  auto* paint = static_cast<PAINTSTRUCT*>(m_pPaint);
  ::EndPaint(m_pWnd->m_hWnd, paint);
  delete paint;
}

HBRUSH FxCreateSolidBrush(COLORREF color) { return ::CreateSolidBrush(color); }

void FxDeleteBrush(HBRUSH hBrush) { ::DeleteObject(hBrush); }

BOOL FxFillRect(CDC* pDC, const RECT& rect, HBRUSH hBrush) {
  return pDC != nullptr && ::FillRect(pDC->GetSafeHdc(), &rect, hBrush) != 0;
}

// Visual styles apply when the theme service applies them to this program and
// the common controls in use are version 6 (the manifest asks for them). Both
// are looked up at run time; the theme service may be missing or switched off.
namespace {

template <class Fn>
Fn LookUp(const wchar_t* module, const char* name) {
  HMODULE hModule = GetModuleHandleW(module);
  if (hModule == nullptr) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(hModule, name)));
}

bool ThemesApplyToThisProgram() {
  // uxtheme is not loaded by anything else here; keep it loaded once asked for.
  static HMODULE hUxTheme = LoadLibraryW(L"uxtheme.dll");
  if (hUxTheme == nullptr) return false;
  using IsAppThemedFn = BOOL(WINAPI*)();
  const auto isAppThemed = LookUp<IsAppThemedFn>(L"uxtheme.dll", "IsAppThemed");
  return isAppThemed != nullptr && isAppThemed() != FALSE;
}

bool CommonControlsVersion6() {
  using DllGetVersionFn = HRESULT(CALLBACK*)(DLLVERSIONINFO*);
  const auto getVersion = LookUp<DllGetVersionFn>(L"comctl32.dll", "DllGetVersion");
  if (getVersion == nullptr) return false;
  DLLVERSIONINFO info = {};
  info.cbSize = sizeof(info);
  return SUCCEEDED(getVersion(&info)) && info.dwMajorVersion >= 6;
}

}  // namespace

bool FxVisualStylesActive() { return ThemesApplyToThisProgram() && CommonControlsVersion6(); }
