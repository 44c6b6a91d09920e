/* The end-to-end tests' look inside the Wine desktop: a small Windows program
 * run beside Velmora.exe that finds its main window and reports or drives it
 * the way a Windows tool would. Results go to standard output as one JSON
 * object (ASCII only; other characters as \u escapes).
 *
 *   probe info              the main window, its view, metrics, focus
 *   probe about             the About box, when one is open
 *   probe post MSG WP LP    PostMessage to the main window (numbers: C syntax)
 *   probe keys VK[,VK...]   bring the main window (or the box it has open, its
 *                           last active popup) forward and type the chord:
 *                           keys pressed in order and released in reverse
 *   probe focuskey VK       post WM_KEYDOWN/WM_KEYUP of VK to the focused window
 *   probe menu              whether a popup menu of the main window's process is open
 *   probe quit              post WM_QUIT to the main window's thread
 *   probe navigate URL      ask the content view of a test build to navigate
 *                           to URL (WM_COPYDATA tagged with the registered
 *                           message REQUEST_NAME)
 *   probe msgbox            the message box the program has open: caption,
 *                           owner, controls, and which system icon it shows
 *   probe click ID          click the button ID of that message box
 */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Both captions must equal the windows' text exactly, because FindByCaption compares with wcscmp;
   any difference in spacing or characters reads as "not found". */
#define MAIN_CAPTION L"ORVANTEL \u30D5\u30E9\u30C3\u30B7\u30E5\u30AB\u30FC\u30C9"
#define ABOUT_CAPTION L"\u30D0\u30FC\u30B8\u30E7\u30F3\u60C5\u5831 Velmora"
/* FindView recognises the view by this ID: the view is whichever direct child of the main dialog
   has a child with this ID. */
#define PANE_ID 0xE900
/* ID of the main dialog's background control, reported as "background" by info when it exists. */
#define BACKGROUND_ID 1000
#define REQUEST_NAME L"VelmoraTestNavigationRequest"
/* How long navigate waits for the main window to answer before it reports "sent": false. */
#define REQUEST_TIMEOUT_MS 10000

/* Each run's whole JSON reply is built here and written once by flush, so a reader never sees part
   of an object. */
static char out[65536];
static size_t outLen;

static void put(const char* s) {
  size_t n = strlen(s);
  /* A string that does not fit whole, with one byte to spare, is dropped entirely rather than cut. */
  if (outLen + n < sizeof(out)) {
    memcpy(out + outLen, s, n);
    outLen += n;
  }
}

static void putf(const char* fmt, ...) {
  char buf[512];
  va_list args;
  va_start(args, fmt);
  /* A formatted piece longer than 511 characters is truncated by vsnprintf before it reaches put. */
  vsnprintf(buf, sizeof(buf), fmt, args);
  va_end(args);
  put(buf);
}

static void putText(const wchar_t* text) {
  put("\"");
  for (; *text; ++text) {
    if (*text == L'"' || *text == L'\\') putf("\\%c", (char)*text);
    else if (*text >= 0x20 && *text < 0x7F) putf("%c", (char)*text);
    else putf("\\u%04x", (unsigned)*text);
  }
  put("\"");
}

static void putRect(const char* name, const RECT* r) {
  /* Every field writer ends with ", " so that the next field can follow. Each object is closed by
     a last field written without one, such as "hwnd" in info. */
  putf("\"%s\": [%ld, %ld, %ld, %ld], ", name, r->left, r->top, r->right, r->bottom);
}

static void flush(void) {
  /* The newline makes each run's reply a single line. */
  put("\n");
  fwrite(out, 1, outLen, stdout);
  fflush(stdout);
}

struct Search {
  const wchar_t* caption;
  HWND found;
};

/* EnumWindows callback. It returns FALSE at the first visible top-level window whose text equals
   the caption, which stops the walk, so the first match in enumeration order wins. */
static BOOL CALLBACK FindTopLevel(HWND hwnd, LPARAM lParam) {
  struct Search* s = (struct Search*)lParam;
  wchar_t text[256];
  if (!IsWindowVisible(hwnd)) return TRUE;
  /* The text is read into 256 units, so a longer caption is cut and can never equal the wanted
     one. */
  if (GetWindowTextW(hwnd, text, 256) <= 0) return TRUE;
  if (wcscmp(text, s->caption) != 0) return TRUE;
  s->found = hwnd;
  return FALSE;
}

