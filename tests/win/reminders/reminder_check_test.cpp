#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/resource.h"
#include "data/list_columns.h"
#include "data/people.h"
#include "reminders/reminder_popups_win32.h"
#include "win/support/win_test_util.h"

namespace {

struct Person {
    const char16_t* name;
    int day, month, year;
    bool male;
    const char16_t* email;
};

CPersonRecord Record(const Person& p) {
    CPersonRecord record;
    record.m_item.m_strName = p.name;
    record.m_item.m_nDay = p.day;
    record.m_item.m_nMonth = p.month;
    record.m_item.m_nYear = p.year;
    record.m_item.m_bMale = p.male;
    record.m_item.m_strEmail = p.email;
    return record;
}

// A top-most window that owns reminders the way the program's dialog does,
// with its people in the order given, and hands the popups' reports to its
// CReminderPopups.
class ReminderCheck : public testing::Test {
  protected:
    void SetUp() override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"FennoraReminderCheckOwner";
        ::RegisterClassW(&wc); // fails harmlessly when already registered
        m_hOwner = ::CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"owner", WS_POPUP | WS_VISIBLE, 0, 0,
                                     400, 300, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_TRUE(m_hOwner);
        ::SetWindowLongPtrW(m_hOwner, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    void TearDown() override {
        m_reminders.reset(); // open popups go without a report
        ::DestroyWindow(m_hOwner);
    }

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<ReminderCheck*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (msg == WM_POPUP_NOTIFY && self && self->m_reminders)
            return self->m_reminders->OnPopupNotify(wParam, lParam);
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }

    // The people read anew, in the order given (file order: the order of no
    // column).
    void Fill(const std::vector<Person>& people) {
        CPersonRecords records;
        for (const Person& p : people)
            records.push_back(Record(p));
        m_people.Load(std::move(records));
    }
    void Check() { m_reminders->CheckReminders(m_people, 3, m_hOwner); }
    // What the dialog does after a change of the people.
    void FollowUp() {
        m_reminders->CloseRemindersOfPeopleGone(m_people);
        Check();
    }
    const std::vector<std::unique_ptr<CPopupControl>>& Popups() const { return m_reminders->Popups(); }
    std::vector<std::u16string> Headlines() const {
        std::vector<std::u16string> out;
        for (const auto& popup : Popups())
            out.push_back(popup->Core().m_arrItems[0]->m_strCaption);
        return out;
    }
    // Whether `window` lies above `other` in the z-order.
    static bool Above(HWND window, HWND other) {
        for (HWND w = ::GetWindow(window, GW_HWNDNEXT); w; w = ::GetWindow(w, GW_HWNDNEXT))
            if (w == other) return true;
        return false;
    }
    void CloseFirst() {
        const HWND hwnd = Popups().front()->GetSafeHwnd();
        Popups().front()->Dismiss(); // the report deletes it
        ASSERT_FALSE(::IsWindow(hwnd));
    }

    HWND m_hOwner = nullptr;
    const Date m_today{2024, 6, 10};
    CPeople m_people{m_today, true, kListColumnCount, true};
    std::unique_ptr<CReminderPopups> m_reminders = std::make_unique<CReminderPopups>(
        ::GetModuleHandleW(nullptr), ReminderIcons{IDI_POPUP_MAN, IDI_POPUP_WOMAN, IDI_POPUP_CLOSE});
};

const Person kDora{u"Dora", 14, 6, 2000, false, u""};        // 4 days: not due
const Person kBert{u"Bert", 12, 6, 1980, true, u""};         // 2 days
const Person kCleo{u"Cleo", 0, 0, 0, false, u""};            // no date
const Person kAnna{u"Anna", 10, 6, 1990, false, u"a@b.org"}; // today

// One reminder for each due row, in the order the rows are shown, with the
// texts the rows show.
TEST_F(ReminderCheck, OneReminderPerDueRowInTheOrderShown) {
    Fill({kDora, kBert, kCleo, kAnna});
    Check();
    ASSERT_EQ(Popups().size(), 2u);
    const struct {
        std::u16string headline, ageLine, dateLine;
        size_t items;
    } expected[] = {
        {u"Bert has birthday!", u"He's 43.", u"Date of birth: 12.06.1980", 5},
        {u"Anna has birthday!", u"She's 34.", u"Date of birth: 10.06.1990", 6},
    };
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CPopupCore& popup = Popups()[i]->Core();
        ASSERT_EQ(popup.m_arrItems.size(), expected[i].items);
        EXPECT_EQ(popup.m_arrItems[0]->m_strCaption, expected[i].headline);
        EXPECT_EQ(popup.m_arrItems[1]->m_strCaption, expected[i].ageLine);
        EXPECT_EQ(popup.m_arrItems[2]->m_strCaption, expected[i].dateLine);
        EXPECT_TRUE(::IsWindow(Popups()[i]->GetSafeHwnd()));
    }
    // The second stands on the first.
    EXPECT_EQ(Popups()[1]->Core().FullRect().bottom, Popups()[0]->Core().FullRect().top);

