// Build-time tool: writes the program's icon as the PNG sizes a Linux desktop
// looks up (hicolor theme), taken from the compiled resource script, so the
// desktop shows the very icon the program and the Windows build carry.
//
//   make_icons RES_FILE ICON_ID OUTPUT_DIR SIZE...
//
// writes OUTPUT_DIR/<SIZE>x<SIZE>/apps/velmora.png for each size, scaled from
// the largest image of the icon group (128 px today: the 256 px file is an
// enlargement, still better than the desktop stretching a 48 px one).
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/core/resources/ResourceData.h"

namespace {

constexpr int kBitsPerSample = 8;
constexpr int kRgbaChannels = 4;
constexpr int kSmallestSize = 1;
constexpr int kLargestSize = 1024;

int Fail(const std::string& message) {
  std::fprintf(stderr, "make_icons: %s\n", message.c_str());
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return Fail("usage: make_icons RES_FILE ICON_ID OUTPUT_DIR SIZE...");
  const std::string resPath = argv[1];
  const long iconId = std::strtol(argv[2], nullptr, 10);
  const std::string outputDir = argv[3];

  std::ifstream in(resPath, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return Fail("cannot read " + resPath);
  const auto entries = fx::ParseResFile(bytes.data(), bytes.size());
  if (!entries) return Fail(resPath + " is not a compiled resource file");
  const auto icon = fx::FindIcon(*entries, static_cast<std::uint16_t>(iconId));
  if (!icon) return Fail("no decodable icon " + std::to_string(iconId) + " in " + resPath);

  // The pixbuf only borrows the decoded pixels, which outlive it here.
  GdkPixbuf* source = gdk_pixbuf_new_from_data(icon->rgba.data(), GDK_COLORSPACE_RGB, TRUE, kBitsPerSample,
                                               icon->width, icon->height, icon->width * kRgbaChannels,
                                               nullptr, nullptr);
  int status = EXIT_SUCCESS;
  for (int i = 4; i < argc && status == EXIT_SUCCESS; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < kSmallestSize || size > kLargestSize) {
      status = Fail(std::string("bad size ") + argv[i]);
      break;
    }
    const std::string dir = outputDir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    g_mkdir_with_parents(dir.c_str(), 0755);
    GdkPixbuf* scaled = gdk_pixbuf_scale_simple(source, size, size, GDK_INTERP_HYPER);
    GError* error = nullptr;
    const std::string path = dir + "/velmora.png";
    if (!gdk_pixbuf_save(scaled, path.c_str(), "png", &error, "compression", "9", nullptr)) {
      status = Fail(path + ": " + (error ? error->message : "cannot write"));
      g_clear_error(&error);
    }
    g_object_unref(scaled);
  }
  g_object_unref(source);
  return status;
}
