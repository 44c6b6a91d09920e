// Reading compiled resources (the .res format the resource compiler writes):
// the entries of a resource file, dialog templates, string tables and icons.
// Pure data parsing, the same on every platform; the GTK back end uses it to
// read the executable's resources, and the tests use it to check them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fx {

// A resource type or name: a number, or a string.
struct ResourceKey {
  bool isNumber = true;
  std::uint16_t number = 0;
  std::u16string name;
};

struct ResourceEntry {
  ResourceKey type;
  ResourceKey name;
  std::uint16_t language = 0;
  std::vector<std::uint8_t> data;
};

// All entries of a .res file; nullopt when the data is not a well-formed .res file.
std::optional<std::vector<ResourceEntry>> ParseResFile(const std::uint8_t* data, std::size_t size);

// The first entry with this numeric type and id, preferring the given
// language, or null.
const ResourceEntry* FindResourceEntry(const std::vector<ResourceEntry>& entries, std::uint16_t type,
                                  std::uint16_t id, std::uint16_t preferredLanguage = 0x0411);

// A text, class name or window-class field of a dialog template: absent, an
// ordinal (0xFFFF followed by a number), or a string.
struct SzOrOrdinal {
  enum class Kind { None, Ordinal, String } kind = Kind::None;
  std::uint16_t ordinal = 0;
  std::u16string text;
};

struct DialogItem {
  std::uint32_t helpId = 0;
  std::uint32_t exStyle = 0;
  std::uint32_t style = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::int32_t id = 0;          // -1 for IDC_STATIC
  SzOrOrdinal windowClass;      // predefined classes are ordinals: 0x80 button, 0x82 static, ...
  SzOrOrdinal title;            // text, or an ordinal naming a resource (an icon)
  std::vector<std::uint8_t> creationData;
};

struct DialogTemplate {
  bool extended = false;
  std::uint32_t helpId = 0;
  std::uint32_t exStyle = 0;
  std::uint32_t style = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  SzOrOrdinal menu;
  SzOrOrdinal windowClass;
  std::u16string title;
  // Present when the style has DS_SETFONT (0x40).
  std::uint16_t pointSize = 0;
  std::uint16_t weight = 0;
  bool italic = false;
  std::uint8_t charset = 0;
  std::u16string typeface;
  std::vector<DialogItem> items;
};

// Parses a DLGTEMPLATE or DLGTEMPLATEEX (with its items, DWORD-aligned); nullopt
// when the data is truncated or malformed.
std::optional<DialogTemplate> ParseDialogTemplate(const std::uint8_t* data, std::size_t size);

// The string with the given id from the string-table blocks among entries
// (block number id / 16 + 1, slot id % 16); nullopt when absent or empty.
std::optional<std::u16string> FindString(const std::vector<ResourceEntry>& entries,
                                         std::uint16_t id);

// An icon image decoded to straight (not premultiplied) 8-bit RGBA, rows top
// to bottom.
struct IconImage {
  int width = 0;
  int height = 0;
  int bitCount = 0;  // bits per pixel as stored
  std::vector<std::uint8_t> rgba;
};

// The largest image of the icon group with this id: the group's directory
// (RT_GROUP_ICON) names RT_ICON entries, each a BITMAPINFOHEADER image (32-bit
// with alpha, or fewer bits with the AND mask) or a PNG. PNG images are not
// decoded: nullopt then, as for a missing or malformed icon.
std::optional<IconImage> FindIcon(const std::vector<ResourceEntry>& entries, std::uint16_t groupId);

// UTF-16 to the platform's wide string (UTF-32 where wchar_t is 32 bits).
std::wstring ToWide(const std::u16string& text);

}  // namespace fx
