#include "framework/gtk/LocalContentSettings.h"

namespace fxgtk {

void ConfigureForLocalContent(WebKitWebView* view) {
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  // Study pages play no media, make no sound and draw no 3-D: those engines
  // need not be set up (measured: up to 2 MiB each, bench/feature_switches.py).
  webkit_settings_set_enable_media(settings, FALSE);
  webkit_settings_set_enable_webaudio(settings, FALSE);
  webkit_settings_set_enable_webgl(settings, FALSE);
  // The deck's pages are local content of one origin (deck/DeckScheme.h);
  // without this the engine keeps each local page apart from the others and
  // frames could not script each other. No file: request ever leaves the
  // web process (deck/WebProcessExtension.cpp).
  webkit_settings_set_allow_file_access_from_file_urls(settings, TRUE);
}

}  // namespace fxgtk