static HWND FindByCaption(const wchar_t* caption) {
  struct Search s = {caption, NULL};
  EnumWindows(FindTopLevel, (LPARAM)&s);
  return s.found;
}

/* A rectangle of hwnd's window in the client coordinates of `relativeTo`. */
static RECT RectIn(HWND hwnd, HWND relativeTo) {
  RECT r;
  GetWindowRect(hwnd, &r);
  /* A RECT is two POINTs in a row, so mapping two points converts both corners from screen to
     client coordinates at once. */
  MapWindowPoints(HWND_DESKTOP, relativeTo, (POINT*)&r, 2);
  return r;
}

/* The dialog's view: its direct child that holds the browser pane. */
static HWND FindView(HWND dlg) {
  HWND child;
  /* Only direct children are walked, in sibling order; the pane sits one level below the view. */
  for (child = GetWindow(dlg, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetDlgItem(child, PANE_ID) != NULL) return child;
  }
  return NULL;
}

static void putWindowClass(const char* name, HWND hwnd) {
  wchar_t cls[128] = L"";
  GetClassNameW(hwnd, cls, 128);
  putf("\"%s\": ", name);
  putText(cls);
  put(", ");
}

static int Info(void) {
  HWND dlg = FindByCaption(MAIN_CAPTION);
  RECT client, window;
  POINT origin = {0, 0};
  HWND view = NULL, pane, background;
  GUITHREADINFO gui;
  DWORD pid = 0, thread;
  HMENU sysMenu;

  put("{");
  if (dlg == NULL) {
    put("\"found\": false}");
    flush();
    return 0;
  }
  /* The thread is kept for GetGUIThreadInfo below, which then reports focus for the main window's
     thread rather than for the probe's own. */
  thread = GetWindowThreadProcessId(dlg, &pid);
  GetClientRect(dlg, &client);
  GetWindowRect(dlg, &window);
  ClientToScreen(dlg, &origin);
  putf("\"found\": true, \"pid\": %lu, ", pid);
  {
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    putRect("workarea", &work);
  }
  putRect("client", &client);
  putRect("window", &window);
  putf("\"client_origin\": [%ld, %ld], ", origin.x, origin.y);
  putf("\"style\": %lu, \"exstyle\": %lu, ", (unsigned long)GetWindowLongW(dlg, GWL_STYLE),
       (unsigned long)GetWindowLongW(dlg, GWL_EXSTYLE));
  putf("\"iconic\": %s, \"zoomed\": %s, \"enabled\": %s, ", IsIconic(dlg) ? "true" : "false",
       IsZoomed(dlg) ? "true" : "false", IsWindowEnabled(dlg) ? "true" : "false");
  putWindowClass("class", dlg);
  putf("\"metrics\": {\"cxscreen\": %d, \"cyscreen\": %d, \"cxdlgframe\": %d, \"cydlgframe\": %d, "
       "\"cycaption\": %d, \"cxedge\": %d, \"cyedge\": %d}, ",
       GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
       GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME),
       GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));

  /* Optional fields are left out when their window is missing, so readers must test whether the
     key is present, not whether it is null. */
  background = GetDlgItem(dlg, BACKGROUND_ID);
  if (background) {
    RECT r = RectIn(background, dlg);
    putRect("background", &r);
  }
  view = FindView(dlg);
  if (view) {
    RECT r = RectIn(view, dlg);
    RECT viewClient;
    GetClientRect(view, &viewClient);
    putRect("view", &r);
    putRect("view_client", &viewClient);
    putf("\"view_style\": %lu, \"view_id\": %d, ", (unsigned long)GetWindowLongW(view, GWL_STYLE),
         GetDlgCtrlID(view));
    putWindowClass("view_class", view);
    pane = GetDlgItem(view, PANE_ID);
    /* FindView only returns a child that holds the pane, so pane is not NULL here. */
    r = RectIn(pane, view);
    putRect("pane", &r);
    putf("\"pane_style\": %lu, ", (unsigned long)GetWindowLongW(pane, GWL_STYLE));
    /* Only the pane's first child is reported, as "control". */
    if (GetWindow(pane, GW_CHILD)) {
      HWND control = GetWindow(pane, GW_CHILD);
      RECT c = RectIn(control, pane);
      putRect("control", &c);
      putWindowClass("control_class", control);
    }
  }

  /* FALSE reads the current menu without resetting it, so entries the program appended to it
     appear here too. */
  sysMenu = GetSystemMenu(dlg, FALSE);
  put("\"system_menu\": ");
  if (sysMenu && GetMenuItemCount(sysMenu) > 0) {
    int i, n = GetMenuItemCount(sysMenu);
    put("[");
    for (i = 0; i < n; ++i) {
      wchar_t text[256] = L"";
      MENUITEMINFOW mii;
      memset(&mii, 0, sizeof(mii));
      mii.cbSize = sizeof(mii);
      mii.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
      mii.dwTypeData = text;
      /* 255 leaves room for the terminator in the 256-unit buffer. Separators carry no string, so
         their text stays empty. */
      mii.cch = 255;
      GetMenuItemInfoW(sysMenu, (UINT)i, TRUE, &mii);
      putf("%s{\"id\": %u, \"separator\": %s, \"text\": ", i ? ", " : "", mii.wID,
           (mii.fType & MFT_SEPARATOR) ? "true" : "false");
      putText(text);
      put("}");
    }
    put("], ");
  } else {
    put("null, ");
  }

  memset(&gui, 0, sizeof(gui));
  gui.cbSize = sizeof(gui);
  /* If this call fails, focus, active and focus_in_view are all omitted. */
  if (GetGUIThreadInfo(thread, &gui)) {
    putf("\"focus\": %lu, \"active\": %lu, ", (unsigned long)(ULONG_PTR)gui.hwndFocus,
         (unsigned long)(ULONG_PTR)gui.hwndActive);
    if (gui.hwndFocus) putWindowClass("focus_class", gui.hwndFocus);
    /* IsChild holds for descendants at any depth, so focus in a control nested inside the pane
       counts as being in the view. */
    putf("\"focus_in_view\": %s, ", (view && gui.hwndFocus && IsChild(view, gui.hwndFocus)) ? "true" : "false");
  }
  /* hwnd comes last and carries no trailing comma, which closes the object that every earlier
     field left open. */
  putf("\"hwnd\": %lu}", (unsigned long)(ULONG_PTR)dlg);
  flush();
  return 0;
}

