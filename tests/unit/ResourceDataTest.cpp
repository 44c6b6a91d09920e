// The resource reader: small hand-built files for the format's corners and for
// malformed input, and the program's own compiled resource script read back,
// so that a template, string or icon the program relies on cannot drift.

#include "framework/core/resources/ResourceData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/core/Platform.h"
#include "framework/core/Utf8.h"
#include "res/resource.h"

namespace {

using fx::DialogTemplate;
using fx::ResourceEntry;
using fx::SzOrOrdinal;
using Buffer = std::vector<std::uint8_t>;

// Standard Windows resource type numbers for icon, dialog, string table and icon group, and the
// Japanese and US English language ids, used as keys when building and looking up entries.
constexpr std::uint16_t kTypeIcon = 3;
constexpr std::uint16_t kTypeDialog = 5;
constexpr std::uint16_t kTypeString = 6;
constexpr std::uint16_t kTypeGroupIcon = 14;
constexpr std::uint16_t kLanguageJapanese = 0x0411;
constexpr std::uint16_t kLanguageEnglishUs = 0x0409;
// Predefined window class atoms that a dialog template stores as an ordinal in place of a class
// name; Describe() shows them as "ordinal 128" for buttons and "ordinal 130" for statics.
constexpr std::uint16_t kClassButton = 0x80;
constexpr std::uint16_t kClassStatic = 0x82;

// Little-endian bytes, written field by field the way the resource compiler lays them out.
class Bytes {
 public:
  // Appends one byte; every writer returns the builder, so fields chain in file order.
  Bytes& U8(std::uint8_t value) {
    m_data.push_back(value);
    return *this;
  }
  // Low byte first, so 0x1030 is written as 30 10.
  Bytes& U16(std::uint16_t value) { return U8(value & 0xFF).U8(value >> 8); }
  // Two halves, low half first, so 0x12345 becomes 45 23 01 00.
  Bytes& U32(std::uint32_t value) { return U16(value & 0xFFFF).U16(value >> 16); }
  // Each UTF-16 unit, then a zero unit as terminator, so u"T" takes four bytes and u"DECK" ten.
  Bytes& Str(const std::u16string& text) {
    for (char16_t unit : text) U16(unit);
    return U16(0);
  }
  // The 0xFFFF marker followed by the number, the form both .res keys and template fields use for
  // an ordinal in place of a string; always four bytes.
  Bytes& Ord(std::uint16_t value) { return U16(0xFFFF).U16(value); }
  // Copies the bytes as they are, with no padding before or after.
  Bytes& Raw(const Buffer& bytes) {
    m_data.insert(m_data.end(), bytes.begin(), bytes.end());
    return *this;
  }
  // Pads with zeros to a multiple of four counted from this builder's first byte, so it matches
  // the file's DWORD boundaries only where the builder starts on one, as each .res entry and each
  // template here does.
  Bytes& Align4() {
    while (m_data.size() % 4 != 0) U8(0);
    return *this;
  }
  const Buffer& data() const { return m_data; }

