/*
 * Checks that RefreshTarget pulls the URL out of a meta refresh content value, or reports that
 * there is no refresh.
 */
#include <gtest/gtest.h>

#include "checker/MetaRefresh.h"

namespace {

TEST(RefreshTarget, ReadsTheUrlPartOfTheContent) {
  const struct {
    const char* content;
    const char* expected;  // nullptr: not a refresh
  } cases[] = {
      {"5; url=next.html", "next.html"},
      {"0;URL='menu2.html'", "menu2.html"},
      {" 3 , Url = \"a b.html\" ", "a b.html"},
      {"1; next.html", "next.html"},
      {"2.5;url=x.html ", "x.html"},
      {"10", ""},  // the page reloads itself
      {"url=x.html", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> target = RefreshTarget(c.content);
    // Content without a leading delay, as in url=x.html or the empty string, gives no target at
    // all, not an empty one.
    if (c.expected == nullptr) {
      EXPECT_FALSE(target.has_value()) << c.content;
    } else {
      ASSERT_TRUE(target.has_value()) << c.content;
      EXPECT_EQ(*target, c.expected) << c.content;
    }
  }
}

}  // namespace
