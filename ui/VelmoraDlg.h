// The main window: a dialog that frames the content view, keeps it filling the
// client area, and decides which user actions may close the program.
#pragma once

#include "browser/ContentHost.h"
#include "framework/core/Framework.h"
#include "res/resource.h"
#include "ui/WindowPlacement.h"

class CContentView;

// The size the content is laid out for, in device pixels (never scaled for DPI).
constexpr int CONTENT_CLIENT_WIDTH = 949;
constexpr int CONTENT_CLIENT_HEIGHT = 712;

class CVelmoraDlg : public CDialogEx, private IContentHost {
 public:
  explicit CVelmoraDlg(CWnd* pParent = nullptr);
  ~CVelmoraDlg() override;

  enum { IDD = IDD_MAIN_DIALOG };

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg HCURSOR OnQueryDragIcon();
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnClose();

  DECLARE_MESSAGE_MAP()

 private:
  void AddAboutEntryToSystemMenu();
  void CreateContentView(const RECT& viewRect, const CString& startUrl);
  void SizeAndCenterWindow(const RECT& viewRect, const WindowFrameMetrics& frame);

  // The content's signals (IContentHost).
  void BeginFlashcardMode() override;
  void EndFlashcardMode() override;
  bool ConfirmExit() override;
  void EndContent() override;

  HICON m_hIcon;
  CStatic m_stcBackground;
  CContentView* m_pContentView = nullptr;  // not owned: the view deletes itself
  int m_nLastClientWidth = 0;
  int m_nLastClientHeight = 0;
  // Set by the close handler: only a real close request may end the dialog.
  BOOL m_bCloseRequested = FALSE;
  // The window's state just before flashcard mode last began, which its end
  // brings back.
  BOOL m_bWasIconic = FALSE;
  BOOL m_bWasZoomed = FALSE;
};
