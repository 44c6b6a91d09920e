#include <gtest/gtest.h>

#include "browser/ContentFolder.h"

namespace {

struct SpellingsCase {
  const wchar_t* folder;
  const wchar_t* longForm;
  const wchar_t* shortForm;
  FolderSpellings expected;
};

TEST(FolderSpellings, TheFolderFirstThenEachOtherFormOnce) {
  const SpellingsCase cases[] = {
      // Started through the short name: the long one is added.
      {L"C:\\PROGRA~1\\DECK~1", L"C:\\Program Files\\deck one", L"C:\\PROGRA~1\\DECK~1",
       {L"C:\\PROGRA~1\\DECK~1", L"C:\\Program Files\\deck one"}},
      // Started through the long name: the short one is added.
      {L"C:\\Program Files\\deck one", L"C:\\Program Files\\deck one", L"C:\\PROGRA~1\\DECK~1",
       {L"C:\\Program Files\\deck one", L"C:\\PROGRA~1\\DECK~1"}},
      // A name with no short form of its own (or a volume without short names).
      {L"C:\\Cards", L"C:\\Cards", L"C:\\Cards", {L"C:\\Cards"}},
      // A mixed spelling: all three differ.
      {L"C:\\PROGRA~1\\deck one", L"C:\\Program Files\\deck one", L"C:\\PROGRA~1\\DECK~1",
       {L"C:\\PROGRA~1\\deck one", L"C:\\Program Files\\deck one", L"C:\\PROGRA~1\\DECK~1"}},
      // A form the system could not give is left out.
      {L"C:\\Cards", L"", L"", {L"C:\\Cards"}},
      {L"C:\\PROGRA~1", L"", L"C:\\PROGRA~1", {L"C:\\PROGRA~1"}},
  };
  for (const SpellingsCase& c : cases)
    EXPECT_EQ(DistinctFolderSpellings(c.folder, c.longForm, c.shortForm), c.expected)
        << std::string(c.folder, c.folder + wcslen(c.folder));
}

// Linux names have one spelling: the folder alone, as given.
TEST(FolderSpellings, ALinuxFolderHasOneSpelling) {
  const CString folder(L"/home/学習/a b");
  EXPECT_EQ(ContentFolderSpellings(folder), FolderSpellings{folder.str()});
  const CString deep(std::wstring(L"/srv/") + std::wstring(5000, L'd'));
  EXPECT_EQ(ContentFolderSpellings(deep), FolderSpellings{deep.str()});
}

}  // namespace
