// The reminder check while Windows asks for quiet, and what screen readers
// learn about the popups it opens: real popups and a real timer window,
// with the notification state faked (wine always accepts notifications).
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/resource.h"
#include "data/list_columns.h"
#include "data/people.h"
#include "reminders/popup/popup_accessible_win32.h"
#include "reminders/popup/theme_gradient.h"
#include "reminders/reminder_popups_win32.h"
#include "reminders/reminder_quiet_win32.h"
#include "win/support/win_test_util.h"

namespace {

class QuietCheck : public testing::Test {
  protected:
    void SetUp() override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"FennoraQuietCheckOwner";
        ::RegisterClassW(&wc); // fails harmlessly when already registered
        m_hOwner = ::CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"owner", WS_POPUP | WS_VISIBLE, 0, 0,
                                     400, 300, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_TRUE(m_hOwner);
        ::SetWindowLongPtrW(m_hOwner, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_reminders->SetNotificationStateSource([this] {
            ++m_queries;
            return m_state;
        });
    }
    void TearDown() override {
        m_reminders.reset();
        ::DestroyWindow(m_hOwner);
    }

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<QuietCheck*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (msg == WM_POPUP_NOTIFY && self && self->m_reminders)
            return self->m_reminders->OnPopupNotify(wParam, lParam);
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }

    void Add(const char16_t* name, int day, bool male, const char16_t* email) {
        CPersonRecord record;
        record.m_item.m_strName = name;
        record.m_item.m_nDay = day;
        record.m_item.m_nMonth = 6;
        record.m_item.m_nYear = 1990;
        record.m_item.m_bMale = male;
        record.m_item.m_strEmail = email;
        m_records.push_back(std::move(record));
    }
    // The people as added so far, in file order (the order of no column).
    void Fill() { m_people.Load(m_records); }
    void Check() { m_reminders->CheckReminders(m_people, 3, m_hOwner); }
    std::vector<std::u16string> Headlines() const {
        std::vector<std::u16string> out;
        for (const auto& popup : m_reminders->Popups())
            out.push_back(popup->Core().m_arrItems[0]->m_strCaption);
        return out;
    }
    // Whether the recheck timer runs: a window timer that exists can be
    // killed (which the caller then accounts for).
    bool KillRecheckTimer() const {
        const HWND window = m_reminders->RecheckTimerWindow();
        return window && ::KillTimer(window, CRecheckTimer::kTimerId);
    }
    void Tick() const {
        ASSERT_TRUE(m_reminders->RecheckTimerWindow());
        ::SendMessageW(m_reminders->RecheckTimerWindow(), WM_TIMER, CRecheckTimer::kTimerId, 0);
    }

    HWND m_hOwner = nullptr;
    CPersonRecords m_records;
    const Date m_today{2024, 6, 10};
    CPeople m_people{m_today, false, kListColumnCount, true};
    NotificationState m_state = NotificationState::AcceptsNotifications;
    int m_queries = 0;
    std::unique_ptr<CReminderPopups> m_reminders = std::make_unique<CReminderPopups>(
        ::GetModuleHandleW(nullptr), ReminderIcons{IDI_POPUP_MAN, IDI_POPUP_WOMAN, IDI_POPUP_CLOSE});
};

TEST_F(QuietCheck, HeldWhileTheUserPresentsAndShownOnceItEnds) {
    Add(u"Bert", 12, true, u"");
    Add(u"Anna", 10, false, u"a@b.org");
    Fill();

    m_state = NotificationState::PresentationMode;
    Check();
    EXPECT_TRUE(m_reminders->Popups().empty());
    EXPECT_EQ(m_reminders->Quiet().Waiting().size(), 2u);
    EXPECT_TRUE(m_reminders->Quiet().TimerRunning());
    const HWND timerWindow = m_reminders->RecheckTimerWindow();
    ASSERT_TRUE(timerWindow);

    // Checks while it lasts: nobody waits twice, and the one timer stays.
    m_state = NotificationState::RunningD3dFullScreen;
    Check();
    Check();
    EXPECT_EQ(m_reminders->Quiet().Waiting().size(), 2u);
    EXPECT_EQ(m_reminders->RecheckTimerWindow(), timerWindow);
    Tick();
    EXPECT_TRUE(m_reminders->Popups().empty());

    EXPECT_TRUE(KillRecheckTimer()) << "a real window timer ran while reminders waited";
    m_state = NotificationState::AcceptsNotifications;
    Tick();
    EXPECT_EQ(Headlines(), (std::vector<std::u16string>{u"Bert has birthday!", u"Anna has birthday!"}));
    EXPECT_TRUE(m_reminders->Quiet().Waiting().empty());
    EXPECT_FALSE(m_reminders->Quiet().TimerRunning());
    EXPECT_FALSE(KillRecheckTimer()) << "no timer once nothing waits";
    for (const auto& popup : m_reminders->Popups())
        EXPECT_TRUE(::IsWindow(popup->GetSafeHwnd()));
    // The two stand in a column, as if opened at once.
    EXPECT_EQ(m_reminders->Popups()[1]->Core().FullRect().bottom,
              m_reminders->Popups()[0]->Core().FullRect().top);

    // Their people are open now: a check in quiet holds nobody back.
    m_state = NotificationState::Busy;
    const int queries = m_queries;
    Check();
    EXPECT_EQ(m_reminders->Popups().size(), 2u);
    EXPECT_TRUE(m_reminders->Quiet().Waiting().empty());
    EXPECT_EQ(m_queries, queries) << "nothing due, nothing waiting: the shell is not asked";
    EXPECT_FALSE(KillRecheckTimer());
}

