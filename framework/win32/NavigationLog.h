// Test builds only (FX_TEST_PROBE): one line per before-navigation event,
// appended to the file the environment variable VELMORA_NAVIGATION_LOG names,
// so an end-to-end test can see what reached the hook and what it decided.
// Navigations the tests ask for (NavigationRequests.cpp) get a line of their
// own as they start, so that a test can tell which events followed which
// request.
//
// Lines, in UTF-8, fields separated by tabs:
//   allow <url>        a before-navigation event that the hook let proceed
//   cancel <url>       one that the hook cancelled
//   request <n> <url>  the n-th requested navigation is about to start
// URLs are written as the control gave them.
//
// Keys offered to the browser control before dispatch go, one line each, to
// the file VELMORA_KEY_LOG names:
//   key <message> <virtual key> used|passed
// (message and key in decimal), so a test can see that the page's keys reach
// the control ahead of the dialog manager.
#pragma once

#include <string>

void FxNavigationLogAppend(const std::wstring& url, bool cancelled);
void FxNavigationLogRequest(unsigned long number, const std::wstring& url);
void FxKeyLogAppend(unsigned message, unsigned long long virtualKey, bool used);
