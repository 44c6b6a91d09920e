// Dialogs on GTK: windows built from the program's dialog templates, their
// controls, and the keyboard and close handling Windows gives every dialog.
#include <algorithm>
#include <cwctype>

#include "framework/core/Backend.h"
#include "framework/core/Dc.h"
#include "framework/core/Dialog.h"
#include "framework/core/DialogEx.h"
#include "framework/core/Probe.h"
#include "framework/core/WinApp.h"
#include "framework/gtk/DialogUnits.h"
#include "framework/gtk/Painting.h"
#include "framework/gtk/Resources.h"
#include "framework/gtk/Text.h"
#include "framework/gtk/WindowIcon.h"
#include "framework/gtk/WindowManagerHints.h"
#include "framework/gtk/WindowMenu.h"
#include "framework/gtk/WindowRecord.h"

namespace fxgtk {

namespace {

constexpr int kClassButton = 0x80;
constexpr int kClassStatic = 0x82;
constexpr WORD BN_CLICKED = 0;

int ToPixelsX(int dlu, const DialogBaseUnits& u) { return (dlu * u.x + 2) / 4; }
int ToPixelsY(int dlu, const DialogBaseUnits& u) { return (dlu * u.y + 4) / 8; }

// ---- Controls ----------------------------------------------------------------

gboolean OnStaticDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
  HWND h = static_cast<HWND>(data);
  if (!IsLiveWindow(h)) return FALSE;
  HDC__ dc;
  dc.cr = cr;
  HBRUSH brush = reinterpret_cast<HBRUSH>(
      Send(h->parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(&dc), reinterpret_cast<LPARAM>(h)));
  if (!IsLiveWindow(h)) return FALSE;
  const int width = gtk_widget_get_allocated_width(widget);
  const int height = gtk_widget_get_allocated_height(widget);
  if (brush != nullptr && !brush->hollow) {
    const RECT all = {0, 0, width, height};
    FxFillRect(CDC::FromHandle(&dc), all, brush);
  }
  if ((h->style & 0x1F) == SS_ICON) {
    if (GdkPixbuf* pixbuf = IconPixbuf(h->iconImage)) {
      const int size = std::min(width, height);
      GdkPixbuf* scaled = gdk_pixbuf_scale_simple(pixbuf, size, size, GDK_INTERP_BILINEAR);
      gdk_cairo_set_source_pixbuf(cr, scaled, 0, 0);
      cairo_paint(cr);
      g_object_unref(scaled);
    }
  } else if (!h->text.empty()) {
    std::string text = ToUtf8(h->text);
    if (!(h->style & SS_NOPREFIX)) text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, text.c_str());
    GdkRGBA color;
    gtk_style_context_get_color(gtk_widget_get_style_context(widget), GTK_STATE_FLAG_NORMAL, &color);
    gdk_cairo_set_source_rgba(cr, &color);
    pango_layout_set_width(layout, width * PANGO_SCALE);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
  }
  return FALSE;
}

void OnButtonClicked(GtkButton*, gpointer data) {
  HWND h = static_cast<HWND>(data);
  if (!IsLiveWindow(h) || !IsLiveWindow(h->parent)) return;
  Send(h->parent, WM_COMMAND, MAKEWPARAM(h->id, BN_CLICKED), reinterpret_cast<LPARAM>(h));
}

