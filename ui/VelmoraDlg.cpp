#include "ui/VelmoraDlg.h"

#include "browser/ContentFolder.h"
#include "browser/ContentView.h"
#include "browser/NavigationRules.h"
#include "ui/AboutDlg.h"

BEGIN_MESSAGE_MAP(CVelmoraDlg, CDialogEx)
  ON_WM_SYSCOMMAND()
  ON_WM_PAINT()
  ON_WM_QUERYDRAGICON()
  ON_WM_WINDOWPOSCHANGED()
  ON_WM_CTLCOLOR()
  ON_WM_ERASEBKGND()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CVelmoraDlg::CVelmoraDlg(CWnd* pParent)
    : CDialogEx(IDD_MAIN_DIALOG, pParent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)) {}

// The view belongs to its window and the icon is shared: nothing to release here.
CVelmoraDlg::~CVelmoraDlg() = default;

void CVelmoraDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_BACKGROUND, m_stcBackground);
}

BOOL CVelmoraDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();

  AddAboutEntryToSystemMenu();

  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);

  const CString startUrl = BuildPageUrl(GetContentFolder(), kStartPage);

  WindowFrameMetrics frame;
  frame.cxFrame = GetSystemMetrics(SM_CXDLGFRAME);
  frame.cyFrame = GetSystemMetrics(SM_CYDLGFRAME);
  frame.cyCaption = GetSystemMetrics(SM_CYCAPTION);

  const RECT viewRect = {0, 0, CONTENT_CLIENT_WIDTH, CONTENT_CLIENT_HEIGHT};

  // The view must exist and have started its first navigation before the
  // window is moved: that move runs the first layout pass, which finds the view.
  CreateContentView(viewRect, startUrl);
  if (m_pContentView == nullptr) return TRUE;

  SizeAndCenterWindow(viewRect, frame);
  // No sizing border, ever: the window is minimized, maximized, restored and
  // moved, never resized by dragging.
  ModifyStyle(WS_THICKFRAME, 0);

  SetBackgroundColor(RGB(255, 255, 255), TRUE);
  return TRUE;
}

void CVelmoraDlg::AddAboutEntryToSystemMenu() {
  CMenu* pSysMenu = GetSystemMenu(FALSE);
  if (pSysMenu == nullptr) return;
  CString aboutText;
  aboutText.LoadString(IDS_ABOUTBOX);
  if (aboutText.IsEmpty()) return;
  pSysMenu->AppendMenu(MF_SEPARATOR);
  pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutText);
}

void CVelmoraDlg::CreateContentView(const RECT& viewRect, const CString& startUrl) {
  m_pContentView = static_cast<CContentView*>(RUNTIME_CLASS(CContentView)->CreateObject());
  if (!m_pContentView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, viewRect, this, 0, nullptr)) {
    // The view has already deleted itself. Without a browser there is nothing
    // to show: tell the learner why, then end.
    m_pContentView = nullptr;
    CString message;
    message.LoadString(IDS_BROWSER_UNAVAILABLE);
    CString caption;
    caption.LoadString(IDS_APP_CAPTION);
    MessageBox(message, caption, MB_OK | MB_ICONERROR);
    EndDialog(IDABORT);
    return;
  }
  m_pContentView->SendMessage(WM_INITIALUPDATE, 0, 0);
  m_pContentView->m_pParentDlg = static_cast<IContentHost*>(this);
  m_pContentView->Navigate2(startUrl, 0, nullptr, nullptr, nullptr, 0);
}

void CVelmoraDlg::SizeAndCenterWindow(const RECT& viewRect, const WindowFrameMetrics& frame) {
  RECT work = {0, 0, 0, 0};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const WindowRectangle r = CenteredWindowForClient(
      viewRect.right - viewRect.left, viewRect.bottom - viewRect.top, frame,
      GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
      {static_cast<int>(work.left), static_cast<int>(work.top), static_cast<int>(work.right),
       static_cast<int>(work.bottom)});
  MoveWindow(r.x, r.y, r.width, r.height, TRUE);
}

void CVelmoraDlg::OnSysCommand(UINT nID, LPARAM lParam) {
  if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
  } else {
    // Close, minimize, maximize, restore and move are the platform's; the close
    // protocol depends on SC_CLOSE taking this road.
    CDialogEx::OnSysCommand(nID, lParam);
  }
}

void CVelmoraDlg::OnPaint() {
  if (IsIconic()) {
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    RECT rect;
    GetClientRect(&rect);
    const int x = (rect.right - rect.left - cxIcon + 1) / 2;
    const int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
  } else {
    CDialogEx::OnPaint();
  }
}

HCURSOR CVelmoraDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

// The layout pass: the view and the background static cover the whole client
// area. Plain moves keep the client size, so they stop at the comparison and
// neither move nor repaint the children.
void CVelmoraDlg::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
  CDialogEx::OnWindowPosChanged(lpwndpos);
  if (m_pContentView == nullptr) return;

  RECT rect;
  GetClientRect(&rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width == m_nLastClientWidth && height == m_nLastClientHeight) return;
  m_nLastClientWidth = width;
  m_nLastClientHeight = height;

  m_stcBackground.MoveWindow(rect.left, rect.top, width, height, TRUE);
  m_pContentView->MoveWindow(rect.left, rect.top, width, height, TRUE);
}

// White behind the page, asked for in four places; one of them is what shows.
// The view and the background static cover the whole client area, and
// neither the dialog (below) nor the view erases its background, so the
// dialog's own brush is never painted. What shows wherever the page has not
// painted yet is the background static, coloured by the dialog's white brush
// from SetBackgroundColor in its colour request (CDialogEx::OnCtlColor). The
// CTLCOLOR_DLG answer is white as well, for whatever the platform itself
// still paints with the dialog's colour.
HBRUSH CVelmoraDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH hbr = CDialogEx::OnCtlColor(pDC, pWnd, nCtlColor);
  if (nCtlColor == CTLCOLOR_DLG && pWnd != nullptr && pWnd->m_hWnd == m_hWnd)
    hbr = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  return hbr;
}

BOOL CVelmoraDlg::OnEraseBkgnd(CDC*) { return TRUE; }

void CVelmoraDlg::OnClose() {
  m_bCloseRequested = TRUE;
  CDialogEx::OnClose();
}

// Enter never closes the window.
void CVelmoraDlg::OnOK() {}

// Escape reaches here too; only a real close request (close box, Alt+F4, the
// window menu's Close) ends the program.
void CVelmoraDlg::OnCancel() {
  if (m_bCloseRequested) CDialogEx::OnCancel();
}

// Flashcard mode: the window is maximized, and what it was before is kept for
// the end of the mode. Two beginnings in a row keep "maximized".
void CVelmoraDlg::BeginFlashcardMode() {
  m_bWasIconic = IsIconic();
  m_bWasZoomed = IsZoomed();
  ShowWindow(SW_SHOWMAXIMIZED);
}

void CVelmoraDlg::EndFlashcardMode() {
  const int showCommand = FlashcardEndShowCommand(m_bWasIconic != FALSE, m_bWasZoomed != FALSE);
  if (showCommand != 0) ShowWindow(showCommand);
}

// The question belongs to the page that asked it: the box is owned by the view.
bool CVelmoraDlg::ConfirmExit() {
  CString question;
  question.LoadString(IDS_EXIT_QUESTION);
  CString caption;
  caption.LoadString(IDS_EXIT_CAPTION);
  return m_pContentView->MessageBox(question, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Ends the modal run directly, without the close protocol.
void CVelmoraDlg::EndContent() { EndDialog(0); }