 private:
  Buffer m_data;
};

// Works on a copy and writes the value little-endian at offset; at() throws on an offset past the
// end, so a wrong fixture offset fails the test instead of writing elsewhere.
Buffer PatchU32(Buffer bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

// Callers keep length within bytes.size(); a length of zero gives an empty buffer.
Buffer Prefix(const Buffer& bytes, std::size_t length) {
  return Buffer(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

// Pointer-and-size wrappers, so the cases can pass a whole Buffer.
std::optional<std::vector<ResourceEntry>> ParseRes(const Buffer& bytes) {
  return fx::ParseResFile(bytes.data(), bytes.size());
}

std::optional<DialogTemplate> ParseDialog(const Buffer& bytes) {
  return fx::ParseDialogTemplate(bytes.data(), bytes.size());
}

// Goes through the platform wide string, widening each unit to char32_t for AppendUtf8, so
// expectations can be written as plain UTF-8 literals.
std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char32_t c : fx::ToWide(text)) fx::AppendUtf8(out, c);
  return out;
}

// A template field as a readable value, so that kind, number and text are compared in one go.
std::string Describe(const SzOrOrdinal& field) {
  // A string field reads as its text in quotes, an ordinal as "ordinal " and its number, and an
  // absent field as "(none)".
  switch (field.kind) {
    case SzOrOrdinal::Kind::None:
      return "(none)";
    case SzOrOrdinal::Kind::Ordinal:
      return "ordinal " + std::to_string(field.ordinal);
    case SzOrOrdinal::Kind::String:
      return "\"" + Utf8(field.text) + "\"";
  }
  // Reached only when kind holds none of the three enumerators.
  return "?";
}

// ---------------------------------------------------------------------------
// .res files

// One entry of a .res file; the keys are Bytes().Ord(n) or Bytes().Str(u"NAME").
Buffer ResEntry(const Bytes& type, const Bytes& name, std::uint16_t language, const Buffer& body) {
  // Byte size of the two keys as already encoded: four for an ordinal, two per unit plus two for a
  // name, so Ord(6) and Str(u"DECK") give 14.
  const std::size_t keysSize = type.data().size() + name.data().size();
  // Both size fields (8 bytes) and the keys, rounded up to four, then the 16-byte fixed tail; for
  // the example above (8 + 14 + 3) / 4 * 4 = 24, plus 16 gives 40.
  const std::size_t headerSize = (8 + keysSize + 3) / 4 * 4 + 16;
  // The data size counts the body alone, while the header size counts everything before it,
  // including the padding after the keys; the final Align4 pads the body so the next entry starts
  // on a DWORD.
  return Bytes()
      .U32(static_cast<std::uint32_t>(body.size()))
      .U32(static_cast<std::uint32_t>(headerSize))
      .Raw(type.data())
      .Raw(name.data())
      .Align4()
      .U32(0)       // data version
      .U16(0x1030)  // memory flags
      .U16(language)
      .U32(0)  // version
      .U32(0)  // characteristics
      .Raw(body)
      .Align4()
      .data();
}

// Ordinal 0 type and name, language 0 and no data: 8 bytes of sizes, 8 of keys and 16 of tail, 32
// bytes in all, which is why kSecondEntryOffset is 32.
Buffer NullEntry() { return ResEntry(Bytes().Ord(0), Bytes().Ord(0), 0, {}); }

// The empty leading entry, then an entry with a numbered type and a named name
// whose header and data both need padding, then one the other way round.
constexpr std::size_t kSecondEntryOffset = 32;
// Sizes: 32 for the empty entry; 40 of header plus 3 bytes of data padded to 4 for the second; 44
// of header (keys of 18 bytes, 26 padded to 28) plus 4 for the third; 124 bytes in all.
Buffer SmallResFile() {
  return Bytes()
      .Raw(NullEntry())
      .Raw(ResEntry(Bytes().Ord(kTypeString), Bytes().Str(u"DECK"), kLanguageEnglishUs, {1, 2, 3}))
      .Raw(ResEntry(Bytes().Str(u"CUSTOM"), Bytes().Ord(7), kLanguageJapanese, {9, 8, 7, 6}))
      .data();
}

// Field by field, so a failure names the field that differs rather than just the entry.
void ExpectSameEntry(const ResourceEntry& actual, const ResourceEntry& expected) {
  EXPECT_EQ(actual.type.isNumber, expected.type.isNumber);
  EXPECT_EQ(actual.type.number, expected.type.number);
  EXPECT_EQ(actual.type.name, expected.type.name);
  EXPECT_EQ(actual.name.isNumber, expected.name.isNumber);
  EXPECT_EQ(actual.name.number, expected.name.number);
  EXPECT_EQ(actual.name.name, expected.name.name);
  EXPECT_EQ(actual.language, expected.language);
  EXPECT_EQ(actual.data, expected.data);
}

TEST(ResFile, ReadsNumberedAndNamedKeysAcrossPadding) {
  const auto entries = ParseRes(SmallResFile());
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 2u);  // the leading empty entry is not one

  const ResourceEntry& first = (*entries)[0];
  EXPECT_TRUE(first.type.isNumber);
  EXPECT_EQ(first.type.number, kTypeString);
  EXPECT_FALSE(first.name.isNumber);
  EXPECT_EQ(first.name.name, u"DECK");
  EXPECT_EQ(first.language, kLanguageEnglishUs);
  EXPECT_EQ(first.data, (Buffer{1, 2, 3}));

  const ResourceEntry& second = (*entries)[1];
  EXPECT_FALSE(second.type.isNumber);
  EXPECT_EQ(second.type.name, u"CUSTOM");
  EXPECT_TRUE(second.name.isNumber);
  EXPECT_EQ(second.name.number, 7);
  EXPECT_EQ(second.language, kLanguageJapanese);
  EXPECT_EQ(second.data, (Buffer{9, 8, 7, 6}));
}

TEST(ResFile, RejectsMalformedFiles) {
  const Buffer good = SmallResFile();
  // Offsets count from the second entry's start, where its data size is the first U32 and its
  // header size the second; 20 bytes leaves half of its 40-byte header, and a header size of 20
  // cannot hold the sizes, the keys and the 16-byte tail. The last case declares a 24-byte header
  // that ends right after twelve 'A' bytes with no zero unit, while the zero tail after it would
  // end the name if the reader looked past the header.
  const struct {
    const char* what;
    Buffer bytes;
  } cases[] = {
      {"empty input", {}},
      {"no leading empty entry", Buffer(good.begin() + kSecondEntryOffset, good.end())},
      {"header cut short", Prefix(good, kSecondEntryOffset + 20)},
      {"data size past the end", PatchU32(good, kSecondEntryOffset, 0x1000)},
      {"header size past the end", PatchU32(good, kSecondEntryOffset + 4, 0x1000)},
      {"header size too small for its fields", PatchU32(good, kSecondEntryOffset + 4, 20)},
      {"name without terminator inside the header",
       Bytes()
           .Raw(NullEntry())
           .U32(0)
           .U32(24)
           .Ord(kTypeString)
           .Raw(Buffer(12, 'A'))
           .U32(0)
           .U32(0)
           .U32(0)
           .U32(0)
           .data()},
  };
  // Each case runs on its own, and SCOPED_TRACE names it in any failure message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(ParseRes(c.bytes));
  }
}

TEST(ResFile, TruncationNeverYieldsInventedEntries) {
  const Buffer good = SmallResFile();
  const auto full = ParseRes(good);
  ASSERT_TRUE(full);
  // Every proper prefix, from empty to one byte short; for this 124-byte file whole entries end at
  // 32 and 76.
  for (std::size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    const auto cut = ParseRes(Prefix(good, length));
    // A rejected prefix is acceptable; only a parse that succeeds is checked.
    if (!cut) continue;
    // Only a cut between whole entries (or into the last one's padding)
    // parses, and then to the entries before it.
    ASSERT_LE(cut->size(), full->size());
    // Parsed entries must match the full file's first ones in order, so a cut may drop entries but
    // never change or add one.
    for (std::size_t i = 0; i < cut->size(); ++i) ExpectSameEntry((*cut)[i], (*full)[i]);
  }
}

