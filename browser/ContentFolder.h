// The content folder (the process's working directory) and the URLs of the
// pages in it.
#pragma once

#include <string>

#include "browser/NavigationRules.h"
#include "framework/core/String.h"

// The start page and the menu page, the only two pages that are ever loaded.
extern const TCHAR kStartPage[];  // "index.html"
extern const TCHAR kMenuPage[];   // "menu2.html"

// The whole working directory as the system reports it. Never truncated: a
// directory longer than the usual path limit is read in full, so a page URL can
// never point at some other folder.
CString GetContentFolder();

// Every spelling the system has for folder, the folder as given first: on
// Windows also its long and its 8.3 short form where they differ (a program
// started through a short name has a short working directory, and parts of
// the system report the long one). Linux names have one spelling.
FolderSpellings ContentFolderSpellings(const CString& folder);

// The distinct spellings among the folder and its long and short forms, in
// that order; a form the system could not give (empty) is left out.
FolderSpellings DistinctFolderSpellings(const std::wstring& folder, const std::wstring& longForm,
                                        const std::wstring& shortForm);

// "file://<folder>\<page>": the folder exactly as given, one backslash, the page.
CString BuildPageUrl(const CString& folder, LPCTSTR pageName);
