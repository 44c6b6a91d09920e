#include "framework/core/resources/ResourceData.h"

#include <cstring>

namespace fx {
namespace {

// Resource types by number.
constexpr std::uint16_t kResourceTypeNull = 0;
constexpr std::uint16_t kResourceTypeIcon = 3;
constexpr std::uint16_t kResourceTypeString = 6;
constexpr std::uint16_t kResourceTypeGroupIcon = 14;

// A type, name or template field that starts with this word is a number.
constexpr std::uint16_t kOrdinalMarker = 0xFFFF;

constexpr std::uint16_t kExtendedDialogVersion = 1;
constexpr std::uint32_t kDialogStyleSetFont = 0x40;

constexpr std::uint16_t kStringsPerBlock = 16;

constexpr std::uint16_t kIconDirectoryType = 1;
constexpr int kIconDirectoryFullSize = 256;  // a width or height of 0 in the directory
constexpr std::uint32_t kBitmapInfoHeaderSize = 40;
constexpr std::uint32_t kBitmapCompressionNone = 0;
constexpr std::size_t kPaletteEntrySize = 4;
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

constexpr char32_t kReplacementCharacter = 0xFFFD;

std::int16_t ToSigned16(std::uint16_t value) {
  return static_cast<std::int16_t>(value >= 0x8000 ? static_cast<int>(value) - 0x10000 : value);
}

std::int32_t ToSigned32(std::uint32_t value) {
  return value >= 0x80000000u ? static_cast<std::int32_t>(static_cast<std::int64_t>(value) - 0x100000000LL)
                              : static_cast<std::int32_t>(value);
}

// Little-endian reads over one byte range. Each read checks the bounds; a read
// past the end fails the reader for good and yields zeros, so a record can be
// read field by field and checked once at the end. Alignment is counted from
// the start of the range, which is where the format counts it from.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(data ? size : 0) {}

  bool ok() const { return m_ok; }
  std::size_t pos() const { return m_pos; }
  std::size_t remaining() const { return m_ok ? m_size - m_pos : 0; }
  void Fail() { m_ok = false; }

  const std::uint8_t* Take(std::size_t count) {
    if (!m_ok || count > m_size - m_pos) {
      m_ok = false;
      return nullptr;
    }
    const std::uint8_t* bytes = m_data + m_pos;
    m_pos += count;
    return bytes;
  }

  std::uint8_t U8() {
    const std::uint8_t* p = Take(1);
    return p ? p[0] : 0;
  }

  std::uint16_t U16() {
    const std::uint8_t* p = Take(2);
    return p ? static_cast<std::uint16_t>(p[0] | (p[1] << 8)) : 0;
  }

  std::uint32_t U32() {
    const std::uint8_t* p = Take(4);
    return p ? static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                   (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24)
             : 0;
  }

  std::int16_t I16() { return ToSigned16(U16()); }
  std::int32_t I32() { return ToSigned32(U32()); }

  void AlignTo4() { Take((4 - m_pos % 4) % 4); }

  // A NUL-terminated UTF-16 string; without its terminator inside the range
  // the reader fails.
  std::u16string String() {
    std::u16string text;
    for (;;) {
      const std::uint16_t unit = U16();
      if (!m_ok || unit == 0) return text;
      text.push_back(static_cast<char16_t>(unit));
    }
  }

  ResourceKey Key() {
    ResourceKey key;
    if (PeekU16() == kOrdinalMarker) {
      U16();
      key.number = U16();
    } else {
      key.isNumber = false;
      key.name = String();
    }
    return key;
  }

  SzOrOrdinal SzOrOrd() {
    SzOrOrdinal field;
    const std::uint16_t first = PeekU16();
    if (first == 0) {
      U16();
    } else if (first == kOrdinalMarker) {
      U16();
      field.kind = SzOrOrdinal::Kind::Ordinal;
      field.ordinal = U16();
    } else {
      field.kind = SzOrOrdinal::Kind::String;
      field.text = String();
    }
    return field;
  }