void CreateControl(HWND dialog, const fx::DialogItem& item, const DialogBaseUnits& units) {
  const RECT rect = {ToPixelsX(item.x, units), ToPixelsY(item.y, units),
                     ToPixelsX(item.x + item.cx, units), ToPixelsY(item.y + item.cy, units)};
  int controlClass = 0;
  if (item.windowClass.kind == fx::SzOrOrdinal::Kind::Ordinal) {
    controlClass = item.windowClass.ordinal;
  } else {
    const std::wstring name = fx::ToWide(item.windowClass.text);
    std::wstring lower;
    for (wchar_t c : name) lower += static_cast<wchar_t>(std::towlower(c));
    if (lower == L"static") controlClass = kClassStatic;
    if (lower == L"button") controlClass = kClassButton;
  }
  const std::wstring title = item.title.kind == fx::SzOrOrdinal::Kind::String
                                 ? fx::ToWide(item.title.text)
                                 : std::wstring();
  GtkWidget* widget = nullptr;
  if (controlClass == kClassButton) {
    std::string label = ToUtf8(title);
    std::replace(label.begin(), label.end(), '&', '_');
    widget = gtk_button_new_with_mnemonic(label.c_str());
  } else {
    widget = gtk_drawing_area_new();
  }
  HWND h = CreateChild(dialog, widget, false, item.style, item.exStyle, item.id, rect);
  h->controlClass = controlClass;
  h->text = title;
  if (controlClass == kClassButton) {
    g_signal_connect(widget, "clicked", G_CALLBACK(OnButtonClicked), h);
    if ((item.style & 0xF) == BS_DEFPUSHBUTTON) {
      gtk_widget_set_can_default(widget, TRUE);
      gtk_window_set_default(GTK_WINDOW(dialog->window), widget);
    }
  } else {
    if (item.title.kind == fx::SzOrOrdinal::Kind::Ordinal) h->iconImage = FxLoadIcon(item.title.ordinal);
    g_signal_connect(widget, "draw", G_CALLBACK(OnStaticDraw), h);
  }
}

// ---- Top-level events ----------------------------------------------------------

gboolean OnClientDraw(GtkWidget*, cairo_t* cr, gpointer data) {
  HWND h = static_cast<HWND>(data);
  if (IsLiveWindow(h)) PaintWindow(h, cr);
  return FALSE;
}

// How long a size the program did not ask for may last before a window
// without a sizing border returns to its own size, and how often it looks
// again while the learner still holds the mouse button of a drag. Maximizing
// also reports a new size, sometimes before the new state: the state is
// checked only then.
constexpr guint kSnapBackDelayMs = 250;
// How many times the window asks for its size back from one foreign size.
constexpr int kSnapBackAttempts = 3;
// How many looks a held button, with the size unchanged, delays the request.
constexpr int kSnapBackHeldLooks = 8;

bool PointerButtonHeld(GtkWidget* window) {
  GdkWindow* gdkWindow = gtk_widget_get_window(window);
  if (gdkWindow == nullptr) return false;
  GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(gdkWindow));
  GdkModifierType mask = GdkModifierType(0);
  gdk_device_get_state(gdk_seat_get_pointer(seat), gdkWindow, nullptr, &mask);
  return (mask & (GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK)) != 0;
}

bool HasForeignNormalSize(HWND h) {
  GdkWindow* gdkWindow = gtk_widget_get_window(h->window);
  const GdkWindowState state = gdkWindow ? gdk_window_get_state(gdkWindow) : GdkWindowState(0);
  const bool normal = !(state & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_ICONIFIED |
                                 GDK_WINDOW_STATE_FULLSCREEN));
  return normal && !h->zoomed && !h->iconic && !(h->style & WS_THICKFRAME) &&
         h->normalClientWidth > 0 &&
         (h->clientWidth != h->normalClientWidth || h->clientHeight != h->normalClientHeight);
}