// Sets only the numbers of the type and name keys; the tests below find these entries by number,
// and the named entry in the next test turns isNumber off itself.
ResourceEntry Entry(std::uint16_t type, std::uint16_t id, Buffer data,
                    std::uint16_t language = kLanguageJapanese) {
  ResourceEntry entry;
  entry.type.number = type;
  entry.name.number = id;
  entry.language = language;
  entry.data = std::move(data);
  return entry;
}

TEST(ResFile, FindResourceEntryPrefersTheLanguageThenTakesTheFirst) {
  ResourceEntry named = Entry(kTypeDialog, 0, {0});
  named.name.isNumber = false;
  named.name.name = u"ABOUT";
  // Order matters: for type 5, id 100 the English entry comes before the Japanese one.
  const std::vector<ResourceEntry> entries = {
      named,
      Entry(kTypeString, 100, {1}),
      Entry(kTypeDialog, 100, {2}, kLanguageEnglishUs),
      Entry(kTypeDialog, 100, {3}, kLanguageJapanese),
  };
  const struct {
    std::uint16_t type, id, language;
    int expectedFirstByte;  // -1: not found
  } cases[] = {
      {kTypeDialog, 100, kLanguageJapanese, 3},
      {kTypeDialog, 100, kLanguageEnglishUs, 2},
      {kTypeDialog, 100, 0x0407, 2},
      {kTypeDialog, 101, kLanguageJapanese, -1},
      {kTypeDialog, 0, kLanguageJapanese, -1},  // a named entry is not number 0
  };
  // An exact language match wins, as byte 3 for Japanese shows; German 0x0407 has no entry, so the
  // first entry with that type and id, the English one, is returned.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.id) + " lang " +
                 std::to_string(c.language));
    const ResourceEntry* found = fx::FindResourceEntry(entries, c.type, c.id, c.language);
    if (c.expectedFirstByte < 0) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      // The first data byte tells the four entries apart.
      EXPECT_EQ(found->data.at(0), c.expectedFirstByte);
    }
  }
}

// ---------------------------------------------------------------------------
// Dialog templates

// An old-style template: negative position, a menu ordinal, a class name, a
// font, and two items that each end off a DWORD boundary; the first has the
// 16-bit id 0xFFFF, an ordinal title and creation data.
constexpr std::size_t kPlainItemCountOffset = 8;
// Laid out in header order: style, extended style, the item count at offset 8, position, size,
// menu, class, title, then point size and typeface because the style has DS_SETFONT. The first
// item's id is written as 0xFFFF, its title is the ordinal IDR_MAINFRAME and its two bytes of
// creation data follow a count of 2; the button's trailing zero is an empty creation data count.
Buffer PlainDialogFixture() {
  return Bytes()
      .U32(WS_POPUP | WS_CAPTION | DS_SETFONT)
      .U32(WS_EX_CLIENTEDGE)
      .U16(2)
      .U16(10)
      .U16(static_cast<std::uint16_t>(-5))
      .U16(100)
      .U16(50)
      .Ord(7)
      .Str(u"DeckClass")
      .Str(u"単語カード")
      .U16(8)
      .Str(u"MS Shell Dlg")
      .Align4()
      .U32(WS_CHILD | WS_VISIBLE | SS_ICON)
      .U32(0)
      .U16(1)
      .U16(2)
      .U16(3)
      .U16(4)
      .U16(0xFFFF)
      .Ord(kClassStatic)
      .Ord(IDR_MAINFRAME)
      .U16(2)
      .U8(0xAB)
      .U8(0xCD)
      .Align4()
      .U32(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON)
      .U32(0)
      .U16(5)
      .U16(6)
      .U16(7)
      .U16(8)
      .U16(IDOK)
      .Str(u"Button")
      .Str(u"OK")
      .U16(0)
      .data();
}

// An extended template without DS_SETFONT: its item follows the title directly.
Buffer ExtendedDialogWithoutFont(std::uint16_t version = 1) {
  // Version, then the 0xFFFF signature, help id, extended style, style and item count; the version
  // parameter lets the reject test pass 2. Menu and class are both 0 (none), and since the style
  // lacks DS_SETFONT the title "T" is followed straight by padding to offset 36 and the single
  // item with its help id and 32-bit id 0x12345.
  return Bytes()
      .U16(version)
      .U16(0xFFFF)
      .U32(77)  // help id
      .U32(0)
      .U32(WS_POPUP)
      .U16(1)
      .U16(0)
      .U16(0)
      .U16(40)
      .U16(20)
      .U16(0)
      .U16(0)
      .Str(u"T")
      .Align4()
      .U32(5)  // help id
      .U32(0)
      .U32(WS_CHILD)
      .U16(1)
      .U16(1)
      .U16(9)
      .U16(9)
      .U32(0x12345)
      .Ord(kClassButton)
      .Str(u"Go")
      .U16(0)
      .data();
}