/* Callback for EnumChildWindows, which visits descendants at every depth, not only direct
   children; each rect is relative to that control's own parent. lParam points to a flag that stays
   1 until the first control is written, so commas go only between entries. */
static BOOL CALLBACK PutChild(HWND hwnd, LPARAM lParam) {
  int* first = (int*)lParam;
  wchar_t text[256] = L"";
  RECT r;
  GetWindowTextW(hwnd, text, 256);
  GetWindowRect(hwnd, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), (POINT*)&r, 2);
  putf("%s{\"id\": %d, ", *first ? "" : ", ", GetDlgCtrlID(hwnd));
  putWindowClass("class", hwnd);
  putf("\"style\": %lu, ", (unsigned long)GetWindowLongW(hwnd, GWL_STYLE));
  putRect("rect", &r);
  put("\"text\": ");
  putText(text);
  put("}");
  *first = 0;
  return TRUE;
}

static BOOL CALLBACK PutVisibleChild(HWND hwnd, LPARAM lParam) {
  /* Hidden controls are skipped, but the walk goes on. */
  return IsWindowVisible(hwnd) ? PutChild(hwnd, lParam) : TRUE;
}

static int About(void) {
  HWND about = FindByCaption(ABOUT_CAPTION);
  /* The main window is looked up only to check ownership and its enabled state; a missing main
     window does not stop the report. */
  HWND dlg = FindByCaption(MAIN_CAPTION);
  RECT window;
  int first = 1;
  put("{");
  if (about == NULL) {
    put("\"found\": false}");
    flush();
    return 0;
  }
  GetWindowRect(about, &window);
  put("\"found\": true, ");
  putRect("window", &window);
  putf("\"owner_is_main\": %s, \"main_enabled\": %s, ",
       (dlg && GetWindow(about, GW_OWNER) == dlg) ? "true" : "false",
       (dlg && IsWindowEnabled(dlg)) ? "true" : "false");
  if (dlg) {
    RECT mainRect;
    GetWindowRect(dlg, &mainRect);
    putRect("main_window", &mainRect);
  }
  put("\"controls\": [");
  EnumChildWindows(about, PutChild, (LPARAM)&first);
  put("]}");
  flush();
  return 0;
}

