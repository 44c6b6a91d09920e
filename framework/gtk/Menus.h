// A window menu's items as the program appended them.
#pragma once

#include <string>
#include <vector>

#include "framework/core/Platform.h"

struct HMENU__ {
  struct Item {
    bool separator = false;
    UINT command = 0;
    std::wstring text;
  };
  std::vector<Item> items;
};