TEST(DialogTemplate, ReadsOldStyleTemplate) {
  const auto dialog = ParseDialog(PlainDialogFixture());
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->extended);
  EXPECT_EQ(dialog->style, static_cast<std::uint32_t>(WS_POPUP | WS_CAPTION | DS_SETFONT));
  EXPECT_EQ(dialog->exStyle, static_cast<std::uint32_t>(WS_EX_CLIENTEDGE));
  EXPECT_EQ(dialog->x, 10);
  // 0xFFFB, written for -5, reads back as -5, so template coordinates are signed.
  EXPECT_EQ(dialog->y, -5);
  EXPECT_EQ(dialog->cx, 100);
  EXPECT_EQ(dialog->cy, 50);
  EXPECT_EQ(Describe(dialog->menu), "ordinal 7");
  EXPECT_EQ(Describe(dialog->windowClass), "\"DeckClass\"");
  EXPECT_EQ(dialog->title, u"単語カード");
  EXPECT_EQ(dialog->pointSize, 8);
  EXPECT_EQ(dialog->typeface, u"MS Shell Dlg");
  ASSERT_EQ(dialog->items.size(), 2u);

  const fx::DialogItem& icon = dialog->items[0];
  EXPECT_EQ(icon.style, static_cast<std::uint32_t>(WS_CHILD | WS_VISIBLE | SS_ICON));
  // The 16-bit id 0xFFFF reads as -1, while the extended fixture's 0x12345 keeps all 32 bits.
  EXPECT_EQ(icon.id, -1);
  EXPECT_EQ(icon.x, 1);
  EXPECT_EQ(icon.y, 2);
  EXPECT_EQ(icon.cx, 3);
  EXPECT_EQ(icon.cy, 4);
  // 130 is the static class atom 0x82, and 128 is the ordinal IDR_MAINFRAME was written with.
  EXPECT_EQ(Describe(icon.windowClass), "ordinal 130");
  EXPECT_EQ(Describe(icon.title), "ordinal 128");
  EXPECT_EQ(icon.creationData, (Buffer{0xAB, 0xCD}));

  const fx::DialogItem& button = dialog->items[1];
  EXPECT_EQ(button.style, static_cast<std::uint32_t>(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON));
  EXPECT_EQ(button.id, IDOK);
  EXPECT_EQ(button.x, 5);
  EXPECT_EQ(button.cy, 8);
  EXPECT_EQ(Describe(button.windowClass), "\"Button\"");
  EXPECT_EQ(Describe(button.title), "\"OK\"");
  EXPECT_TRUE(button.creationData.empty());
}

TEST(DialogTemplate, ExtendedTemplateWithoutFontHasItemsRightAfterTitle) {
  const auto dialog = ParseDialog(ExtendedDialogWithoutFont());
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->extended);
  // 77 and 5 are the help ids of the dialog and of its item; old-style templates have no field for
  // them.
  EXPECT_EQ(dialog->helpId, 77u);
  EXPECT_EQ(dialog->title, u"T");
  // No font fields were written, so the typeface stays empty.
  EXPECT_TRUE(dialog->typeface.empty());
  ASSERT_EQ(dialog->items.size(), 1u);
  EXPECT_EQ(dialog->items[0].helpId, 5u);
  EXPECT_EQ(dialog->items[0].id, 0x12345);
  EXPECT_EQ(Describe(dialog->items[0].windowClass), "ordinal 128");
  EXPECT_EQ(Describe(dialog->items[0].title), "\"Go\"");
}