gboolean SnapBack(gpointer data) {
  HWND h = static_cast<HWND>(data);
  h->snapBackSource = 0;
  if (!HasForeignNormalSize(h)) return G_SOURCE_REMOVE;
  // Window managers ignore (xfwm4, KWin) or fight (mutter) a resize asked for
  // during the learner's drag: wait until the drag is over. Under Xwayland
  // the button can look held long after a compositor's drag took it away:
  // the wait is bounded.
  if (PointerButtonHeld(h->window) && ++h->snapBackHeldLooks < kSnapBackHeldLooks) {
    h->snapBackSource = g_timeout_add(kSnapBackDelayMs, SnapBack, h);
    return G_SOURCE_REMOVE;
  }
  h->snapBackHeldLooks = 0;
  // Asked a few times from this very size and the manager kept it (a work
  // area smaller than the window): the window takes the manager's size. A
  // request can also be lost in a drag the program could not see (the
  // compositor's own, under Xwayland): hence more than one, further apart.
  const bool sameSize = h->clientWidth == h->snapBackFromWidth && h->clientHeight == h->snapBackFromHeight;
  h->snapBackAttempts = sameSize ? h->snapBackAttempts + 1 : 1;
  if (h->snapBackAttempts > kSnapBackAttempts) {
    FxProbeLog("snap-back refused at %d,%d", h->clientWidth, h->clientHeight);
    return G_SOURCE_REMOVE;
  }
  h->snapBackFromWidth = h->clientWidth;
  h->snapBackFromHeight = h->clientHeight;
  FxProbeLog("snap-back to %d,%d", h->normalClientWidth, h->normalClientHeight);
  gtk_window_resize(GTK_WINDOW(h->window), h->normalClientWidth, h->normalClientHeight);
  // A manager that refuses sends no new size: look again, to know.
  h->snapBackSource = g_timeout_add(kSnapBackDelayMs << h->snapBackAttempts, SnapBack, h);
  return G_SOURCE_REMOVE;
}

// The window manager may resize any window it can maximize; a window without
// a sizing border takes its own size back.
void KeepSizeWithoutSizingBorder(HWND h) {
  if (h->clientWidth == h->normalClientWidth && h->clientHeight == h->normalClientHeight) {
    h->snapBackFromWidth = h->snapBackFromHeight = -1;
    h->snapBackAttempts = 0;
    return;
  }
  if (!HasForeignNormalSize(h)) return;
  // Each new size starts the wait again: while a drag still moves the
  // window, nothing is asked (the only sign of a compositor's drag under
  // Xwayland, where the program never sees the button).
  if (h->snapBackSource != 0) g_source_remove(h->snapBackSource);
  h->snapBackHeldLooks = 0;
  h->snapBackSource = g_timeout_add(kSnapBackDelayMs, SnapBack, h);
}

// The configure event tells where the window went. Its size is the
// toplevel's, which with client-side decorations (GNOME and Weston on
// Wayland) holds the title bar and the shadows too: the client size comes
// from the client area's own allocation instead (OnClientAllocated).
gboolean OnConfigure(GtkWidget* window, GdkEventConfigure* event, gpointer data) {
  HWND h = static_cast<HWND>(data);
  if (!IsLiveWindow(h)) return FALSE;
  GdkRectangle frame;
  gdk_window_get_frame_extents(gtk_widget_get_window(window), &frame);
  h->rect = {frame.x, frame.y, frame.x + frame.width, frame.y + frame.height};
  FxProbeLog("configure frame=%d,%d,%d,%d toplevel=%d,%d", frame.x, frame.y, frame.width,
             frame.height, event->width, event->height);
  CorrectPlacementForFrame(h);
  if (IsLiveWindow(h)) NotifyPositionChanged(h, SWP_NOZORDER);
  return FALSE;
}

gboolean ReportClientSize(gpointer data) {
  HWND h = static_cast<HWND>(data);
  h->clientSizeSource = 0;
  GtkAllocation allocation;
  gtk_widget_get_allocation(h->client, &allocation);
  // Before the window shows, the client size is the one the program set;
  // GTK's first allocation (at realization, the template's size) is not.
  if (h->iconic || !gtk_widget_get_mapped(h->window) ||
      (allocation.width == h->clientWidth && allocation.height == h->clientHeight))
    return G_SOURCE_REMOVE;
  h->clientWidth = allocation.width;
  h->clientHeight = allocation.height;
  FxProbeLog("client-size %d,%d", allocation.width, allocation.height);
  NotifyPositionChanged(h, SWP_NOZORDER);
  if (IsLiveWindow(h)) KeepSizeWithoutSizingBorder(h);
  return G_SOURCE_REMOVE;
}