/* Writes the not-found object itself, so a caller only needs to return 1 when the result is NULL. */
static HWND MainOrFail(void) {
  HWND dlg = FindByCaption(MAIN_CAPTION);
  if (dlg == NULL) {
    put("{\"found\": false}");
    flush();
  }
  return dlg;
}

static int Post(int argc, wchar_t** argv) {
  HWND dlg;
  /* Missing arguments return 2 with nothing written, as wmain does for an unknown command. */
  if (argc < 5) return 2;
  dlg = MainOrFail();
  if (dlg == NULL) return 1;
  /* Base 0 lets each number be written as in C: "0x10" and "16" both give 16, and "020" is read as
     octal. lParam goes through wcstol, so a negative value such as -1 keeps its sign. */
  PostMessageW(dlg, (UINT)wcstoul(argv[2], NULL, 0), (WPARAM)wcstoul(argv[3], NULL, 0),
               (LPARAM)wcstol(argv[4], NULL, 0));
  put("{\"found\": true, \"posted\": true}");
  flush();
  return 0;
}

static int Keys(int argc, wchar_t** argv) {
  /* Each key needs one down and one up event, so at most 8 keys fill all 16 entries. */
  INPUT inputs[16];
  WORD vks[8];
  int count = 0, i, n = 0;
  wchar_t* p;
  HWND dlg, target;
  if (argc < 3) return 2;
  dlg = MainOrFail();
  if (dlg == NULL) return 1;
  /* With nothing open this returns the main window itself; with a box open it returns the box, so
     the chord reaches whatever the user would be typing into. */
  target = GetLastActivePopup(dlg);
  for (p = argv[2]; *p && count < 8;) {
    /* wcstoul leaves p just after the number, and a comma is then skipped, so "0x11,0x43" gives
       {0x11, 0x43}. */
    vks[count++] = (WORD)wcstoul(p, &p, 0);
    if (*p == L',') ++p;
  }
  /* Keyboard input goes to the foreground window's thread. */
  SetForegroundWindow(target);
  memset(inputs, 0, sizeof(inputs));
  for (i = 0; i < count; ++i, ++n) {
    inputs[n].type = INPUT_KEYBOARD;
    inputs[n].ki.wVk = vks[i];
  }
  /* Keys are released in reverse order. For {0x11, 0x43} the events are down 0x11, down 0x43, up
     0x43, up 0x11, and n ends at 4. */
  for (i = count - 1; i >= 0; --i, ++n) {
    inputs[n].type = INPUT_KEYBOARD;
    inputs[n].ki.wVk = vks[i];
    inputs[n].ki.dwFlags = KEYEVENTF_KEYUP;
  }
  /* "sent" is SendInput's count of events it inserted, which is less than n when input was
     blocked. "foreground" shows whether SetForegroundWindow actually took effect. */
  putf("{\"found\": true, \"foreground\": %s, \"sent\": %u}",
       GetForegroundWindow() == target ? "true" : "false", SendInput((UINT)n, inputs, sizeof(INPUT)));
  flush();
  return 0;
}

static int FocusKey(int argc, wchar_t** argv) {
  GUITHREADINFO gui;
  HWND dlg, target;
  WPARAM vk;
  if (argc < 3) return 2;
  dlg = MainOrFail();
  if (dlg == NULL) return 1;
  vk = (WPARAM)wcstoul(argv[2], NULL, 0);
  memset(&gui, 0, sizeof(gui));
  gui.cbSize = sizeof(gui);
  /* Focus belongs to a thread, so the main window's GUI thread is asked; the probe's own thread
     owns none of the program's windows. */
  GetGUIThreadInfo(GetWindowThreadProcessId(dlg, NULL), &gui);
  target = gui.hwndFocus ? gui.hwndFocus : dlg;
  /* Posting puts the messages straight into the window's queue, so unlike keys this needs no
     foreground and does not move focus. */
  PostMessageW(target, WM_KEYDOWN, vk, 1);
  PostMessageW(target, WM_KEYUP, vk, (LPARAM)0xC0000001);
  putf("{\"found\": true, \"target\": %lu}", (unsigned long)(ULONG_PTR)target);
  flush();
  return 0;
}

/* lParam is a two-DWORD array. [0] is the process ID to match, and [1] is set to 1 when a visible
   window of the popup-menu class "#32768" belongs to that process. */