TEST(DialogTemplate, RejectsMalformedTemplates) {
  const Buffer plain = PlainDialogFixture();
  Buffer tooManyItems = plain;
  // Raises the count from 2 to 3 through its low byte at offset 8, leaving data for two items
  // only.
  tooManyItems.at(kPlainItemCountOffset) = 3;
  // An old-style header with DS_SETFONT, no items, a 9 by 9 size and no menu or class, ending just
  // where the title starts, so the cases below can leave the title or the typeface unterminated.
  const Bytes plainHeaderUpToTitle =
      Bytes().U32(WS_POPUP | DS_SETFONT).U32(0).U16(0).U16(0).U16(0).U16(9).U16(9).U16(0).U16(0);
  // In "creation data past the end" the style lacks DS_SETFONT, and the one item has an empty
  // title and a creation data count of 8 followed by only two bytes; the last case checks that an
  // extended template of version 2 is refused.
  const struct {
    const char* what;
    Buffer bytes;
  } cases[] = {
      {"empty input", {}},
      {"header cut short", Prefix(plain, 10)},
      {"more items than the data holds", tooManyItems},
      {"title without terminator", Bytes(plainHeaderUpToTitle).U16('T').U16('T').data()},
      {"typeface without terminator",
       Bytes(plainHeaderUpToTitle).Str(u"T").U16(9).U16('M').U16('S').data()},
      {"creation data past the end",
       Bytes().U32(0).U32(0).U16(1).U16(0).U16(0).U16(9).U16(9).U16(0).U16(0).U16(0)
           .Align4().U32(WS_CHILD).U32(0).U16(0).U16(0).U16(1).U16(1).U16(1)
           .Ord(kClassStatic).U16(0).U16(8).U8(1).U8(2).data()},
      {"extended template of an unknown version", ExtendedDialogWithoutFont(2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(ParseDialog(c.bytes));
  }
}

// ---------------------------------------------------------------------------
// String tables

TEST(StringTable, FindsSlotsOfTheRightBlock) {
  // Block 2 holds ids 16 to 31; slot 0, 3 and 15 have text.
  Bytes block;
  // Each slot is its length in UTF-16 units followed by that many units, with no terminator; an
  // empty slot is a lone zero length.
  for (int slot = 0; slot < 16; ++slot) {
    const std::u16string text = slot == 0 ? u"sixteen" : slot == 3 ? u"十九" : slot == 15 ? u"end" : u"";
    block.U16(static_cast<std::uint16_t>(text.size()));
    for (char16_t unit : text) block.U16(unit);
  }
  // A string's block is id / 16 + 1 and its slot id % 16, so id 19 is slot 3 of block 2. Block 1
  // here holds only its first slot, and block 3 claims 500 units but carries one.
  const std::vector<ResourceEntry> entries = {
      Entry(kTypeString, 1, Bytes().U16(1).U16('x').data()),
      Entry(kTypeString, 2, block.data()),
      Entry(kTypeString, 3, Bytes().U16(500).U16('x').data()),  // length past the end
  };
  const struct {
    std::uint16_t id;
    std::optional<std::u16string> expected;
  } cases[] = {
      {16, u"sixteen"}, {19, u"十九"}, {31, u"end"},
      {17, std::nullopt},  // empty slot
      {0, u"x"},           // block 1, slot 0
      {32, std::nullopt},  // malformed block
      {48, std::nullopt},  // no such block
  };
  // Empty slots and unreadable blocks both come back as nullopt rather than an empty string.
  for (const auto& c : cases) {
    SCOPED_TRACE("id " + std::to_string(c.id));
    EXPECT_EQ(fx::FindString(entries, c.id), c.expected);
  }
}

// ---------------------------------------------------------------------------
// Icons

// Colours as the decoder must return them: straight RGBA.
constexpr std::uint8_t kRed[] = {0xFF, 0, 0, 0xFF};
constexpr std::uint8_t kGreen[] = {0, 0xFF, 0, 0xFF};
constexpr std::uint8_t kBlueHalf[] = {0, 0, 0xFF, 0x80};
constexpr std::uint8_t kBlue[] = {0, 0, 0xFF, 0xFF};
constexpr std::uint8_t kWhite[] = {0xFF, 0xFF, 0xFF, 0xFF};
constexpr std::uint8_t kBlack[] = {0, 0, 0, 0xFF};
// A masked pixel comes back with its colour zeroed as well as its alpha, whatever the bitmap held
// there.
constexpr std::uint8_t kClear[] = {0, 0, 0, 0};

// Joins four-byte pixels in the order given, which the expectations use for the top row first,
// left to right.
Buffer Pixels(std::initializer_list<const std::uint8_t*> pixels) {
  Buffer rgba;
  for (const std::uint8_t* p : pixels) rgba.insert(rgba.end(), p, p + 4);
  return rgba;
}

// A 3 × 2 icon image: BITMAPINFOHEADER (height doubled), palette, colour rows
// and mask rows, both bottom-up.
constexpr int kFixtureWidth = 3;
constexpr int kFixtureHeight = 2;
// The fields of a 40-byte BITMAPINFOHEADER in order: size, width, height, planes, bit count,
// compression, image size, two resolutions, colours used and colours important. The height counts
// colour and mask rows together, so 2 × 2 = 4 by default; another height or a non-zero compression
// builds the malformed cases.
Buffer IconBitmap(std::uint16_t bitCount, std::uint32_t colorsUsed, const Buffer& palette,
                  const Buffer& colorRows, const Buffer& maskRows, std::uint32_t compression = 0,
                  std::int32_t doubledHeight = 2 * kFixtureHeight) {
  return Bytes()
      .U32(40)
      .U32(kFixtureWidth)
      .U32(static_cast<std::uint32_t>(doubledHeight))
      .U16(1)
      .U16(bitCount)
      .U32(compression)
      .U32(static_cast<std::uint32_t>(colorRows.size() + maskRows.size()))
      .U32(0)
      .U32(0)
      .U32(colorsUsed)
      .U32(0)
      .Raw(palette)
      .Raw(colorRows)
      .Raw(maskRows)
      .data();
}

// Mask rows for 3 × 2, bottom-up: the middle pixel of the bottom row is transparent.
const Buffer kMaskMiddleBottom = {0x40, 0, 0, 0, 0x00, 0, 0, 0};
// Two 4-byte rows of zero bits, every pixel opaque; a 1-bit row of 3 pixels fits in one byte and
// is padded to four. In kMaskMiddleBottom the 0x40 of the first, bottom row sets the second
// pixel's bit, the high bit going to the leftmost pixel.
const Buffer kMaskNone(8, 0);
// Palette (BGRX): red, green, blue, white, black.
const Buffer kPalette5 = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0};

// Rows of three indices padded to four bytes, bottom row first: 3, 0, 4 give white, red and black
// with red masked, and 0, 1, 2 give red, green and blue, so the decoded top-down image is red,
// green, blue, white, clear, black.
Buffer IndexedFixture8() {
  return IconBitmap(8, 5, kPalette5, {3, 0, 4, 0, 0, 1, 2, 0}, kMaskMiddleBottom);
}

// One 14-byte directory entry: width, height, colour count 0, a reserved byte, one plane, bit
// count, a byte count left at 0, then the image's id.
Bytes& DirectoryEntry(Bytes& directory, std::uint8_t width, std::uint8_t height,
                      std::uint16_t bitCount, std::uint16_t id) {
  return directory.U8(width).U8(height).U8(0).U8(0).U16(1).U16(bitCount).U32(0).U16(id);
}

// A group of one image, id 1, and that image.
std::vector<ResourceEntry> IconResources(const Buffer& image) {
  // Reserved 0, type 1 and one entry; the entry always says 8 bits, whichever depth the image
  // itself has.
  Bytes directory;
  directory.U16(0).U16(1).U16(1);
  DirectoryEntry(directory, kFixtureWidth, kFixtureHeight, 8, 1);
  return {Entry(kTypeGroupIcon, IDR_MAINFRAME, directory.data()), Entry(kTypeIcon, 1, image)};
}

TEST(Icon, DecodesEachDepthTopDownAsStraightRgba) {
  // Five colours padded with zeros to 16 entries, the size a 4-bit palette has when colours used
  // is 0.
  const Buffer palette16 = [] {
    Buffer p = kPalette5;
    p.resize(16 * 4, 0);
    return p;
  }();
  // In the 32-bit case each pixel is stored as B, G, R, A, so the top row's 00 00 FF FF reads as
  // opaque red and FF 00 00 80 as blue at half alpha; with every alpha byte zero the mask decides
  // instead. The 24-bit row of three pixels is 9 bytes padded to 12, and its masked pixel 11 22 33
  // still comes back clear. In the 1-bit case the bottom row byte 0x20 gives indices 0, 0, 1:
  // black, masked, white.
  const struct {
    const char* what;
    Buffer image;
    Buffer expected;
  } cases[] = {
      {"32 bits with alpha",
       IconBitmap(32, 0, {},
                  {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0xFF,        // bottom row
                   0, 0, 0xFF, 0xFF, 0, 0xFF, 0, 0xFF, 0xFF, 0, 0, 0x80},  // top row
                  kMaskNone),
       Pixels({kRed, kGreen, kBlueHalf, kWhite, kClear, kBlack})},
      {"32 bits with an empty alpha channel takes the mask",
       IconBitmap(32, 0, {},
                  {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
                   0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0},
                  kMaskMiddleBottom),
       Pixels({kRed, kGreen, kBlue, kWhite, kClear, kBlack})},
      {"24 bits, rows padded to DWORDs",
       IconBitmap(24, 0, {},
                  {0xFF, 0xFF, 0xFF, 0x11, 0x22, 0x33, 0, 0, 0, 0, 0, 0,  //
                   0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0},
                  kMaskMiddleBottom),
       Pixels({kRed, kGreen, kBlue, kWhite, kClear, kBlack})},
      {"8 bits", IndexedFixture8(), Pixels({kRed, kGreen, kBlue, kWhite, kClear, kBlack})},
      {"4 bits, full palette by default",
       IconBitmap(4, 0, palette16, {0x31, 0x40, 0, 0, 0x01, 0x20, 0, 0}, kMaskMiddleBottom),
       Pixels({kRed, kGreen, kBlue, kWhite, kClear, kBlack})},
      {"1 bit", IconBitmap(1, 0, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}, {0x20, 0, 0, 0, 0xA0, 0, 0, 0},
                           kMaskMiddleBottom),
       Pixels({kWhite, kBlack, kWhite, kBlack, kClear, kWhite})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The icon is looked up through the group id; width and height come back as 3 by 2, not the
    // doubled height the header stores.
    const auto icon = fx::FindIcon(IconResources(c.image), IDR_MAINFRAME);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, kFixtureWidth);
    EXPECT_EQ(icon->height, kFixtureHeight);
    EXPECT_EQ(icon->rgba, c.expected);
  }
}

