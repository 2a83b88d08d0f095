#include <windows.h>

#include <gtest/gtest.h>

#include "owner_window.h"
#include "win/support/win_test_util.h"

// The standing reminders follow the corner of the work area when it moves.
namespace {

// Sets the work area of this process for one test and puts it back.
class WorkAreaChange {
  public:
    WorkAreaChange() : m_saved(WorkArea()) {}
    ~WorkAreaChange() { Set(m_saved); }
    bool Set(RECT rc) { return ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &rc, 0) != FALSE; }
    const RECT& Saved() const { return m_saved; }

  private:
    RECT m_saved;
};

RECT WindowRect(HWND hwnd) {
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    return rc;
}

std::vector<RECT> Column(const RECT& work, int count) {
    std::vector<RECT> column;
    for (int i = 0; i < count; ++i)
        column.push_back({work.right - 329, work.bottom - 78 * (i + 1), work.right, work.bottom - 78 * i});
    return column;
}

std::string Str(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Once they have faded in, where their windows stand is final.
bool AllShowing(const OwnerWindow& owner) {
    return PumpUntil([&owner] {
        for (const auto& popup : owner.Popups())
            if (popup->Core().m_nState != PopupShowing) return false;
        return true;
    });
}

void ExpectRects(const std::vector<std::unique_ptr<CPopupControl>>& popups,
                 const std::vector<RECT>& expected) {
    ASSERT_EQ(popups.size(), expected.size());
    for (size_t i = 0; i < popups.size(); ++i)
        EXPECT_EQ(Str(WindowRect(popups[i]->GetSafeHwnd())), Str(expected[i])) << i;
}

TEST(PopupWorkArea, StandingRemindersMoveWithTheCornerInTheirOrder) {
    WorkAreaChange change;
    const RECT screen = change.Saved();
    OwnerWindow owner;
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(owner.OpenReminder()->GetSafeHwnd(), nullptr);
    ASSERT_TRUE(AllShowing(owner));
    ExpectRects(owner.Popups(), Column(screen, 3));

    // The taskbar on the right, 60 pixels wide; then at the bottom, 40 high.
    for (const RECT work : {RECT{screen.left, screen.top, screen.right - 60, screen.bottom},
                            RECT{screen.left, screen.top, screen.right, screen.bottom - 40}}) {
        SCOPED_TRACE(Str(work));
        ASSERT_TRUE(change.Set(work));
        owner.reminders->OnWorkAreaChanged();
        ExpectRects(owner.Popups(), Column(work, 3));
    }

    // A gap left by a closed popup stays where it is relative to the
    // corner; the next reminder fills it.
    owner.Popups()[1]->Dismiss();
    ASSERT_TRUE(change.Set(screen));
    owner.reminders->OnWorkAreaChanged();
    const std::vector<RECT> full = Column(screen, 3);
    ExpectRects(owner.Popups(), {full[0], full[2]});
    ASSERT_NE(owner.OpenReminder()->GetSafeHwnd(), nullptr);
    ASSERT_TRUE(AllShowing(owner));
    ExpectRects(owner.Popups(), {full[0], full[2], full[1]});
}

} // namespace