static BOOL CALLBACK FindMenuOf(HWND hwnd, LPARAM lParam) {
  DWORD* pids = (DWORD*)lParam;
  wchar_t cls[32] = L"";
  DWORD pid = 0;
  GetClassNameW(hwnd, cls, 32);
  GetWindowThreadProcessId(hwnd, &pid);
  if (wcscmp(cls, L"#32768") == 0 && IsWindowVisible(hwnd) && pid == pids[0]) {
    pids[1] = 1;
    return FALSE;
  }
  return TRUE;
}

static int Menu(void) {
  DWORD pids[2] = {0, 0};
  HWND dlg = MainOrFail();
  if (dlg == NULL) return 1;
  GetWindowThreadProcessId(dlg, &pids[0]);
  EnumWindows(FindMenuOf, (LPARAM)pids);
  putf("{\"found\": true, \"menu_open\": %s}", pids[1] ? "true" : "false");
  flush();
  return 0;
}

static int Quit(void) {
  HWND dlg = MainOrFail();
  if (dlg == NULL) return 1;
  putf("{\"found\": true, \"posted\": %s}",
       PostThreadMessageW(GetWindowThreadProcessId(dlg, NULL), WM_QUIT, 0, 0) ? "true" : "false");
  flush();
  return 0;
}

static int Navigate(int argc, wchar_t** argv) {
  COPYDATASTRUCT data;
  DWORD_PTR result = 0;
  LRESULT sent;
  HWND dlg;
  if (argc < 3) return 2;
  dlg = MainOrFail();
  if (dlg == NULL) return 1;
  /* RegisterWindowMessageW gives the same value for the same name in every process, so the
     receiving window can recognise the request by dwData. */
  data.dwData = RegisterWindowMessageW(REQUEST_NAME);
  /* The size counts the terminator: "a.html" is 7 units, or 14 bytes. */
  data.cbData = (DWORD)((wcslen(argv[2]) + 1) * sizeof(wchar_t));
  data.lpData = argv[2];
  /* WM_COPYDATA must be sent, not posted, because the data is copied to the receiver only during
     the call. The timeout keeps a hung program from stalling the probe, and "sent" is false when
     the call timed out or the receiver was hung. */
  sent = SendMessageTimeoutW(dlg, WM_COPYDATA, 0, (LPARAM)&data, SMTO_ABORTIFHUNG,
                             REQUEST_TIMEOUT_MS, &result);
  putf("{\"found\": true, \"sent\": %s}", sent ? "true" : "false");
  flush();
  return 0;
}

struct BoxSearch {
  DWORD pid;
  HWND main;
  HWND found;
};

/* The main window is itself a window of the dialog class "#32770", so it is skipped by handle. The
   first other visible dialog-class window of the same process is taken. */
static BOOL CALLBACK FindBoxOf(HWND hwnd, LPARAM lParam) {
  struct BoxSearch* s = (struct BoxSearch*)lParam;
  wchar_t cls[32] = L"";
  DWORD pid = 0;
  if (hwnd == s->main || !IsWindowVisible(hwnd)) return TRUE;
  GetClassNameW(hwnd, cls, 32);
  GetWindowThreadProcessId(hwnd, &pid);
  if (wcscmp(cls, L"#32770") != 0 || pid != s->pid) return TRUE;
  s->found = hwnd;
  return FALSE;
}

/* A dialog-class window of the main window's process other than the main window. */
static HWND FindBox(HWND dlg) {
  struct BoxSearch s;
  s.main = dlg;
  s.found = NULL;
  GetWindowThreadProcessId(dlg, &s.pid);
  EnumWindows(FindBoxOf, (LPARAM)&s);
  return s.found;
}

/* Pixels of a w x h area as 0x00RRGGBB, top row first. */
struct Pixels {
  HDC dc;
  HBITMAP bitmap, old;
  DWORD* bits;
};

/* A negative height makes the DIB top-down, so bits[y * w + x] is the pixel at column x, row y.
   Returns FALSE when the DC or the section could not be made; FreePixels still releases whatever
   was made, provided the struct was zeroed first. */
