/*
 * Implements CString's search, formatting and resource loading over its wide string. Format
 * understands only %s, %d, %u and %%, and writes numbers through a small digit routine.
 */
#include "framework/core/String.h"

#include "framework/core/Backend.h"

#include <cstdarg>

namespace {

// Decimal digits of a number, without the C library's formatting machinery
// (which would be most of the program's size on Windows).
void AppendDecimal(std::wstring& out, long long value) {
  // Negating in unsigned arithmetic keeps the most negative value in range: for LLONG_MIN, 0 -
  // 2^63 wraps to 2^63.
  unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  wchar_t digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  // Digits are collected least significant first and written back reversed: 120 gives 0, 2, 1 and
  // prints 120.
  if (value < 0) out += L'-';
  while (count > 0) out += digits[--count];
}

}  // namespace

int CString::Find(LPCTSTR sub, int start) const {
  if (sub == nullptr || start < 0) return -1;
  const size_t at = m_text.find(sub, static_cast<size_t>(start));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

void CString::Format(LPCTSTR format, ...) {
  std::wstring out;
  va_list args;
  va_start(args, format);
  for (const wchar_t* p = format; p && *p; ++p) {
    if (*p != L'%') {
      out += *p;
      continue;
    }
    ++p;
    switch (*p) {
      case L's': {
        const wchar_t* s = va_arg(args, const wchar_t*);
        out += s ? s : L"(null)";
        break;
      }
      case L'd':
        AppendDecimal(out, va_arg(args, int));
        break;
      case L'u':
        AppendDecimal(out, va_arg(args, unsigned int));
        break;
      case L'%':
        out += L'%';
        break;
      case L'\0':
        --p;  // a lone trailing '%' is kept as it is
        out += L'%';
        break;
      // Any other conversion is copied literally and consumes no argument, so %x prints as %x.
      default:
        out += L'%';
        out += *p;
        break;
    }
  }
  va_end(args);
  m_text = std::move(out);
}

BOOL CString::LoadString(UINT nID) {
  std::wstring text;
  // On failure the string is emptied rather than keeping its old text.
  if (!FxLoadResourceString(nID, text)) {
    m_text.clear();
    return FALSE;
  }
  m_text = std::move(text);
  return TRUE;
}