TEST(Icon, PicksTheLargestImageOfTheGroup) {
  Bytes directory;
  directory.U16(0).U16(1).U16(3);
  DirectoryEntry(directory, 16, 16, 8, 1);
  DirectoryEntry(directory, 0, 0, 8, 2);  // 0 means 256
  DirectoryEntry(directory, 32, 32, 8, 3);
  // A 1 × 1 32-bit image: the header, one opaque black pixel and one padded mask row.
  const Buffer small = Bytes()
                           .U32(40).U32(1).U32(2).U16(1).U16(32).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0)
                           .U32(0xFF000000).U32(0).data();
  const std::vector<ResourceEntry> entries = {
      Entry(kTypeGroupIcon, IDR_MAINFRAME, directory.data()),
      Entry(kTypeIcon, 1, small),
      Entry(kTypeIcon, 2, IndexedFixture8()),
      Entry(kTypeIcon, 3, small),
  };
  // Entry 2 is chosen because a directory width of 0 counts as 256, the largest; its size and
  // depth then come from its own header, 3 pixels wide at 8 bits, not from the directory.
  const auto icon = fx::FindIcon(entries, IDR_MAINFRAME);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, kFixtureWidth);
  EXPECT_EQ(icon->bitCount, 8);
}

TEST(Icon, RejectsMalformedAndPngIcons) {
  const Buffer good = IndexedFixture8();
  // Offset where the colour rows end and the 8 mask bytes begin.
  const std::size_t colorRowsEnd = good.size() - kMaskMiddleBottom.size();
  // Claims two images but holds the bytes of one entry.
  Bytes twoClaimedOneGiven;
  twoClaimedOneGiven.U16(0).U16(1).U16(2);
  DirectoryEntry(twoClaimedOneGiven, 3, 2, 8, 1);
  // Names image 9, which the entry list does not have.
  Bytes namesMissingImage;
  namesMissingImage.U16(0).U16(1).U16(1);
  DirectoryEntry(namesMissingImage, 3, 2, 8, 9);
  // The first case starts with the PNG signature instead of a bitmap header and must be refused
  // like the broken bitmaps. Index 9 lies past a 5-colour palette, and a 1-bit image can have at
  // most 2 colours, not 3.
  const struct {
    const char* what;
    std::vector<ResourceEntry> entries;
  } cases[] = {
      {"PNG image", IconResources({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13})},
      {"colour rows cut short", IconResources(Prefix(good, colorRowsEnd - 2))},
      {"mask missing", IconResources(Prefix(good, colorRowsEnd))},
      {"palette index past the palette",
       IconResources(IconBitmap(8, 5, kPalette5, {3, 9, 4, 0, 0, 1, 2, 0}, kMaskNone))},
      {"more colours than the depth has",
       IconResources(IconBitmap(1, 3, Buffer(12, 0), Buffer(8, 0), kMaskNone))},
      {"compressed bitmap",
       IconResources(IconBitmap(8, 5, kPalette5, {3, 0, 4, 0, 0, 1, 2, 0}, kMaskNone, 1))},
      {"height not doubled",
       IconResources(IconBitmap(8, 5, kPalette5, {3, 0, 4, 0, 0, 1, 2, 0}, kMaskNone, 0, 3))},
      {"directory with more images than it holds",
       {Entry(kTypeGroupIcon, IDR_MAINFRAME, twoClaimedOneGiven.data()), Entry(kTypeIcon, 1, good)}},
      {"directory naming a missing image",
       {Entry(kTypeGroupIcon, IDR_MAINFRAME, namesMissingImage.data()), Entry(kTypeIcon, 1, good)}},
      {"no group", {Entry(kTypeIcon, 1, good)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(fx::FindIcon(c.entries, IDR_MAINFRAME));
  }
}

// ---------------------------------------------------------------------------
// Wide strings

TEST(ToWide, ConvertsToThePlatformsWideString) {
  // With a 2-byte wchar_t, units pass through unchanged, lone surrogates included; with a 4-byte
  // one, a pair becomes one code point and a lone surrogate becomes U+FFFD.
  const bool utf16 = sizeof(wchar_t) == 2;
  const struct {
    const char* what;
    std::u16string text;
    std::wstring expected;
  } cases[] = {
      {"ASCII", u"index.html", L"index.html"},
      {"Japanese", u"漢字カード", L"漢字カード"},
      {"surrogate pair", u"A\U0001F4DAB", L"A\U0001F4DAB"},
      {"lone high surrogate", std::u16string{u'a', 0xD83D, u'b'},
       utf16 ? std::wstring{L'a', static_cast<wchar_t>(0xD83D), L'b'} : std::wstring{L"a\uFFFDb"}},
      {"lone low surrogate", std::u16string{0xDCDA},
       utf16 ? std::wstring{static_cast<wchar_t>(0xDCDA)} : std::wstring{L"\uFFFD"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fx::ToWide(c.text), c.expected);
  }
}

// ---------------------------------------------------------------------------
// The program's compiled resource script

const std::optional<std::vector<ResourceEntry>>& Script() {
  // Read and parsed once, on the first call, and kept for the rest of the run; nullopt when the
  // file named by VELMORA_RES_FILE cannot be opened or does not parse.
  static const auto entries = []() -> std::optional<std::vector<ResourceEntry>> {
    std::ifstream file(VELMORA_RES_FILE, std::ios::binary);
    if (!file) return std::nullopt;
    // Reads the whole file as raw bytes.
    const Buffer bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return ParseRes(bytes);
  }();
  return entries;
}

// Dereferences Script() without a check, so callers assert it first; the lookup names no language,
// and each dialog found must be Japanese.
std::optional<DialogTemplate> ScriptDialog(std::uint16_t id) {
  const ResourceEntry* entry = fx::FindResourceEntry(*Script(), kTypeDialog, id);
  if (!entry) return std::nullopt;
  EXPECT_EQ(entry->language, kLanguageJapanese);
  return ParseDialog(entry->data);
}

// The font fields both script dialogs share; weight, italic and charset come from the extended
// template's font block.
void ExpectJapaneseUiFont(const DialogTemplate& dialog) {
  EXPECT_EQ(dialog.typeface, u"MS UI Gothic");
  EXPECT_EQ(dialog.pointSize, 9);
  EXPECT_EQ(dialog.weight, 0);
  EXPECT_FALSE(dialog.italic);
  EXPECT_EQ(dialog.charset, 1);  // DEFAULT_CHARSET
}

TEST(CompiledScript, MainDialogTemplate) {
  // The message names the file before every later step depends on it.
  ASSERT_TRUE(Script()) << "cannot read " << VELMORA_RES_FILE;
  const auto dialog = ScriptDialog(IDD_MAIN_DIALOG);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->extended);
  // Exactly these: in particular no sizing border.
  EXPECT_EQ(dialog->style, static_cast<std::uint32_t>(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU |
                                                      WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_MODALFRAME |
                                                      DS_SETFONT));
  EXPECT_EQ(dialog->exStyle, static_cast<std::uint32_t>(WS_EX_APPWINDOW));
  EXPECT_EQ(dialog->x, 0);
  EXPECT_EQ(dialog->y, 0);
  // Sizes are in dialog units, as the template stores them.
  EXPECT_EQ(dialog->cx, 491);
  EXPECT_EQ(dialog->cy, 251);
  EXPECT_EQ(Describe(dialog->menu), "(none)");
  EXPECT_EQ(Describe(dialog->windowClass), "(none)");
  // Compared as UTF-8, so the expected title can be written as an ordinary literal.
  EXPECT_EQ(Utf8(dialog->title), "ORVANTEL フラッシュカード");
  ExpectJapaneseUiFont(*dialog);

  ASSERT_EQ(dialog->items.size(), 1u);
  const fx::DialogItem& background = dialog->items[0];
  EXPECT_EQ(background.id, IDC_BACKGROUND);
  // The static class atom 0x82.
  EXPECT_EQ(Describe(background.windowClass), "ordinal 130");
  // Empty text is stored as a lone terminator, the same as no text.
  EXPECT_EQ(Describe(background.title), "(none)");
  EXPECT_EQ(background.style, static_cast<std::uint32_t>(WS_CHILD | WS_VISIBLE | WS_GROUP));
  EXPECT_EQ(background.exStyle, 0u);
  EXPECT_EQ(background.x, 0);
  EXPECT_EQ(background.y, 0);
  EXPECT_EQ(background.cx, 490);
  EXPECT_EQ(background.cy, 249);
}

TEST(CompiledScript, AboutBoxTemplate) {
  ASSERT_TRUE(Script()) << "cannot read " << VELMORA_RES_FILE;
  const auto dialog = ScriptDialog(IDD_ABOUTBOX);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->extended);
  EXPECT_EQ(dialog->style, static_cast<std::uint32_t>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                                                      DS_SETFONT | DS_FIXEDSYS));
  EXPECT_EQ(dialog->exStyle, 0u);
  EXPECT_EQ(dialog->x, 0);
  EXPECT_EQ(dialog->y, 0);
  EXPECT_EQ(dialog->cx, 170);
  EXPECT_EQ(dialog->cy, 62);
  EXPECT_EQ(Describe(dialog->menu), "(none)");
  EXPECT_EQ(Describe(dialog->windowClass), "(none)");
  EXPECT_EQ(Utf8(dialog->title), "バージョン情報 Velmora");
  ExpectJapaneseUiFont(*dialog);

  // Controls in template order; each is expected with IDC_STATIC or IDOK, a predefined class atom
  // and no extended style.
  const struct {
    std::int32_t id;
    std::uint16_t classAtom;
    std::string title;  // as Describe() gives it; empty: any text (its wording is free)
    std::int16_t x, y, cx, cy;
    std::uint32_t style;
  } expected[] = {
      {IDC_STATIC, kClassStatic, "ordinal 128", 14, 14, 21, 20, WS_CHILD | WS_VISIBLE | SS_ICON},
      {IDC_STATIC, kClassStatic, "\"Velmora, Version 1.0\"", 42, 14, 114, 8,
       WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX},
      {IDC_STATIC, kClassStatic, "", 42, 26, 114, 8, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT},
      {IDOK, kClassButton, "\"OK\"", 113, 41, 50, 14,
       WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
  };
  ASSERT_EQ(dialog->items.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE("control " + std::to_string(i + 1));
    const fx::DialogItem& item = dialog->items[i];
    EXPECT_EQ(item.id, expected[i].id);
    EXPECT_EQ(Describe(item.windowClass), "ordinal " + std::to_string(expected[i].classAtom));
    // Only the third control's text is left open: it must be a non-empty string, not an ordinal.
    if (expected[i].title.empty()) {
      EXPECT_EQ(item.title.kind, SzOrOrdinal::Kind::String);
      EXPECT_FALSE(item.title.text.empty());
    } else {
      EXPECT_EQ(Describe(item.title), expected[i].title);
    }
    EXPECT_EQ(item.x, expected[i].x);
    EXPECT_EQ(item.y, expected[i].y);
    EXPECT_EQ(item.cx, expected[i].cx);
    EXPECT_EQ(item.cy, expected[i].cy);
    EXPECT_EQ(item.style, expected[i].style);
    EXPECT_EQ(item.exStyle, 0u);
  }
}

TEST(DialogTemplate, RejectsEveryTruncationOfRealAndHandBuiltTemplates) {
  ASSERT_TRUE(Script()) << "cannot read " << VELMORA_RES_FILE;
  const ResourceEntry* aboutBox = fx::FindResourceEntry(*Script(), kTypeDialog, IDD_ABOUTBOX);
  ASSERT_NE(aboutBox, nullptr);
  // The real about box and the hand-built fixture must each parse whole; then every shorter
  // prefix, empty included, must fail, because the item count fixes how many items follow and the
  // last item ends with its creation data count.
  for (const Buffer& whole : {aboutBox->data, PlainDialogFixture()}) {
    ASSERT_TRUE(ParseDialog(whole));
    for (std::size_t length = 0; length < whole.size(); ++length) {
      SCOPED_TRACE("length " + std::to_string(length) + " of " + std::to_string(whole.size()));
      // ASSERT stops at the first prefix that parses, so one fault does not flood the output.
      ASSERT_FALSE(ParseDialog(Prefix(whole, length)));
    }
  }
}

TEST(CompiledScript, AboutEntryString) {
  ASSERT_TRUE(Script()) << "cannot read " << VELMORA_RES_FILE;
  const auto text = fx::FindString(*Script(), IDS_ABOUTBOX);
  ASSERT_TRUE(text);
  EXPECT_EQ(Utf8(*text), "バージョン情報 Velmora(&A)...");
  // The same block rule as in the string table cases finds the block holding the string; its
  // language is checked here because FindString returns only the text.
  const ResourceEntry* block = fx::FindResourceEntry(*Script(), kTypeString, IDS_ABOUTBOX / 16 + 1);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->language, kLanguageJapanese);
}

