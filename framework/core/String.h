// CString: the class library's wide string, a thin value type over std::wstring.
#pragma once

#include <string>

#include "framework/core/Platform.h"

class CString {
 public:
  CString() = default;
  CString(LPCTSTR text) : m_text(text ? text : L"") {}  // NOLINT: implicit like the original
  CString(const std::wstring& text) : m_text(text) {}   // NOLINT
  CString(LPCTSTR text, int length) : m_text(text, static_cast<size_t>(length)) {}

  operator LPCTSTR() const { return m_text.c_str(); }  // NOLINT: implicit by design
  LPCTSTR GetString() const { return m_text.c_str(); }
  const std::wstring& str() const { return m_text; }

  int GetLength() const { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }

  // The index of the first occurrence of sub at or after start, or -1.
  int Find(LPCTSTR sub, int start = 0) const;

  // printf-style formatting with the Windows meaning of the conversions in a
  // wide format: %s is a wide string, %d and %u integers, %% a percent sign.
  // Nothing else is supported; the program needs nothing else.
  void Format(LPCTSTR format, ...);

  // Loads a string from the executable's string table; FALSE (and the string
  // left empty) when there is no such string.
  BOOL LoadString(UINT nID);

  CString& operator+=(const CString& rhs) { m_text += rhs.m_text; return *this; }
  CString& operator+=(LPCTSTR rhs) { m_text += rhs ? rhs : L""; return *this; }
  CString& operator+=(wchar_t ch) { m_text += ch; return *this; }
  friend CString operator+(CString lhs, const CString& rhs) { lhs += rhs; return lhs; }
  friend CString operator+(CString lhs, LPCTSTR rhs) { lhs += rhs; return lhs; }
  friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
  friend bool operator!=(const CString& a, const CString& b) { return a.m_text != b.m_text; }
  friend bool operator==(const CString& a, LPCTSTR b) { return a.m_text == (b ? b : L""); }

 private:
  std::wstring m_text;
};