static BOOL NewPixels(struct Pixels* p, int w, int h) {
  BITMAPINFO bmi;
  memset(&bmi, 0, sizeof(bmi));
  bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
  bmi.bmiHeader.biWidth = w;
  bmi.bmiHeader.biHeight = -h;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  p->dc = CreateCompatibleDC(NULL);
  p->bitmap = CreateDIBSection(p->dc, &bmi, DIB_RGB_COLORS, (void**)&p->bits, NULL, 0);
  if (p->dc == NULL || p->bitmap == NULL) return FALSE;
  /* The previous bitmap is kept so that FreePixels can select it back before deleting the DC. */
  p->old = (HBITMAP)SelectObject(p->dc, p->bitmap);
  return TRUE;
}

static void FreePixels(struct Pixels* p) {
  if (p->dc) {
    /* Only a DC that had the bitmap selected into it needs the old bitmap restored. */
    if (p->bitmap) SelectObject(p->dc, p->old);
    DeleteDC(p->dc);
  }
  if (p->bitmap) DeleteObject(p->bitmap);
}

/* Fills the whole area with the background colour, then draws the icon stretched to w x h over it. */
static void RenderIcon(struct Pixels* p, HICON icon, int w, int h, COLORREF background) {
  RECT all = {0, 0, 0, 0};
  HBRUSH brush = CreateSolidBrush(background);
  all.right = w;
  all.bottom = h;
  FillRect(p->dc, &all, brush);
  DeleteObject(brush);
  DrawIconEx(p->dc, 0, 0, icon, w, h, 0, NULL, DI_NORMAL);
  /* GDI may batch drawing calls; flushing makes the bits hold the drawn pixels before they are
     read directly. */
  GdiFlush();
}

/* Which system icon the box's icon control shows: its pixels on the screen
 * are compared with each system icon drawn at the same size. The box's
 * background is not known here, so only the pixels an icon covers fully (the
 * same over black and over white) take part. The icon handle itself cannot be
 * compared: each process loads its own copy of a system icon. */
static void PutIconMatch(HWND icon) {
  /* IDs of the standard system icons, loaded as integer resources with LoadIconW(NULL, ...). */
  static const struct {
    const char* name;
    WORD id;
  } systemIcons[] = {{"hand", 32513}, {"question", 32514}, {"exclamation", 32515},
                     {"asterisk", 32516}};
  struct Pixels screen, black, white;
  RECT r;
  int w, h, i, best = -1, printed = 0;
  /* bestMismatch is only read once best has been set. */
  unsigned long bestMismatch = 0;
  HDC screenDc;
  GetWindowRect(icon, &r);
  w = r.right - r.left;
  h = r.bottom - r.top;
  /* Zeroed so that FreePixels does no harm on any struct that NewPixels never reached. */
  memset(&screen, 0, sizeof(screen));
  memset(&black, 0, sizeof(black));
  memset(&white, 0, sizeof(white));
  put("\"icon_mismatch\": {");
  if (w > 0 && h > 0 && NewPixels(&screen, w, h) && NewPixels(&black, w, h) &&
      NewPixels(&white, w, h)) {
    screenDc = GetDC(NULL);
    /* Copies whatever is on the screen at the control's place, so the icon must be visible and
       uncovered for the comparison to mean anything. */
    BitBlt(screen.dc, 0, 0, w, h, screenDc, r.left, r.top, SRCCOPY);
    ReleaseDC(NULL, screenDc);
    GdiFlush();
    for (i = 0; i < (int)(sizeof(systemIcons) / sizeof(systemIcons[0])); ++i) {
      HICON candidate = LoadIconW(NULL, MAKEINTRESOURCEW(systemIcons[i].id));
      unsigned long compared = 0, mismatch = 0;
      int k;
      if (candidate == NULL) continue;
      RenderIcon(&black, candidate, w, h, RGB(0, 0, 0));
      RenderIcon(&white, candidate, w, h, RGB(255, 255, 255));
      for (k = 0; k < w * h; ++k) {
        /* BI_RGB leaves the top byte of each 32-bit pixel unused, hence the mask. A pixel that
           differs over black and over white is partly transparent and is skipped. */
        DWORD b = black.bits[k] & 0xFFFFFF, wh = white.bits[k] & 0xFFFFFF;
        if (b != wh) continue;
        ++compared;
        if ((screen.bits[k] & 0xFFFFFF) != b) ++mismatch;
      }
      /* An icon with no fully covered pixel gives no evidence, so it is left out of both the
         output and the choice. */
      if (compared == 0) continue;
      putf("%s\"%s\": %lu", printed++ ? ", " : "", systemIcons[i].name, mismatch);
      /* Strict less-than keeps the earlier icon on a tie: if hand and question both miss 0 pixels,
         "hand" is reported. */
      if (best == -1 || mismatch < bestMismatch) {
        best = i;
        bestMismatch = mismatch;
      }
    }
  }
  /* For a zero-sized control or a failed allocation, the mismatch object stays empty and "icon" is
     null. */
  put("}, \"icon\": ");
  if (best >= 0) putf("\"%s\", ", systemIcons[best].name);
  else put("null, ");
  FreePixels(&screen);
  FreePixels(&black);
  FreePixels(&white);
}