TEST_F(QuietCheck, NoTimerWhenNothingWaits) {
    Add(u"Anna", 10, false, u"");
    Fill();
    Check();
    EXPECT_EQ(m_reminders->Popups().size(), 1u);
    EXPECT_FALSE(m_reminders->RecheckTimerWindow()) << "no timer window is even made";
    EXPECT_FALSE(m_reminders->Quiet().TimerRunning());
}

TEST(ShellNotificationState, WineAcceptsNotifications) {
    const NotificationState state = ShellNotificationState();
    EXPECT_FALSE(HoldsReminders(state)) << static_cast<int>(state);
}

// The popup's window text is its message, and its client object (read as
// an accessibility tool reads it) is an alert with that message as name.
TEST_F(QuietCheck, APopupIsNamedByItsMessageAndReadAsAnAlert) {
    Add(u"Tom & Jerry", 10, false, u"tom@example.org");
    Fill();
    Check();
    ASSERT_EQ(m_reminders->Popups().size(), 1u);
    const HWND popup = m_reminders->Popups()[0]->GetSafeHwnd();
    const CPopupCore& core = m_reminders->Popups()[0]->Core();
    ASSERT_TRUE(PumpUntil([&] { return core.m_nState == PopupShowing; }));
    const std::wstring expected =
        L"Tom & Jerry has birthday! She's 34. Date of birth: 10 June 1990 tom@example.org";
    wchar_t text[256] = {};
    ::GetWindowTextW(popup, text, 256);
    EXPECT_EQ(std::wstring(text), expected);

    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* object = nullptr;
    // What an accessibility tool gets through WM_GETOBJECT, where the system
    // can hand it over: wine cannot marshal IAccessible (LresultFromObject
    // answers E_NOINTERFACE), so the object is also asked directly.
    const HRESULT fromWindow = ::AccessibleObjectFromWindow(
        popup, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, reinterpret_cast<void**>(&object));
    if (FAILED(fromWindow)) {
        EXPECT_EQ(E_NOINTERFACE, fromWindow);
        object = CreatePopupAccessible(popup, nullptr);
    }
    ASSERT_TRUE(object);
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    ::VariantInit(&role);
    EXPECT_EQ(S_OK, object->get_accRole(self, &role));
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_ALERT);
    BSTR name = nullptr;
    EXPECT_EQ(S_OK, object->get_accName(self, &name));
    EXPECT_EQ(std::wstring(name ? name : L""), expected) << "the ampersand stays";
    ::SysFreeString(name);
    // Every interface of the object leads back to it.
    IUnknown* unknown = nullptr;
    IOleWindow* window = nullptr;
    ASSERT_EQ(S_OK, object->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)));
    HWND reported = nullptr;
    EXPECT_EQ(S_OK, window->GetWindow(&reported));
    EXPECT_EQ(reported, popup);
    IUnknown* viaWindow = nullptr;
    ASSERT_EQ(S_OK, window->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&viaWindow)));
    ASSERT_EQ(S_OK, object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)));
    EXPECT_EQ(unknown, viaWindow);
    viaWindow->Release();
    // A client without children that says where it is and that it is seen.
    long count = -1;
    EXPECT_EQ(S_OK, object->get_accChildCount(&count));
    EXPECT_EQ(0, count);
    VARIANT state;
    ::VariantInit(&state);
    EXPECT_EQ(S_OK, object->get_accState(self, &state));
    EXPECT_EQ(0, state.lVal & STATE_SYSTEM_INVISIBLE);
    long left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(S_OK, object->accLocation(&left, &top, &width, &height, self));
    RECT rc{};
    ::GetWindowRect(popup, &rc);
    EXPECT_EQ((std::vector<long>{rc.left, rc.top, 329, 78}), (std::vector<long>{left, top, width, height}));
    unknown->Release();
    window->Release();
    object->Release();
    if (SUCCEEDED(com)) ::CoUninitialize();
}

// A change of the contrast setting or of the system colours reaches every
// open popup and draws it anew in the colours of the moment (wine refuses
// to turn high contrast on, ERROR_INVALID_SPI_VALUE: which painter high
// contrast makes is shown natively; here, that the change gets through).
TEST_F(QuietCheck, ContrastAndColourChangesRedrawOpenPopups) {
    Add(u"Anna", 10, false, u"");
    Add(u"Bert", 12, true, u"");
    Fill();
    Check();
    ASSERT_EQ(m_reminders->Popups().size(), 2u);
    const CPopupCore& core = m_reminders->Popups()[0]->Core();
    const CPopupCore& other = m_reminders->Popups()[1]->Core();
    ASSERT_TRUE(PumpUntil([&] { return core.m_nState == PopupShowing && other.m_nState == PopupShowing; }));
    const HWND popup = m_reminders->Popups()[0]->GetSafeHwnd();

    const CPopupPaintManager* painter = core.m_pPainter.get();
    ::SendMessageW(popup, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    EXPECT_EQ(core.m_pPainter.get(), painter) << "other settings leave the look alone";

    ::SendMessageW(popup, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    EXPECT_NE(core.m_pPainter.get(), painter) << "a new painter in the colours of now";
    EXPECT_EQ(core.m_nTheme, 2);
    EXPECT_NE(dynamic_cast<const CPopupThemeGradient*>(core.m_pPainter.get()), nullptr)
        << "high contrast is off";

    // As Windows sends it to every top-level window.
    const CPopupPaintManager* painters[] = {core.m_pPainter.get(), other.m_pPainter.get()};
    ::SendMessageTimeoutW(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
    PumpPending();
    EXPECT_NE(core.m_pPainter.get(), painters[0]);
    EXPECT_NE(other.m_pPainter.get(), painters[1]);
}

} // namespace
