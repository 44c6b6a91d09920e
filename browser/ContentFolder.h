// The content folder (the process's working directory) and the URLs of the
// pages in it.
#pragma once

#include "framework/core/String.h"

// The start page and the menu page, the only two pages that are ever loaded.
extern const TCHAR kStartPage[];  // "index.html"
extern const TCHAR kMenuPage[];   // "menu2.html"

// The whole working directory as the system reports it. Never truncated: a
// directory longer than the usual path limit is read in full, so a page URL can
// never point at some other folder.
CString GetContentFolder();

// "file://<folder>\<page>": the folder exactly as given, one backslash, the page.
CString BuildPageUrl(const CString& folder, LPCTSTR pageName);