TEST(CompiledScript, MainIconIsOne128Pixel32BitImageWithTransparency) {
  ASSERT_TRUE(Script()) << "cannot read " << VELMORA_RES_FILE;
  const ResourceEntry* group = fx::FindResourceEntry(*Script(), kTypeGroupIcon, IDR_MAINFRAME);
  ASSERT_NE(group, nullptr);
  // The group header is reserved, type and count, two bytes each, so six bytes are needed to read
  // the count.
  ASSERT_GE(group->data.size(), 6u);
  // Bytes 4 and 5 are the image count, little-endian.
  EXPECT_EQ(group->data[4] | (group->data[5] << 8), 1) << "images in the group";

  const auto icon = fx::FindIcon(*Script(), IDR_MAINFRAME);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, 128);
  EXPECT_EQ(icon->height, 128);
  EXPECT_EQ(icon->bitCount, 32);
  // 128 × 128 pixels of four bytes each.
  ASSERT_EQ(icon->rgba.size(), 128u * 128u * 4u);
  bool anyOpaque = false;
  bool anyTransparent = false;
  // Alpha is every fourth byte, starting at index 3; the image must hold at least one fully opaque
  // and one fully clear pixel.
  for (std::size_t i = 3; i < icon->rgba.size(); i += 4) {
    anyOpaque = anyOpaque || icon->rgba[i] == 0xFF;
    anyTransparent = anyTransparent || icon->rgba[i] == 0;
  }
  EXPECT_TRUE(anyOpaque);
  EXPECT_TRUE(anyTransparent);
}

}  // namespace
