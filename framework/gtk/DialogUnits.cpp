#include "framework/gtk/DialogUnits.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pthread.h>

#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/core/Probe.h"
#include "framework/core/String.h"
#include "framework/core/resources/ResourceData.h"
#include "framework/core/WinApiSubset.h"
#include "framework/gtk/Resources.h"
#include "framework/gtk/Text.h"

namespace fxgtk {

namespace {

constexpr char kThreadName[] = "dialog-fonts";
constexpr char kSample[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

using FontKey = std::pair<std::string, int>;  // family, points

FontKey KeyOf(const fx::DialogTemplate& t) { return {ToUtf8(fx::ToWide(t.typeface)), t.pointSize}; }

DialogBaseUnits Measure(PangoContext* context, const FontKey& font) {
  DialogBaseUnits units;
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font.first.c_str());
  pango_font_description_set_size(description, font.second * PANGO_SCALE);
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_text(layout, kSample, -1);
  pango_layout_set_font_description(layout, description);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);
  pango_font_description_free(description);
  if (width > 0 && height > 0) {
    units.x = (width / 26 + 1) / 2;
    units.y = height;
  }
  return units;
}

// A setting of the display's (-1 where it has none), as GTK's settings read it.
int IntSetting(GdkScreen* screen, const char* name) {
  GValue value = G_VALUE_INIT;
  g_value_init(&value, G_TYPE_INT);
  const int result = gdk_screen_get_setting(screen, name, &value) ? g_value_get_int(&value) : -1;
  g_value_unset(&value);
  return result;
}

std::string StringSetting(GdkScreen* screen, const char* name) {
  GValue value = G_VALUE_INIT;
  g_value_init(&value, G_TYPE_STRING);
  std::string result;
  if (gdk_screen_get_setting(screen, name, &value) && g_value_get_string(&value) != nullptr)
    result = g_value_get_string(&value);
  g_value_unset(&value);
  return result;
}

// Everything of a Pango context, besides the font asked for, that can change
// how wide and high a text comes out.
struct TextSettings {
  double resolution = 96.0;
  std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options{nullptr,
                                                                                      cairo_font_options_destroy};
  PangoLanguage* language = nullptr;
  bool roundGlyphPositions = true;
  std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> base{nullptr,
                                                                                    pango_font_description_free};

  static TextSettings Of(PangoContext* context) {
    TextSettings settings;
    settings.resolution = pango_cairo_context_get_resolution(context);
    if (const cairo_font_options_t* options = pango_cairo_context_get_font_options(context))
      settings.options.reset(cairo_font_options_copy(options));
    settings.language = pango_context_get_language(context);
    settings.roundGlyphPositions = pango_context_get_round_glyph_positions(context);
    // The context's own font, less what a template sets: its weight, style
    // and the like still apply to the template's font.
    settings.base.reset(pango_font_description_copy(pango_context_get_font_description(context)));
    pango_font_description_unset_fields(settings.base.get(),
                                        static_cast<PangoFontMask>(PANGO_FONT_MASK_FAMILY | PANGO_FONT_MASK_SIZE));
    return settings;
  }

  // What GTK gives a widget on the default screen, as far as it can be known
  // before there is a widget.
  static TextSettings ForDefaultScreen() {
    TextSettings settings;
    // GTK's settings give the screen its font options when they are first
    // asked for (the engine asks for them too, when it starts).
    gtk_settings_get_default();
    GdkScreen* screen = gdk_screen_get_default();
    const double resolution = screen != nullptr ? gdk_screen_get_resolution(screen) : -1.0;
    settings.resolution = resolution > 0 ? resolution : 96.0;
    if (const cairo_font_options_t* options = screen != nullptr ? gdk_screen_get_font_options(screen) : nullptr)
      settings.options.reset(cairo_font_options_copy(options));
    settings.language = gtk_get_default_language();
    settings.base.reset(pango_font_description_new());
    return settings;
  }