// The client area is what GTK gives the client layout: the window less the
// frame, whoever draws the frame. The program hears of it just after GTK's
// layout pass: children it resizes during that pass would keep their old size.
void OnClientAllocated(GtkWidget*, GdkRectangle*, gpointer data) {
  HWND h = static_cast<HWND>(data);
  if (IsLiveWindow(h) && gtk_widget_get_mapped(h->window) && h->clientSizeSource == 0)
    h->clientSizeSource = g_idle_add_full(G_PRIORITY_HIGH_IDLE, ReportClientSize, h, nullptr);
}

gboolean OnWindowState(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  HWND h = static_cast<HWND>(data);
  if (!IsLiveWindow(h)) return FALSE;
  const GdkWindowState state = event->new_window_state;
  const bool iconic = (state & GDK_WINDOW_STATE_ICONIFIED) != 0;
  const bool zoomed = (state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  // Focus and other changes of no interest here come through this event too.
  if (!(event->changed_mask & (GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_MAXIMIZED)))
    return FALSE;
  FxProbeLog("state iconic=%d zoomed=%d", iconic ? 1 : 0, zoomed ? 1 : 0);
  ManagerReportedState(h, iconic, zoomed);
  return FALSE;
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
  HWND h = static_cast<HWND>(data);
  // The close box and Alt+F4 are the system menu's Close.
  if (IsLiveWindow(h) && h->enabled) Send(h, WM_SYSCOMMAND, SC_CLOSE, 0);
  return TRUE;  // the program decides whether the window goes
}

bool IsDialogKey(guint keyval) {
  return keyval == GDK_KEY_Escape || keyval == GDK_KEY_Return || keyval == GDK_KEY_KP_Enter ||
         keyval == GDK_KEY_ISO_Enter;
}

// The window sees a key a second time when the page leaves it unhandled;
// the window acts on it once.
bool IsRepeatOfLastKey(const GdkEventKey* event) {
  static guint32 lastTime = 0;
  static guint16 lastKeycode = 0;
  if (event->time == lastTime && event->hardware_keycode == lastKeycode) return true;
  lastTime = event->time;
  lastKeycode = event->hardware_keycode;
  return false;
}

gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
  HWND h = static_cast<HWND>(data);
  const guint modifiers = event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SHIFT_MASK |
                                          GDK_SUPER_MASK);
  // Alt+Space opens the window menu, when the window manager lets the key through.
  if (IsLiveWindow(h) && h->enabled && modifiers == GDK_MOD1_MASK && event->keyval == GDK_KEY_space &&
      (h->style & WS_SYSMENU)) {
    PopUpWindowMenu(h, reinterpret_cast<GdkEvent*>(event));
    return TRUE;
  }
  // Alt+F4 is the window manager's on X11; a compositor that leaves it to
  // the window (Weston) gets the close box's answer, and the page never sees
  // the key.
  if (IsLiveWindow(h) && h->enabled && modifiers == GDK_MOD1_MASK && event->keyval == GDK_KEY_F4 &&
      (h->style & WS_SYSMENU)) {
    if (!IsRepeatOfLastKey(event)) {
      FxProbeLog("close-key");
      Send(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    return TRUE;
  }
  if (!IsLiveWindow(h) || !h->enabled || modifiers != 0 || !IsDialogKey(event->keyval))
    return FALSE;
  if (IsRepeatOfLastKey(event)) return FALSE;
  // Escape is the dialog's Cancel command and Enter its OK command. The page
  // still gets the key, so Enter keeps working in its own controls.
  const int command = event->keyval == GDK_KEY_Escape ? IDCANCEL : IDOK;
  FxProbeLog("dialog-key command=%d", command);
  Send(h, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  return FALSE;
}

// The window's X resources exist: what it asks of the window manager, and
// its icons if the program has set them already, go to them now.
void OnRealize(GtkWidget*, gpointer data) {
  HWND h = static_cast<HWND>(data);
  ApplyWindowManagerHints(gtk_widget_get_window(h->window), h->style);
  ApplyWindowIcons(h);
}

}  // namespace

}  // namespace fxgtk

