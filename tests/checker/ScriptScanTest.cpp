/*
 * Checks the script scanner that finds string literals a script hands to location, directly or
 * through a function whose parameter reaches location, and reports each one with the form of the
 * call or assignment, the decoded value and its line within the script.
 */
#include <gtest/gtest.h>

#include "checker/ScriptScan.h"

namespace {

// lineOffset counts the line breaks before the finding, starting from zero.
struct ScanCase {
  const char* script;
  const char* form;   // nullptr: nothing is found
  const char* value;
  int lineOffset;
};

TEST(FindLocationLiterals, FindsLiteralsHandedToLocation) {
  // The last two cases put a quote inside a regular expression and a division before a quoted
  // quote, so a scanner that misreads a slash would lose track of where strings end.
  const ScanCase cases[] = {
      {"location.href = \"menu.html\";", "location.href =", "menu.html", 0},
      {"window.location = 'contents.html'", "location =", "contents.html", 0},
      {"top.location.replace( \"exit.html\" );", "location.replace()", "exit.html", 0},
      {"document.location.assign(`settings.html`)", "location.assign()", "settings.html", 0},
      {"\n\nif (done) { location.href='a.html' }", "location.href =", "a.html", 2},
      // No semicolon: the line break ends the statement.
      {"location.href = \"a.html\"\nnext()", "location.href =", "a.html", 0},
      // Escapes in the literal are decoded.
      {"location = \"\\u6b21.html\"", "location =", "次.html", 0},
      {"location = \"a\\x2ehtml\"", "location =", "a.html", 0},
      // Comparisons, reads, built URLs and other names are no navigation.
      {"if (location.href == \"menu.html\") {}", nullptr, nullptr, 0},
      {"var u = location.href; u = \"x.html\";", nullptr, nullptr, 0},
      {"location.href = \"page\" + n + \".html\";", nullptr, nullptr, 0},
      {"location.href = `page${n}.html`;", nullptr, nullptr, 0},
      {"mylocation = \"x.html\";", nullptr, nullptr, 0},
      {"location.reload();", nullptr, nullptr, 0},
      // Comments, strings and regular expressions are stepped over whole.
      {"// location.href = \"old.html\";", nullptr, nullptr, 0},
      {"/* location = \"old.html\" */", nullptr, nullptr, 0},
      {"var s = \"location = 'x.html'\";", nullptr, nullptr, 0},
      {"s.replace(/\"/g, '');\nlocation = \"b.html\";", "location =", "b.html", 1},
      {"x = a / b; var q = \"'\"; location = 'c.html';", "location =", "c.html", 0},
  };
  // Scripts that expect a finding must yield exactly one and the others none, so a match inside a
  // string, comment or regular expression fails either way.
  for (const ScanCase& c : cases) {
    const std::vector<ScriptLiteral> found = FindLocationLiterals(c.script);
    if (c.form == nullptr) {
      EXPECT_TRUE(found.empty()) << c.script;
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << c.script;
    EXPECT_EQ(found[0].form, c.form) << c.script;
    EXPECT_EQ(found[0].value, c.value) << c.script;
    EXPECT_EQ(found[0].lineOffset, c.lineOffset) << c.script;
  }
}

TEST(FindLocationLiterals, FollowsFunctionsThatHandTheirParameterToLocation) {
  const char kDefinitions[] =
      "function signal(page) {\n"
      "  try { location.href = page; } catch (e) {}\n"
      "}\n"
      "function show(id) { var page = id; return page; }\n"
      "function go(where, how) { if (how) { location.replace(where); } }\n";
  // show copies its parameter but never gives it to location, so only signal and go count as
  // forwarders.
  EXPECT_EQ(FindLocationForwarders(kDefinitions), (std::set<std::string>{"signal", "go"}));

  // The calls may sit in another script of the same page.
  const char kCalls[] =
      "signal(\"contents.html\");\n"
      "show(\"menu.html\");\n"
      "go('exit.html', true);\n"
      "signal(name);\n";
  // signal(name) passes no literal and show is no forwarder, which leaves two findings, each with
  // the called function as its form.
  const std::vector<ScriptLiteral> found =
      FindLocationLiterals(kCalls, FindLocationForwarders(kDefinitions));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].form, "signal()");
  EXPECT_EQ(found[0].value, "contents.html");
  EXPECT_EQ(found[0].lineOffset, 0);
  EXPECT_EQ(found[1].form, "go()");
  EXPECT_EQ(found[1].value, "exit.html");
  EXPECT_EQ(found[1].lineOffset, 2);
}

}  // namespace