static BOOL CALLBACK FindIconControl(HWND hwnd, LPARAM lParam) {
  wchar_t cls[32] = L"";
  GetClassNameW(hwnd, cls, 32);
  /* Class names are compared without regard to case; the first visible static control with the
     icon style is taken. */
  if (_wcsicmp(cls, L"Static") == 0 && IsWindowVisible(hwnd) &&
      (GetWindowLongW(hwnd, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
    *(HWND*)lParam = hwnd;
    return FALSE;
  }
  return TRUE;
}

static int MsgBox(void) {
  HWND dlg = MainOrFail();
  HWND box, owner, icon = NULL;
  wchar_t caption[256] = L"";
  int first = 1;
  if (dlg == NULL) return 1;
  box = FindBox(dlg);
  if (box == NULL) {
    /* "found" refers to the main window; "box" is false when no other dialog of its process is
       visible. */
    put("{\"found\": true, \"box\": false}");
    flush();
    return 0;
  }
  owner = GetWindow(box, GW_OWNER);
  GetWindowTextW(box, caption, 256);
  put("{\"found\": true, \"box\": true, \"caption\": ");
  putText(caption);
  /* owner_is_view compares the owner with the view FindView finds, so it is false when no view is
     found, even if the box has an owner. */
  putf(", \"owner_is_main\": %s, \"owner_is_view\": %s, \"main_enabled\": %s, ",
       owner == dlg ? "true" : "false",
       (owner != NULL && owner == FindView(dlg)) ? "true" : "false",
       IsWindowEnabled(dlg) ? "true" : "false");
  EnumChildWindows(box, FindIconControl, (LPARAM)&icon);
  /* Without an icon control, neither "icon_mismatch" nor "icon" is written. */
  if (icon) PutIconMatch(icon);
  put("\"controls\": [");
  EnumChildWindows(box, PutVisibleChild, (LPARAM)&first);
  put("]}");
  flush();
  return 0;
}

static int Click(int argc, wchar_t** argv) {
  HWND dlg, box, button;
  if (argc < 3) return 2;
  dlg = MainOrFail();
  if (dlg == NULL) return 1;
  box = FindBox(dlg);
  /* The ID goes through wcstol with base 0, as the numbers in post do. */
  button = box ? GetDlgItem(box, (int)wcstol(argv[2], NULL, 0)) : NULL;
  putf("{\"found\": true, \"box\": %s, \"clicked\": %s}", box ? "true" : "false",
       (button && PostMessageW(button, BM_CLICK, 0, 0)) ? "true" : "false");
  flush();
  return 0;
}

int wmain(int argc, wchar_t** argv) {
  /* Exit codes: 2 for a missing or unknown command or missing arguments, with nothing written; 1
     when a command that needs the main window cannot find it; 0 otherwise, including info and
     about reporting "found": false. */
  if (argc < 2) return 2;
  if (wcscmp(argv[1], L"info") == 0) return Info();
  if (wcscmp(argv[1], L"about") == 0) return About();
  if (wcscmp(argv[1], L"post") == 0) return Post(argc, argv);
  if (wcscmp(argv[1], L"keys") == 0) return Keys(argc, argv);
  if (wcscmp(argv[1], L"focuskey") == 0) return FocusKey(argc, argv);
  if (wcscmp(argv[1], L"menu") == 0) return Menu();
  if (wcscmp(argv[1], L"quit") == 0) return Quit();
  if (wcscmp(argv[1], L"navigate") == 0) return Navigate(argc, argv);
  if (wcscmp(argv[1], L"msgbox") == 0) return MsgBox();
  if (wcscmp(argv[1], L"click") == 0) return Click(argc, argv);
  return 2;
}