  // What GTK's settings will most likely give the default screen, worked
  // out from the display's own settings (XSETTINGS on X11) the way GTK 3
  // works them out, without making GTK's settings object, which loads the
  // theme first (about 13 ms). Only a guess to measure with early: what is
  // measured with it is used when GTK's settings turn out the same (GTK's
  // settings files, or another version's way of working them out, can make
  // them differ).
  static TextSettings LikelyForDefaultScreen() {
    TextSettings settings;
    settings.language = gtk_get_default_language();
    settings.base.reset(pango_font_description_new());
    GdkScreen* screen = gdk_screen_get_default();
    if (screen == nullptr) return settings;
    const int dpi = IntSetting(screen, "gtk-xft-dpi");
    const char* dpiScale = g_getenv("GDK_DPI_SCALE");
    const double scale = dpiScale != nullptr ? g_ascii_strtod(dpiScale, nullptr) : 0.0;
    settings.resolution = dpi > 0 ? dpi / 1024.0 * (scale != 0.0 ? scale : 1.0) : 96.0;
#if defined(FX_TEST_PROBE)
    // Test builds can be told to guess wrong, to check what is measured then.
    if (std::getenv("VELMORA_PROBE_GUESS_TEXT_SETTINGS_WRONG") != nullptr) settings.resolution += 24.0;
#endif

    const int hinting = IntSetting(screen, "gtk-xft-hinting");
    const std::string hintStyle = StringSetting(screen, "gtk-xft-hintstyle");
    cairo_hint_style_t style = CAIRO_HINT_STYLE_DEFAULT;
    if (hinting == 0) {
      style = CAIRO_HINT_STYLE_NONE;
    } else if (hinting == 1) {
      if (hintStyle == "hintnone") style = CAIRO_HINT_STYLE_NONE;
      if (hintStyle == "hintslight") style = CAIRO_HINT_STYLE_SLIGHT;
      if (hintStyle == "hintmedium") style = CAIRO_HINT_STYLE_MEDIUM;
      if (hintStyle == "hintfull") style = CAIRO_HINT_STYLE_FULL;
    }
    const std::string rgba = StringSetting(screen, "gtk-xft-rgba");
    cairo_subpixel_order_t order = CAIRO_SUBPIXEL_ORDER_DEFAULT;
    if (rgba == "rgb") order = CAIRO_SUBPIXEL_ORDER_RGB;
    if (rgba == "bgr") order = CAIRO_SUBPIXEL_ORDER_BGR;
    if (rgba == "vrgb") order = CAIRO_SUBPIXEL_ORDER_VRGB;
    if (rgba == "vbgr") order = CAIRO_SUBPIXEL_ORDER_VBGR;
    const int antialias = IntSetting(screen, "gtk-xft-antialias");
    cairo_antialias_t mode = CAIRO_ANTIALIAS_DEFAULT;
    if (antialias == 0) mode = CAIRO_ANTIALIAS_NONE;
    if (antialias == 1) mode = order != CAIRO_SUBPIXEL_ORDER_DEFAULT ? CAIRO_ANTIALIAS_SUBPIXEL : CAIRO_ANTIALIAS_GRAY;

    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(options, style);
    cairo_font_options_set_subpixel_order(options, order);
    cairo_font_options_set_antialias(options, mode);
    settings.options.reset(options);
    return settings;
  }

  void ApplyTo(PangoContext* context) const {
    pango_cairo_context_set_resolution(context, resolution);
    pango_cairo_context_set_font_options(context, options.get());
    pango_context_set_language(context, language);
    pango_context_set_round_glyph_positions(context, roundGlyphPositions);
    pango_context_set_font_description(context, base.get());
  }

