/*
 * Runs real modal dialogs from a small template and checks how keys, commands, notifications,
 * colour requests and exceptions travel, and in which order a dialog is taken down. Each test puts
 * its steps into m_scenario, which OnInitDialog runs: posted messages wait for the modal loop,
 * sent ones are finished before the scenario goes on. The handlers only count or log, and the test
 * reads the results after DoModal. A scenario must lead to the dialog's end, because DoModal does
 * not return before that; a timer steps in otherwise.
 */
#include "framework/dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/command_ids.h"
#include "framework/controls.h"
#include "framework/win_app.h"
#include "framework/window_class.h"
#include "test_dialog.h"

namespace {

// CTestApp lists this id as well, with a counter of its own, so a command that wrongly travelled
// on would show there.
constexpr UINT kDialogCommand = 0x8101; // the dialog's own
constexpr UINT kAppCommand = 0x8102;    // only the application has it
// CTestApp lists this id too and counts it in m_nAppCommands, which reveals a command that passed
// the parent by.
constexpr UINT kParentCommand = 0x8103; // only the parent window has it
constexpr UINT kLowCommand = 0x7F00;    // below the range that travels
constexpr UINT_PTR kTimeoutTimer = 99;

// Answers the colour request that its parent hands back to it with a brush the test can recognise.
// It handles nothing else itself, so it also serves as the control that declines a notification.
class CRecordingStatic : public CStatic {
  public:
    int m_nColourRequests = 0;
    // A stock object, which needs no deleting.
    HBRUSH m_hBrush = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));

  protected:
    bool OnMessageTable(const Message& m, LRESULT& result) override;

  private:
    LRESULT OnColour(WPARAM, LPARAM) {
        ++m_nColourRequests;
        return reinterpret_cast<LRESULT>(m_hBrush);
    }
    static const MessageEntry<CRecordingStatic> kTable[];
};
// The entry matches the reflected form of the message, the one the parent passes back, and not a
// plain WM_CTLCOLORSTATIC.
const MessageEntry<CRecordingStatic> CRecordingStatic::kTable[] = {
    MessageEntry<CRecordingStatic>::Message(Reflected(WM_CTLCOLORSTATIC), &CRecordingStatic::OnColour),
};
// The own table comes first; the base class is asked only when no entry took the message. The
// other classes here follow the same pattern.
bool CRecordingStatic::OnMessageTable(const Message& m, LRESULT& result) {
    return DispatchTable(*this, kTable, m, result) || CStatic::OnMessageTable(m, result);
}

// Logs each stage of its life in m_log, so that a test can compare the whole sequence at once. An
// unexpected "timeout" in that log fails the comparison too.
class CTestDialog : public CDialog {
  public:
    explicit CTestDialog(CWnd* parent = nullptr) : CDialog(IDD_TEST_DIALOG, parent) {}

    std::function<void(CTestDialog&)> m_scenario; // run at the end of OnInitDialog
    std::vector<std::string> m_log;
    CRecordingStatic m_static;
    int m_nEditChanges = 0;
    int m_nOwnCommands = 0;
    int m_nStaticClicks = 0;
    bool m_bThrow = false;
    // The three flags keep what DestroyWindow saw, since window and controls are gone by the time
    // DoModal returns.
    bool m_bHookSawWindow = false;
    bool m_bHookSawControl = false;
    bool m_bHookSawBoundControl = false;