using namespace fxgtk;

HWND FxCreateDialogWindow(CDialog* pDialog, HWND hWndOwner) {
  const auto dialogTemplate = FindDialogTemplate(pDialog->GetTemplateId());
  if (!dialogTemplate) return nullptr;
  const fx::DialogTemplate& t = *dialogTemplate;

  HWND h = NewWindowRecord();
  h->topLevel = true;
  h->isDialog = true;
  h->owner = IsLiveWindow(hWndOwner) ? hWndOwner : nullptr;
  h->style = t.style;
  h->exStyle = t.exStyle;
  h->text = fx::ToWide(t.title);

  h->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  h->widget = h->window;
  h->client = gtk_layout_new(nullptr, nullptr);
  gtk_container_add(GTK_CONTAINER(h->window), h->client);
  gtk_widget_show(h->client);
  gtk_window_set_title(GTK_WINDOW(h->window), ToUtf8(h->text).c_str());
  if (h->owner != nullptr) {
    gtk_window_set_transient_for(GTK_WINDOW(h->window), GTK_WINDOW(h->owner->window));
    gtk_window_set_modal(GTK_WINDOW(h->window), TRUE);
    gtk_window_set_position(GTK_WINDOW(h->window), GTK_WIN_POS_CENTER_ON_PARENT);
    gtk_window_set_type_hint(GTK_WINDOW(h->window), GDK_WINDOW_TYPE_HINT_DIALOG);
  }

  const DialogBaseUnits units = DialogBaseUnitsFor(t, h->window);
  h->clientWidth = ToPixelsX(t.cx, units);
  h->clientHeight = ToPixelsY(t.cy, units);
  gtk_window_set_default_size(GTK_WINDOW(h->window), h->clientWidth, h->clientHeight);

  g_signal_connect(h->client, "draw", G_CALLBACK(OnClientDraw), h);
  g_signal_connect(h->window, "configure-event", G_CALLBACK(OnConfigure), h);
  g_signal_connect_after(h->client, "size-allocate", G_CALLBACK(OnClientAllocated), h);
  g_signal_connect(h->window, "window-state-event", G_CALLBACK(OnWindowState), h);
  g_signal_connect(h->window, "delete-event", G_CALLBACK(OnDelete), h);
  g_signal_connect(h->window, "key-press-event", G_CALLBACK(OnKeyPress), h);

  g_signal_connect_after(h->window, "realize", G_CALLBACK(OnRealize), h);

  // A window of its own is realized when it is first shown: until then
  // nothing of it needs to exist on the display, and the program's first
  // page is already being loaded while it is (the frame it reckons with was
  // asked for at start-up, FrameExtents.cpp). A box is placed over its owner
  // with its own frame, asked for now.
  if (h->owner != nullptr) {
    gtk_widget_realize(h->window);
    MeasureFrameExtents(h->window);
    CentreOverOwner(GTK_WINDOW(h->window), h->owner, h->clientWidth, h->clientHeight);
  }

  for (const fx::DialogItem& item : t.items) CreateControl(h, item, units);

  pDialog->Attach(h);
  FxProbeStartupPhase("dialog-created");
  Send(h, WM_INITDIALOG, 0, 0);
  if (!IsLiveWindow(h)) return nullptr;
  if ((t.style & WS_VISIBLE) && pDialog->ContinueModal()) {
    gtk_widget_show(h->window);
    gtk_window_present(GTK_WINDOW(h->window));
  }
  return h;
}
