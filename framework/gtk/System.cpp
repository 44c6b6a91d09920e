// System services with the Windows semantics.
#include <gtk/gtk.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "framework/core/Backend.h"
#include "framework/core/WinApp.h"
#include "framework/gtk/Text.h"
#include "framework/gtk/WindowRecord.h"

namespace {
constexpr int kIconSize = 32;
constexpr int kSmallIconSize = 16;

GdkMonitor* PrimaryMonitor() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return nullptr;
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  return monitor != nullptr ? monitor : gdk_display_get_monitor(display, 0);
}

GdkRectangle PrimaryMonitorGeometry() {
  GdkRectangle geometry = {0, 0, 0, 0};
  if (GdkMonitor* monitor = PrimaryMonitor()) gdk_monitor_get_geometry(monitor, &geometry);
  return geometry;
}
}  // namespace

int GetSystemMetrics(int nIndex) {
  const fxgtk::FrameExtents frame = fxgtk::CurrentFrameExtents();
  switch (nIndex) {
    case SM_CXSCREEN:
      return PrimaryMonitorGeometry().width;
    case SM_CYSCREEN:
      return PrimaryMonitorGeometry().height;
    case SM_CXDLGFRAME:
      return frame.left;
    case SM_CYDLGFRAME:
      return frame.bottom;
    case SM_CYCAPTION:
      return frame.top - frame.bottom;
    case SM_CXICON:
    case SM_CYICON:
      return kIconSize;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return kSmallIconSize;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 0;  // GTK draws no sunken 3-D edges
    default:
      return 0;
  }
}

// The work area is the primary monitor less the panels the window manager
// reserves (_NET_WORKAREA), as Windows leaves out its task bar.
BOOL SystemParametersInfoW(UINT uiAction, UINT, LPVOID pvParam, UINT) {
  if (uiAction != SPI_GETWORKAREA || pvParam == nullptr) return FALSE;
  GdkRectangle area = {0, 0, 0, 0};
  if (GdkMonitor* monitor = PrimaryMonitor()) gdk_monitor_get_workarea(monitor, &area);
  auto* rect = static_cast<RECT*>(pvParam);
  rect->left = area.x;
  rect->top = area.y;
  rect->right = area.x + area.width;
  rect->bottom = area.y + area.height;
  return TRUE;
}

// GTK's widgets need no registration; the browser engine is started by the
// entry point.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX*) { return TRUE; }

CString FxExecutableBaseName() {
  std::vector<char> path(PATH_MAX + 1, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return CString(_T("velmora"));
  gchar* base = g_path_get_basename(path.data());
  std::string name = base;
  g_free(base);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return CString(fxgtk::FromUtf8(name.c_str()));
}

// Desktop sessions here have no restart manager to register with.
void FxRegisterApplicationRestart() {}