  protected:
    bool OnMessageTable(const Message& m, LRESULT& result) override;
    void DoDataExchange() override { BindControl(IDC_TEST_STATIC, m_static); }
    // The base class runs first and the scenario last, so the scenario finds the timer set and
    // "init" already logged.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_log.push_back("init");
        // Ends a dialog that its scenario failed to close after 10 seconds, with result -2, so
        // that a broken test fails instead of hanging.
        SetTimer(kTimeoutTimer, 10000);
        if (m_scenario) m_scenario(*this);
        return TRUE;
    }
    // Looks at the window and its controls before the base class destroys them; afterwards there
    // would be nothing left to see.
    BOOL DestroyWindow() override {
        m_log.push_back("destroy");
        m_bHookSawWindow = ::IsWindow(m_hWnd) != FALSE;
        m_bHookSawControl = ::IsWindow(GetDlgItem(IDC_TEST_EDIT)) != FALSE;
        m_bHookSawBoundControl = m_static.GetSafeHwnd() != nullptr;
        return CDialog::DestroyWindow();
    }
    void OnOK() override {
        m_log.push_back("ok");
        CDialog::OnOK();
    }
    void OnCancel() override {
        m_log.push_back("cancel");
        CDialog::OnCancel();
    }
    void PostNcDestroy() override { m_log.push_back("ncdestroy"); }

  private:
    void OnEditChange() { ++m_nEditChanges; }
    void OnOwnCommand() { ++m_nOwnCommands; }
    void OnStaticClicked() { ++m_nStaticClicks; }
    // Returns 7 so that a test can tell a handled message from the default 0, or throws once
    // m_bThrow is set.
    LRESULT OnApp(WPARAM, LPARAM) {
        if (m_bThrow) throw std::runtime_error("handler failed");
        return 7;
    }
    LRESULT OnTimer(WPARAM id, LPARAM) {
        if (id == kTimeoutTimer) {
            m_log.push_back("timeout");
            EndDialog(-2);
        }
        return 0;
    }
    static const MessageEntry<CTestDialog> kTable[];
};
// Control entries need both the notification code and the control's id to match, while Command
// entries go by the command id alone.
const MessageEntry<CTestDialog> CTestDialog::kTable[] = {
    MessageEntry<CTestDialog>::Control(EN_CHANGE, IDC_TEST_EDIT, &CTestDialog::OnEditChange),
    MessageEntry<CTestDialog>::Control(STN_CLICKED, IDC_TEST_STATIC, &CTestDialog::OnStaticClicked),
    MessageEntry<CTestDialog>::Command(kDialogCommand, &CTestDialog::OnOwnCommand),
    MessageEntry<CTestDialog>::Message(WM_APP, &CTestDialog::OnApp),
    MessageEntry<CTestDialog>::Message(WM_TIMER, &CTestDialog::OnTimer),
};
bool CTestDialog::OnMessageTable(const Message& m, LRESULT& result) {
    return DispatchTable(*this, kTable, m, result) || CDialog::OnMessageTable(m, result);
}

class CTestApp : public CWinApp {
  public:
    int m_nAppCommands = 0;
    int m_nLowCommands = 0;
    int m_nDialogCommandsHere = 0;

  protected:
    bool OnMessageTable(const Message& m, LRESULT& result) override;

  private:
    void OnAppCommand() { ++m_nAppCommands; }
    void OnLowCommand() { ++m_nLowCommands; }
    void OnDialogCommand() { ++m_nDialogCommandsHere; }
    static const MessageEntry<CTestApp> kTable[];
};
// The dialog's and the parent's ids are listed on purpose: the application could take them, so its
// counters prove that others were asked first.
const MessageEntry<CTestApp> CTestApp::kTable[] = {
    MessageEntry<CTestApp>::Command(kAppCommand, &CTestApp::OnAppCommand),
    MessageEntry<CTestApp>::Command(kLowCommand, &CTestApp::OnLowCommand),
    MessageEntry<CTestApp>::Command(kDialogCommand, &CTestApp::OnDialogCommand),
    MessageEntry<CTestApp>::Command(kParentCommand, &CTestApp::OnAppCommand),
};
bool CTestApp::OnMessageTable(const Message& m, LRESULT& result) {
    return DispatchTable(*this, kTable, m, result) || CWinApp::OnMessageTable(m, result);
}

class CParentWnd : public CWnd {
  public:
    int m_nParentCommands = 0;

  protected:
    bool OnMessageTable(const Message& m, LRESULT& result) override;