 private:
  // The next word without consuming it; a missing word fails the reader.
  std::uint16_t PeekU16() {
    const std::size_t start = m_pos;
    const std::uint16_t value = U16();
    if (m_ok) m_pos = start;
    return value;
  }

  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
  bool m_ok = true;
};

bool IsNumber(const ResourceKey& key, std::uint16_t number) {
  return key.isNumber && key.number == number;
}

// Reads one dialog item at the reader's position (already aligned).
DialogItem ReadDialogItem(ByteReader& reader, bool extended) {
  DialogItem item;
  if (extended) {
    item.helpId = reader.U32();
    item.exStyle = reader.U32();
    item.style = reader.U32();
  } else {
    item.style = reader.U32();
    item.exStyle = reader.U32();
  }
  item.x = reader.I16();
  item.y = reader.I16();
  item.cx = reader.I16();
  item.cy = reader.I16();
  // The old format has a 16-bit id: 0xFFFF there is IDC_STATIC, -1, as well.
  item.id = extended ? reader.I32() : reader.I16();
  item.windowClass = reader.SzOrOrd();
  item.title = reader.SzOrOrd();
  const std::uint16_t extraCount = reader.U16();
  if (const std::uint8_t* extra = reader.Take(extraCount)) {
    item.creationData.assign(extra, extra + extraCount);
  }
  return item;
}

// Where an icon directory entry ranks when picking the largest image: pixel
// count first, then colour depth.
struct IconCandidate {
  long pixels = 0;
  std::uint16_t bitCount = 0;
  std::uint16_t id = 0;

  bool BetterThan(const IconCandidate& other) const {
    return pixels != other.pixels ? pixels > other.pixels : bitCount > other.bitCount;
  }
};

bool IsSupportedBitCount(std::uint16_t bitCount) {
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
}

// Bytes in one stored row of a bitmap: rows are padded to whole DWORDs.
std::uint64_t RowStride(std::uint64_t width, std::uint64_t bitCount) {
  return (width * bitCount + 31) / 32 * 4;
}

// Takes `rows` rows of `stride` bytes without overflowing the size arithmetic.
const std::uint8_t* TakeRows(ByteReader& reader, std::uint64_t stride, std::uint64_t rows) {
  if (stride != 0 && rows > reader.remaining() / stride) {
    reader.Fail();
    return nullptr;
  }
  return reader.Take(static_cast<std::size_t>(stride * rows));
}

// An RT_ICON image: a BITMAPINFOHEADER whose height counts the colour (XOR)
// bitmap and the AND mask together, the palette for 8 bits or fewer, the
// colour rows and the mask rows, both bottom-up.
std::optional<IconImage> DecodeIconImage(const std::vector<std::uint8_t>& data) {
  if (data.size() >= sizeof(kPngSignature) &&
      std::memcmp(data.data(), kPngSignature, sizeof(kPngSignature)) == 0) {
    return std::nullopt;
  }

  ByteReader reader(data.data(), data.size());
  const std::uint32_t headerSize = reader.U32();
  const std::int32_t width = reader.I32();
  const std::int32_t doubledHeight = reader.I32();
  const std::uint16_t planes = reader.U16();
  const std::uint16_t bitCount = reader.U16();
  const std::uint32_t compression = reader.U32();
  reader.U32();  // image size
  reader.U32();  // horizontal resolution
  reader.U32();  // vertical resolution
  const std::uint32_t colorsUsed = reader.U32();
  reader.U32();  // important colours
  if (!reader.ok() || headerSize < kBitmapInfoHeaderSize || width <= 0 || doubledHeight <= 0 ||
      doubledHeight % 2 != 0 || planes != 1 || compression != kBitmapCompressionNone ||
      !IsSupportedBitCount(bitCount)) {
    return std::nullopt;
  }
  reader.Take(headerSize - kBitmapInfoHeaderSize);  // a larger header's extra fields

  // Indexed images have a palette (all 2^n colours unless fewer are named);
  // deeper ones may still carry an unused colour table, which is skipped.
  std::uint32_t paletteSize = colorsUsed;
  if (bitCount <= 8) {
    const std::uint32_t maxColors = 1u << bitCount;
    if (colorsUsed > maxColors) return std::nullopt;
    if (colorsUsed == 0) paletteSize = maxColors;
  }
  if (paletteSize > reader.remaining() / kPaletteEntrySize) return std::nullopt;
  const std::uint8_t* palette = reader.Take(paletteSize * kPaletteEntrySize);

  const std::uint64_t imageWidth = static_cast<std::uint64_t>(width);
  const std::uint64_t imageHeight = static_cast<std::uint64_t>(doubledHeight / 2);
  const std::uint64_t colorStride = RowStride(imageWidth, bitCount);
  const std::uint64_t maskStride = RowStride(imageWidth, 1);
  const std::uint8_t* colorRows = TakeRows(reader, colorStride, imageHeight);
  if (!reader.ok()) return std::nullopt;
  // A 32-bit image carries its own alpha; its mask only matters for old
  // images that left the alpha channel empty, and may then be missing.
  const std::uint8_t* maskRows = TakeRows(reader, maskStride, imageHeight);
  if (!maskRows && bitCount != 32) return std::nullopt;

  IconImage image;
  image.width = width;
  image.height = doubledHeight / 2;
  image.bitCount = bitCount;
  image.rgba.resize(static_cast<std::size_t>(imageWidth * imageHeight * 4));

  bool anyAlpha = false;
  for (std::uint64_t y = 0; y < imageHeight; ++y) {
    const std::uint8_t* row = colorRows + (imageHeight - 1 - y) * colorStride;
    const std::uint8_t* maskRow = maskRows ? maskRows + (imageHeight - 1 - y) * maskStride : nullptr;
    for (std::uint64_t x = 0; x < imageWidth; ++x) {
      std::uint8_t* out = &image.rgba[static_cast<std::size_t>((y * imageWidth + x) * 4)];
      const bool masked = maskRow && ((maskRow[x / 8] >> (7 - x % 8)) & 1) != 0;
      if (bitCount == 32) {
        const std::uint8_t* pixel = row + x * 4;
        out[0] = pixel[2];
        out[1] = pixel[1];
        out[2] = pixel[0];
        out[3] = pixel[3];
        anyAlpha = anyAlpha || pixel[3] != 0;
        continue;
      }
      if (masked) continue;  // transparent: stays 0, 0, 0, 0
      const std::uint8_t* bgr = nullptr;
      if (bitCount == 24) {
        bgr = row + x * 3;
      } else {
        std::uint32_t index = 0;
        if (bitCount == 8) {
          index = row[x];
        } else if (bitCount == 4) {
          index = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
        } else {
          index = (row[x / 8] >> (7 - x % 8)) & 1;
        }
        if (index >= paletteSize) return std::nullopt;
        bgr = palette + index * kPaletteEntrySize;
      }
      out[0] = bgr[2];
      out[1] = bgr[1];
      out[2] = bgr[0];
      out[3] = 0xFF;
    }
  }

  if (bitCount == 32 && !anyAlpha) {
    for (std::uint64_t y = 0; y < imageHeight; ++y) {
      const std::uint8_t* maskRow = maskRows ? maskRows + (imageHeight - 1 - y) * maskStride : nullptr;
      for (std::uint64_t x = 0; x < imageWidth; ++x) {
        const bool masked = maskRow && ((maskRow[x / 8] >> (7 - x % 8)) & 1) != 0;
        image.rgba[static_cast<std::size_t>((y * imageWidth + x) * 4 + 3)] = masked ? 0 : 0xFF;
      }
    }
  }
  return image;
}

}  // namespace

