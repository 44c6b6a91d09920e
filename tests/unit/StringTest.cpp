/*
 * Checks CString::Format's Windows meanings: %s takes a wide string, %d and %u print 32-bit values
 * down to -2147483648, %% prints one percent, and a null %s prints (null).
 */
#include <gtest/gtest.h>

#include "framework/core/String.h"

namespace {

TEST(CStringFormat, FollowsTheWindowsMeaningOfTheConversions) {
  CString s;
  s.Format(L"file://%s\\%s", L"C:\\Cards", L"index.html");
  EXPECT_EQ(s, CString(L"file://C:\\Cards\\index.html"));
  s.Format(L"%d|%d|%u|%d", 0, -69, 4294967295u, 2147483647);
  EXPECT_EQ(s, CString(L"0|-69|4294967295|2147483647"));
  s.Format(L"%d", -2147483647 - 1);
  EXPECT_EQ(s, CString(L"-2147483648"));
  s.Format(L"100%% %s%", static_cast<const wchar_t*>(nullptr));
  EXPECT_EQ(s, CString(L"100% (null)%"));
}

}  // namespace