  private:
    void OnParentCommand() { ++m_nParentCommands; }
    static const MessageEntry<CParentWnd> kTable[];
};
const MessageEntry<CParentWnd> CParentWnd::kTable[] = {
    MessageEntry<CParentWnd>::Command(kParentCommand, &CParentWnd::OnParentCommand),
};
bool CParentWnd::OnMessageTable(const Message& m, LRESULT& result) {
    return DispatchTable(*this, kTable, m, result) || CWnd::OnMessageTable(m, result);
}

class DialogTest : public testing::Test {
  protected:
    // The dialog template is a resource of the test program, so the application has to know that
    // module.
    void SetUp() override { m_app.m_hInstance = ::GetModuleHandleW(nullptr); }
    CTestApp m_app;
};

// A zero high word and a zero lParam make this look like a menu command. Posting delays it until
// the scenario has returned and the modal loop runs.
void PostCommand(const CWnd& wnd, UINT id) {
    wnd.PostMessage(WM_COMMAND, id, 0);
}

TEST_F(DialogTest, EnterAndEscapeEndTheDialog) {
    struct Case {
        UINT key;
        INT_PTR result;
        const char* logged;
    };
    for (const Case& c : {Case{VK_ESCAPE, IDCANCEL, "cancel"}, Case{VK_RETURN, IDOK, "ok"}}) {
        SCOPED_TRACE(c.logged);
        CTestDialog dlg;
        // The key goes to the edit control and not to the dialog, so it ends the dialog only if
        // the modal loop translates dialog keys before dispatching them.
        dlg.m_scenario = [&](CTestDialog& d) {
            ::PostMessageW(d.GetDlgItem(IDC_TEST_EDIT), WM_KEYDOWN, c.key, 0);
        };
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.m_log, (std::vector<std::string>{"init", c.logged, "destroy", "ncdestroy"}));
    }
}

TEST_F(DialogTest, CloseBecomesCancel) {
    CTestDialog dlg;
    dlg.m_scenario = [](CTestDialog& d) { d.PostMessage(WM_CLOSE); };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_log, (std::vector<std::string>{"init", "cancel", "destroy", "ncdestroy"}));
}

TEST_F(DialogTest, AppExitClosesTheMainWindow) {
    CTestDialog dlg;
    CWnd* mainWindow = nullptr;
    // The main window is noted during the run, because the application forgets it when
    // RunMainDialog returns.
    dlg.m_scenario = [&](CTestDialog& d) {
        mainWindow = m_app.m_pMainWnd;
        PostCommand(d, ID_APP_EXIT);
    };
    EXPECT_EQ(m_app.RunMainDialog(dlg), IDCANCEL);
    EXPECT_EQ(mainWindow, &dlg);
    EXPECT_EQ(dlg.m_log, (std::vector<std::string>{"init", "cancel", "destroy", "ncdestroy"}));
    EXPECT_EQ(m_app.m_pMainWnd, nullptr); // forgotten once the run ends
}

TEST_F(DialogTest, UnhandledCommandsGoToTheParentThenTheApplication) {
    CParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, RegisterWindowClass(0), L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr));
    CTestDialog dlg(&parent);
    dlg.SetCommandFallback(&m_app);
    // Posted messages are handled in the order posted, so WM_CLOSE at the end lets all the
    // commands through first.
    dlg.m_scenario = [](CTestDialog& d) {
        PostCommand(d, kDialogCommand); // the dialog's own: stays there
        PostCommand(d, kParentCommand); // the parent takes it before the application could
        PostCommand(d, kAppCommand);    // only the application has it
        PostCommand(d, kLowCommand);    // outside the travelling range
        // A control notification with a command's id is not a command.
        d.PostMessage(WM_COMMAND, MAKEWPARAM(kAppCommand, EN_CHANGE),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_TEST_EDIT)));
        d.PostMessage(WM_CLOSE);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_nOwnCommands, 1);
    EXPECT_EQ(parent.m_nParentCommands, 1);
    // One comes from kAppCommand. The edit notification with the same id, or a parent command gone
    // astray, would make it 2.
    EXPECT_EQ(m_app.m_nAppCommands, 1);
    EXPECT_EQ(m_app.m_nDialogCommandsHere, 0);
    EXPECT_EQ(m_app.m_nLowCommands, 0);
}