std::optional<std::vector<ResourceEntry>> ParseResFile(const std::uint8_t* data, std::size_t size) {
  if (!data) return std::nullopt;
  std::vector<ResourceEntry> entries;
  std::size_t offset = 0;
  bool first = true;
  while (offset < size) {
    ByteReader sizes(data + offset, size - offset);
    const std::uint32_t dataSize = sizes.U32();
    const std::uint32_t headerSize = sizes.U32();
    if (!sizes.ok() || headerSize > size - offset || dataSize > size - offset - headerSize) {
      return std::nullopt;
    }

    ByteReader header(data + offset, headerSize);
    header.Take(8);  // the two sizes
    ResourceEntry entry;
    entry.type = header.Key();
    entry.name = header.Key();
    header.AlignTo4();
    header.U32();  // data version
    header.U16();  // memory flags
    entry.language = header.U16();
    header.U32();  // version
    header.U32();  // characteristics
    if (!header.ok()) return std::nullopt;

    // A 32-bit .res file opens with an empty entry of type and name 0; that is
    // what tells it from the 16-bit format.
    const bool nullEntry = IsNumber(entry.type, kResourceTypeNull);
    if (first && !(nullEntry && IsNumber(entry.name, 0) && dataSize == 0)) return std::nullopt;
    first = false;

    const std::uint8_t* body = data + offset + headerSize;
    if (!nullEntry) {
      entry.data.assign(body, body + dataSize);
      entries.push_back(std::move(entry));
    }

    // The next entry starts on a DWORD boundary; the last one's padding may be missing.
    const std::size_t end = offset + headerSize + dataSize;
    const std::size_t padding = (4 - end % 4) % 4;
    offset = padding <= size - end ? end + padding : size;
  }
  if (first) return std::nullopt;
  return entries;
}

const ResourceEntry* FindResourceEntry(const std::vector<ResourceEntry>& entries, std::uint16_t type,
                                  std::uint16_t id, std::uint16_t preferredLanguage) {
  const ResourceEntry* anyLanguage = nullptr;
  for (const ResourceEntry& entry : entries) {
    if (!IsNumber(entry.type, type) || !IsNumber(entry.name, id)) continue;
    if (entry.language == preferredLanguage) return &entry;
    if (!anyLanguage) anyLanguage = &entry;
  }
  return anyLanguage;
}