  bool SameAs(const TextSettings& other) const {
    const bool sameOptions = (!options && !other.options) ||
                             (options && other.options && cairo_font_options_equal(options.get(), other.options.get()));
    return resolution == other.resolution && sameOptions && language == other.language &&
           roundGlyphPositions == other.roundGlyphPositions &&
           pango_font_description_equal(base.get(), other.base.get());
  }
};

struct Beforehand {
  TextSettings settings;
  std::map<FontKey, DialogBaseUnits> units;
  // The settings are handed to the thread once the window's thread has read
  // them.
  std::mutex mutex;
  std::condition_variable settingsGiven;
  bool given = false;
};

// A plain thread, not std::async: its future's shared state would put the
// standard library's shared-pointer code into the program, where it stands
// in for the engine's own copy.
std::unique_ptr<Beforehand> g_beforehand;
struct MeasuringThread {
  std::thread thread;
  ~MeasuringThread() {
    if (thread.joinable()) thread.join();
  }
} g_measuring;
bool g_started = false;

std::vector<FontKey> TemplateFonts() {
  std::vector<FontKey> fonts;
  for (const fx::ResourceEntry& entry : AppResources()) {
    if (!entry.type.isNumber || entry.type.number != RT_DIALOG) continue;
    const auto t = fx::ParseDialogTemplate(entry.data.data(), entry.data.size());
    if (!t || t->typeface.empty() || t->pointSize == 0) continue;
    const FontKey key = KeyOf(*t);
    bool known = false;
    for (const FontKey& font : fonts) known = known || font == key;
    if (!known) fonts.push_back(key);
  }
  return fonts;
}

// Runs while the window's thread reads GTK's settings (about 15 ms) and then
// makes the engine's context, which on two processors shares them with the
// engine's network process: what the thread still has to do by then slows
// the engine's start. So the fonts are measured with the likely settings
// before GTK's are known, and only measured again (in about half the time,
// the fonts being loaded by then) where GTK's settings differ.
void MeasureBeforehand(Beforehand* result, std::vector<FontKey> fonts, TextSettings likely) {
  // Fontconfig's configuration and caches, which come first for any font.
  FcInit();
  PangoFontMap* fontMap = pango_cairo_font_map_new();
  PangoContext* context = pango_font_map_create_context(fontMap);
  likely.ApplyTo(context);
  std::map<FontKey, DialogBaseUnits> units;
  for (const FontKey& font : fonts) units[font] = Measure(context, font);
  {
    std::unique_lock<std::mutex> lock(result->mutex);
    result->settingsGiven.wait(lock, [result] { return result->given; });
  }
  const bool held = result->settings.SameAs(likely);
  FxProbeLog("dialog-fonts likely settings %s", held ? "held" : "missed");
  if (!held) {
    result->settings.ApplyTo(context);
    for (const FontKey& font : fonts) units[font] = Measure(context, font);
  }
  result->units = std::move(units);
  g_object_unref(context);
  g_object_unref(fontMap);
}

}  // namespace

void StartMeasuringDialogFonts() {
  if (g_started) return;
  g_started = true;
#if defined(FX_TEST_PROBE)
  // Test builds can be told to measure on the window's thread only, to
  // compare the two.
  if (std::getenv("VELMORA_PROBE_MEASURE_FONTS_IN_WINDOW") != nullptr) return;
#endif
  std::vector<FontKey> fonts = TemplateFonts();
  if (fonts.empty()) return;
  g_beforehand.reset(new Beforehand());
  g_measuring.thread = std::thread(MeasureBeforehand, g_beforehand.get(), std::move(fonts),
                                   TextSettings::LikelyForDefaultScreen());
  // Named before the window's thread goes on, so that tools (and the tests)
  // can tell it from the engine's threads.
  pthread_setname_np(g_measuring.thread.native_handle(), kThreadName);
  // GTK's settings are read on the window's thread; the first read sets up
  // the theme, about 13 ms, while the thread measures.
  TextSettings settings = TextSettings::ForDefaultScreen();
  {
    std::lock_guard<std::mutex> lock(g_beforehand->mutex);
    g_beforehand->settings = std::move(settings);
    g_beforehand->given = true;
  }
  g_beforehand->settingsGiven.notify_one();
}

DialogBaseUnits DialogBaseUnitsFor(const fx::DialogTemplate& t, GtkWidget* widget) {
  if (t.typeface.empty() || t.pointSize == 0) return DialogBaseUnits();
  if (g_measuring.thread.joinable()) g_measuring.thread.join();
  const Beforehand* beforehand = g_beforehand.get();
  PangoContext* context = gtk_widget_get_pango_context(widget);
  const FontKey font = KeyOf(t);
  if (beforehand && beforehand->settings.SameAs(TextSettings::Of(context))) {
    const auto found = beforehand->units.find(font);
    if (found != beforehand->units.end()) {
      FxProbeLog("dialog-units %d %d %s measured beforehand", found->second.x, found->second.y, font.first.c_str());
      return found->second;
    }
  }
  const DialogBaseUnits units = Measure(context, font);
  FxProbeLog("dialog-units %d %d %s measured in the window", units.x, units.y, font.first.c_str());
  return units;
}

}  // namespace fxgtk