TEST_F(DialogTest, ControlNotificationsReachTheTable) {
    CTestDialog dlg;
    // An edit control sends EN_CHANGE to its parent while its text is being set, so two texts give
    // two changes before the close is even posted.
    dlg.m_scenario = [](CTestDialog& d) {
        ::SetDlgItemTextW(d.GetSafeHwnd(), IDC_TEST_EDIT, L"12");
        ::SetDlgItemTextW(d.GetSafeHwnd(), IDC_TEST_EDIT, L"13");
        d.PostMessage(WM_CLOSE);
    };
    dlg.DoModal();
    EXPECT_EQ(dlg.m_nEditChanges, 2);
}

TEST_F(DialogTest, ColourRequestsGoToTheBoundControlFirst) {
    CTestDialog dlg;
    LRESULT forStatic = 0;
    LRESULT forEdit = 0;
    dlg.m_scenario = [&](CTestDialog& d) {
        const HDC dc = ::GetDC(d.GetSafeHwnd());
        // Sent and not posted, so that the answer is at hand and the device context is still held
        // while the handlers run.
        forStatic = d.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                  reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_TEST_STATIC)));
        forEdit = d.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_TEST_EDIT)));
        ::ReleaseDC(d.GetSafeHwnd(), dc);
        d.PostMessage(WM_CLOSE);
    };
    dlg.DoModal();
    EXPECT_EQ(forStatic, reinterpret_cast<LRESULT>(dlg.m_static.m_hBrush));
    // No object is bound to the edit control, so its request gets some other answer than the
    // static's brush.
    EXPECT_NE(forEdit, reinterpret_cast<LRESULT>(dlg.m_static.m_hBrush));
    // Painting the dialog may ask for the colour as well, so only the lower bound is certain.
    EXPECT_GE(dlg.m_static.m_nColourRequests, 1);
}

TEST_F(DialogTest, AControlThatDeclinesLeavesTheNotificationToTheDialog) {
    CTestDialog dlg;
    dlg.m_scenario = [](CTestDialog& d) {
        // The static's table has no entry for STN_CLICKED, so the dialog's own table gets its
        // turn.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TEST_STATIC, STN_CLICKED),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_TEST_STATIC)));
        d.PostMessage(WM_CLOSE);
    };
    dlg.DoModal();
    EXPECT_EQ(dlg.m_nStaticClicks, 1);
}

TEST_F(DialogTest, DestroyWindowRunsWhileWindowAndControlsExist) {
    CTestDialog dlg;
    dlg.m_scenario = [](CTestDialog& d) { d.PostMessage(WM_CLOSE); };
    dlg.DoModal();
    EXPECT_TRUE(dlg.m_bHookSawWindow);
    EXPECT_TRUE(dlg.m_bHookSawControl);
    EXPECT_TRUE(dlg.m_bHookSawBoundControl);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dlg.m_static.GetSafeHwnd(), nullptr);
}

TEST_F(DialogTest, AnExceptionInAHandlerStaysInTheWindowProcedure) {
    CTestDialog dlg;
    LRESULT normal = 0;
    dlg.m_scenario = [&](CTestDialog& d) {
        // A first call without the exception shows that the handler is reached and its result
        // comes back.
        normal = d.SendMessage(WM_APP);
        d.m_bThrow = true;
        d.SendMessage(WM_APP); // must come back here
        d.PostMessage(WM_CLOSE);
    };
    // IDCANCEL shows that the dialog still handled WM_CLOSE after the exception, and did not end
    // through the timeout with -2.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(normal, 7);
}

} // namespace