std::optional<DialogTemplate> ParseDialogTemplate(const std::uint8_t* data, std::size_t size) {
  ByteReader reader(data, size);
  DialogTemplate dialog;
  const std::uint16_t firstWord = reader.U16();
  const std::uint16_t secondWord = reader.U16();
  if (!reader.ok()) return std::nullopt;

  // An extended template starts with its version and the 0xFFFF signature; an
  // old one with its style.
  if (secondWord == kOrdinalMarker) {
    if (firstWord != kExtendedDialogVersion) return std::nullopt;
    dialog.extended = true;
    dialog.helpId = reader.U32();
    dialog.exStyle = reader.U32();
    dialog.style = reader.U32();
  } else {
    dialog.style = static_cast<std::uint32_t>(firstWord) | (static_cast<std::uint32_t>(secondWord) << 16);
    dialog.exStyle = reader.U32();
  }
  const std::uint16_t itemCount = reader.U16();
  dialog.x = reader.I16();
  dialog.y = reader.I16();
  dialog.cx = reader.I16();
  dialog.cy = reader.I16();
  dialog.menu = reader.SzOrOrd();
  dialog.windowClass = reader.SzOrOrd();
  dialog.title = reader.String();
  if (dialog.style & kDialogStyleSetFont) {
    dialog.pointSize = reader.U16();
    if (dialog.extended) {
      dialog.weight = reader.U16();
      dialog.italic = reader.U8() != 0;
      dialog.charset = reader.U8();
    }
    dialog.typeface = reader.String();
  }

  for (std::uint16_t i = 0; i < itemCount && reader.ok(); ++i) {
    reader.AlignTo4();
    DialogItem item = ReadDialogItem(reader, dialog.extended);
    if (reader.ok()) dialog.items.push_back(std::move(item));
  }
  if (!reader.ok()) return std::nullopt;
  return dialog;
}

std::optional<std::u16string> FindString(const std::vector<ResourceEntry>& entries,
                                         std::uint16_t id) {
  const auto blockId = static_cast<std::uint16_t>(id / kStringsPerBlock + 1);
  const ResourceEntry* block = FindResourceEntry(entries, kResourceTypeString, blockId);
  if (!block) return std::nullopt;

  ByteReader reader(block->data.data(), block->data.size());
  const unsigned slot = id % kStringsPerBlock;
  for (unsigned i = 0; i <= slot; ++i) {
    const std::uint16_t length = reader.U16();
    const std::uint8_t* units = reader.Take(static_cast<std::size_t>(length) * 2);
    if (!reader.ok()) return std::nullopt;
    if (i != slot) continue;
    if (length == 0) return std::nullopt;
    std::u16string text;
    text.reserve(length);
    for (std::size_t k = 0; k < length; ++k) {
      text.push_back(static_cast<char16_t>(units[2 * k] | (units[2 * k + 1] << 8)));
    }
    return text;
  }
  return std::nullopt;
}

std::optional<IconImage> FindIcon(const std::vector<ResourceEntry>& entries, std::uint16_t groupId) {
  const ResourceEntry* group = FindResourceEntry(entries, kResourceTypeGroupIcon, groupId);
  if (!group) return std::nullopt;

  ByteReader reader(group->data.data(), group->data.size());
  const std::uint16_t reserved = reader.U16();
  const std::uint16_t directoryType = reader.U16();
  const std::uint16_t count = reader.U16();
  if (!reader.ok() || reserved != 0 || directoryType != kIconDirectoryType || count == 0) {
    return std::nullopt;
  }

  IconCandidate best;
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::uint8_t width = reader.U8();
    const std::uint8_t height = reader.U8();
    reader.U8();   // colour count
    reader.U8();   // reserved
    reader.U16();  // planes
    IconCandidate candidate;
    candidate.bitCount = reader.U16();
    reader.U32();  // bytes in the image
    candidate.id = reader.U16();
    if (!reader.ok()) return std::nullopt;
    candidate.pixels = static_cast<long>(width ? width : kIconDirectoryFullSize) *
                       (height ? height : kIconDirectoryFullSize);
    if (i == 0 || candidate.BetterThan(best)) best = candidate;
  }

  const ResourceEntry* image = FindResourceEntry(entries, kResourceTypeIcon, best.id, group->language);
  if (!image) return std::nullopt;
  return DecodeIconImage(image->data);
}

std::wstring ToWide(const std::u16string& text) {
  std::wstring wide;
  if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
    wide.assign(text.begin(), text.end());
  } else {
    wide.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char32_t unit = text[i];
      const bool high = unit >= 0xD800 && unit <= 0xDBFF;
      const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
      if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        const char32_t next = text[++i];
        wide.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00)));
      } else if (high || low) {
        // A lone surrogate is no character; keep the text valid for UTF-8 consumers.
        wide.push_back(static_cast<wchar_t>(kReplacementCharacter));
      } else {
        wide.push_back(static_cast<wchar_t>(unit));
      }
    }
  }
  return wide;
}

}  // namespace fx