    // Sorted the other way round, the column follows the list.
    m_reminders = std::make_unique<CReminderPopups>(
        ::GetModuleHandleW(nullptr), ReminderIcons{IDI_POPUP_MAN, IDI_POPUP_WOMAN, IDI_POPUP_CLOSE});
    Fill({kAnna, kCleo, kBert, kDora});
    Check();
    EXPECT_EQ(Headlines(), (std::vector<std::u16string>{u"Anna has birthday!", u"Bert has birthday!"}));
}

// After a change of the people no popup shows what the list no longer has:
// a person deleted loses his popup, an edited one gets a popup with his new
// texts in its place, a newcomer who is due gets one, and the others stay.
TEST_F(ReminderCheck, AChangeOfThePeopleClosesAndReplacesTheirPopups) {
    Fill({kBert, kAnna, kDora});
    Check();
    ASSERT_EQ(Headlines(), (std::vector<std::u16string>{u"Bert has birthday!", u"Anna has birthday!"}));
    const HWND bert = Popups()[0]->GetSafeHwnd();
    const HWND anna = Popups()[1]->GetSafeHwnd();
    const int annaTop = Popups()[1]->Core().FullRect().top;

    // Anna's address edited, Bert renumbered (the number does not count),
    // Cleo added (no date: not due).
    Person annaEdited = kAnna;
    annaEdited.email = u"anna@example.org";
    std::vector<Person> people = {kBert, annaEdited, kDora, kCleo};
    CPersonRecords records;
    for (const Person& p : people)
        records.push_back(Record(p));
    records[0].m_item.m_nNumber = 7;
    m_people.Load(std::move(records));
    FollowUp();
    ASSERT_EQ(Popups().size(), 2u);
    EXPECT_EQ(Popups()[0]->GetSafeHwnd(), bert) << "Bert's popup stays";
    EXPECT_FALSE(::IsWindow(anna)) << "Anna's old popup is gone";
    const CPopupCore& replaced = Popups()[1]->Core();
    EXPECT_EQ(replaced.m_arrItems[0]->m_strCaption, u"Anna has birthday!");
    EXPECT_EQ(replaced.m_arrItems[3]->m_strCaption, u"anna@example.org");
    EXPECT_EQ(replaced.FullRect().top, annaTop) << "in the place of the old one";

    // Bert deleted, a newcomer due today added.
    Fill({annaEdited, kDora, Person{u"Nina", 10, 6, 1995, false, u""}});
    FollowUp();
    EXPECT_FALSE(::IsWindow(bert));
    EXPECT_EQ(Headlines(), (std::vector<std::u16string>{u"Anna has birthday!", u"Nina has birthday!"}));

    // Nobody left: every popup closes.
    Fill({});
    FollowUp();
    EXPECT_TRUE(Popups().empty());
}

// A check opens no second popup for a person whose popup is still open;
// once it is closed, the next check brings it back. The person is known by
// the record's contents, so records read anew count as the same people.
TEST_F(ReminderCheck, NoSecondPopupForAPersonWhosePopupIsOpen) {
    Fill({kBert, kAnna});
    Check();
    ASSERT_EQ(Popups().size(), 2u);
    const HWND first = Popups()[0]->GetSafeHwnd();

    Check();
    EXPECT_EQ(Popups().size(), 2u) << "the same rows";
    Fill({kDora, kAnna, kBert}); // read again: new records, another order
    Check();
    EXPECT_EQ(Popups().size(), 2u) << "the same people in new records";
    EXPECT_EQ(Popups()[0]->GetSafeHwnd(), first);

    CloseFirst(); // Bert's
    Check();
    EXPECT_EQ(Headlines(), (std::vector<std::u16string>{u"Anna has birthday!", u"Bert has birthday!"}));
    // Bert comes back in the place he left.
    EXPECT_EQ(Popups()[1]->Core().FullRect().bottom, Popups()[0]->Core().FullRect().bottom + 78);

    // Anything else the record says makes another person.
    Person bertAgain = kBert;
    bertAgain.email = u"bert@example.org";
    Person bertsTwin = kBert;
    bertsTwin.year = 1981;
    Person annaAsMan = kAnna;
    annaAsMan.male = true;
    Fill({kBert, bertAgain, bertsTwin, annaAsMan, kAnna});
    Check();
    EXPECT_EQ(Popups().size(), 5u);
}

TEST_F(ReminderCheck, TheSameLineTwiceMakesOnePopup) {
    Fill({kAnna, kBert, kAnna});
    Check();
    EXPECT_EQ(Headlines(), (std::vector<std::u16string>{u"Anna has birthday!", u"Bert has birthday!"}));
}

// A reminder lies above its top-most owner from its opening on. (What wine
// does to a dialog that has just been shown, raising it over its reminders
// behind the program's back, only the end-to-end start-up scenario shows.)
TEST_F(ReminderCheck, RemindersLieAboveTheirOwner) {
    Fill({kAnna});
    Check();
    ASSERT_EQ(Popups().size(), 1u);
    const CPopupControl& popup = *Popups()[0];
    EXPECT_TRUE(Above(popup.GetSafeHwnd(), m_hOwner));
    ASSERT_TRUE(PumpUntil([&] { return popup.Core().m_nState == PopupShowing; }));
    EXPECT_TRUE(Above(popup.GetSafeHwnd(), m_hOwner));
}

} // namespace
