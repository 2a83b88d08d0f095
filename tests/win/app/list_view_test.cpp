/*
 * Runs the list code against a real list view control on a hidden host window. CPeople holds the
 * records and their order, FillListRows() gives the list its rows, and the control asks the host
 * for texts and images, which HostProc() answers from the same CPeople. The rows and the people
 * must therefore stay in step: after a change to the people the list is filled again, and a sort
 * reorders both. The tests read everything back through the control, so they cover this whole
 * path.
 */
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/list_fill_win32.h"
#include "app/list_sorter_win32.h"
#include "data/list_columns.h"
#include "framework/image_list.h"
#include "framework/list_ctrl.h"
#include "framework/unique_handle.h"

namespace {

// A date part of 0 means that part is unknown; the tests use it for people without a full
// birthday.
CPersonRecord Person(const char16_t* name, int day, int month, int year, bool male) {
    CPersonRecord person;
    person.m_item.m_strName = name;
    person.m_item.m_nDay = day;
    person.m_item.m_nMonth = month;
    person.m_item.m_nYear = year;
    person.m_item.m_bMale = male;
    return person;
}

// A report list view on a hidden window that answers the list's requests
// for texts and images from the people, as the program's dialog does, and
// counts them.
class ListTest : public testing::Test {
  protected:
    // The order matters: the host needs its pointer to this fixture before the list can send it
    // requests, and m_list needs the window before it can insert columns.
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&controls);
        WNDCLASSW wc{};
        wc.lpfnWndProc = &HostProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"FennoraListTestHost";
        ::RegisterClassW(&wc); // fails harmlessly when already registered
        // Without WS_VISIBLE the host stays hidden, and so does the list in it despite its own
        // style.
        m_host.reset(::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
                                       wc.hInstance, nullptr));
        ASSERT_TRUE(m_host);
        ::SetWindowLongPtrW(m_host.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // Notifications go to the parent, so the list must be a child of the host for HostProc()
        // to see them.
        const HWND list =
            ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 600, 400,
                              m_host.get(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(m_list.SubclassWindow(list));
        const wchar_t* headings[] = {L"Name", L"Birthday", L"Days Left", L"Age"};
        for (int c = 0; c < 4; ++c)
            m_list.InsertColumn(c, headings[c], LVCFMT_LEFT, 100);
    }
    void TearDown() override {
        // Detached first, because destroying the host also destroys the list inside it.
        m_list.UnsubclassWindow();
        m_host.reset();
    }

    static LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        // Null for the messages sent while the window is being created, since SetUp() stores the
        // pointer only afterwards; those go to the default procedure.
        auto* self = reinterpret_cast<ListTest*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == LVN_GETDISPINFOW) {
            // Lets a test prove that an operation did not ask for any text or image.
            ++self->m_nRequests;
            SupplyRowText(*reinterpret_cast<NMLVDISPINFOW*>(lParam), self->m_people);
            return 0;
        }
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }

    // The texts of one column from top to bottom, read from the control and not from the people.
    std::vector<std::wstring> Column(int column) const {
        std::vector<std::wstring> texts;
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            texts.push_back(m_list.GetItemText(row, column));
        return texts;
    }
    // The image index of each row, asked of the control like the texts.
    std::vector<int> Images() const {
        std::vector<int> images;
        for (int row = 0; row < m_list.GetItemCount(); ++row) {
            LVITEMW item{};
            item.mask = LVIF_IMAGE;
            item.iItem = row;
            EXPECT_TRUE(m_list.SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
            images.push_back(item.iImage);
        }
        return images;
    }
    std::vector<int> Rows(UINT state) const {
        std::vector<int> rows;
        // The search starts after the given row, so -1 includes row 0; a negative answer means no
        // further match.
        for (int row = m_list.GetNextItem(-1, state); row >= 0; row = m_list.GetNextItem(row, state))
            rows.push_back(row);
        return rows;
    }
    // The people come first, since the rows are made from them.
    void Load(const CPersonRecords& people) {
        m_people.Load(people);
        FillListRows(m_list, m_people);
    }
    // Sorts the people and brings the list along, including selection and focus.
    void Sort(uint8_t column, bool ascending) {
        CListSorter sorter(&m_list, &m_people, column);
        sorter.Sort(ascending);
    }
    // The states serve as value and mask alike, so the row's other state bits and the other rows'
    // selection are left alone and calls add up.
    void Select(int row, UINT states) { m_list.SetItemState(row, states, states); }
    // The list's rows are the people's, in their order.
    void ExpectRowsAreThePeople() const {
        ASSERT_EQ(m_list.GetItemCount(), static_cast<int>(m_people.Size()));
        for (size_t i = 0; i < m_people.Size(); ++i) {
            const std::u16string& name = m_people.Row(i).m_item.m_strName;
            EXPECT_EQ(m_list.GetItemText(static_cast<int>(i), 0), std::wstring(name.begin(), name.end()));
        }
    }

    UniqueHwnd m_host;
    CListCtrl m_list;
    // Today is fixed at 5 March 2024, so the expected days and ages don't change with the clock.
    // The column count is one past the last column index, which no column has.
    CPeople m_people{Date{2024, 3, 5}, false, kListColumnCount, true}; // file order
    int m_nRequests = 0;
};

TEST_F(ListTest, FillShowsEveryPersonInTheirOrderWithTheirImage) {
    // Anna's birthday is 2 days off, and as it has not come yet this year her age is 2024 - 1985 -
    // 1 = 38. A month of 0 is enough to show "-" in all three date columns, even though Carl's day
    // and year are known.
    Load({Person(u"Anna Example", 7, 3, 1985, false), Person(u"Bob Nodate", 0, 0, 0, true),
          Person(u"Carl Nomonth", 12, 0, 1970, true)});
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"Anna Example", L"Bob Nodate", L"Carl Nomonth"}));
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"7 March 1985", L"-", L"-"}));
    EXPECT_EQ(Column(2), (std::vector<std::wstring>{L"2", L"-", L"-"}));
    EXPECT_EQ(Column(3), (std::vector<std::wstring>{L"38", L"-", L"-"}));
    EXPECT_EQ(Images(), (std::vector<int>{1, 0, 0})) << "0 man, 1 woman";

    m_people.SetShortDates(true);
    // The same people again in the other date form, without loading them anew.
    FillListRows(m_list, m_people);
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"07.03.1985", L"-", L"-"}));
}

TEST_F(ListTest, SortsByTheColumnsTexts) {
    Load({Person(u"bob", 15, 1, 1990, true), Person(u"\u00c9mile", 7, 3, 1985, true),
          Person(u"Alice", 7, 3, 1970, false), Person(u"Nodate", 0, 0, 0, false)});
    struct Case {
        const char* name;
        bool shortDates;
        uint8_t column;
        bool ascending;
        std::vector<std::wstring> names;
    };
    // With short dates Alice counts as 07031970, Émile as 07031985 and bob as 15011990. By days
    // left Émile and Alice are equal at 2, and Émile comes first because he is earlier in the
    // file, although the case before left Alice ahead. É sorts after the plain letters, since no
    // folding applies to it.
    const Case cases[] = {
        {"names fold A-Z only", false, 0, true, {L"Alice", L"bob", L"Nodate", L"\u00c9mile"}},
        {"names descending", false, 0, false, {L"\u00c9mile", L"Nodate", L"bob", L"Alice"}},
        // Short dates count as day, month and year digits run together; "-" is 0.
        {"short dates", true, 1, true, {L"Nodate", L"Alice", L"\u00c9mile", L"bob"}},
        // Long dates lose the month: 7 1970 < 7 1985 < 15 1990 still, by day then year.
        {"long dates", false, 1, true, {L"Nodate", L"Alice", L"\u00c9mile", L"bob"}},
        {"days left", false, 2, true, {L"Nodate", L"\u00c9mile", L"Alice", L"bob"}},
        {"age descending", false, 3, false, {L"Alice", L"\u00c9mile", L"bob", L"Nodate"}},
        {"no such column: file order", false, 4, true, {L"bob", L"\u00c9mile", L"Alice", L"Nodate"}},
        {"column 255 too", false, 255, false, {L"bob", L"\u00c9mile", L"Alice", L"Nodate"}},
    };
    // The cases share one list that is not reloaded, so a sort must not depend on the order it
    // finds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_people.SetShortDates(c.shortDates);
        FillListRows(m_list, m_people);
        Sort(c.column, c.ascending);
        EXPECT_EQ(Column(0), c.names);
        ExpectRowsAreThePeople();
    }
}

TEST_F(ListTest, SortingKeepsTheSelectionAndTheFocusWithTheirPeople) {
    Load({Person(u"Carl", 9, 3, 1980, true), Person(u"Alice", 7, 3, 1970, false),
          Person(u"bob", 15, 1, 1990, true), Person(u"Dora", 1, 2, 1990, false)});
    Select(0, LVIS_SELECTED);                // Carl
    Select(3, LVIS_SELECTED | LVIS_FOCUSED); // Dora
    // Filling and selecting may already have caused requests; only those made by the sort are to
    // count.
    m_nRequests = 0;
    Sort(0, true); // Alice, bob, Carl, Dora
    // Checked before Column(), which reads texts and so makes the list ask for them.
    EXPECT_EQ(m_nRequests, 0) << "the people are sorted, not the list's texts";
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"Alice", L"bob", L"Carl", L"Dora"}));
    // Carl moves from row 0 to 2 while Dora stays at 3 with the focus. In the descending sort
    // below she moves to 0 and he to 1.
    EXPECT_EQ(Rows(LVNI_SELECTED), (std::vector<int>{2, 3}));
    EXPECT_EQ(Rows(LVNI_FOCUSED), std::vector<int>{3});
    Sort(0, false); // Dora, Carl, bob, Alice
    EXPECT_EQ(Rows(LVNI_SELECTED), (std::vector<int>{0, 1}));
    EXPECT_EQ(Rows(LVNI_FOCUSED), std::vector<int>{0});
}

TEST_F(ListTest, AReloadKeepsTheSelectionOfPeopleReadAsBefore) {
    Load({Person(u"Anna", 9, 3, 1980, false), Person(u"Bert", 7, 3, 1970, true)});
    Select(1, LVIS_SELECTED | LVIS_FOCUSED); // Bert
    // Taken while rows and people still agree; after Load() the old row numbers would point at
    // other people.
    const ListSelection selection = TakeSelection(m_list, m_people);
    // Aaron pushes Bert from row 1 to 2, so a selection kept by row number would land on Anna.
    m_people.Load({Person(u"Aaron", 1, 1, 2000, true), Person(u"Anna", 9, 3, 1981, false),
                   Person(u"Bert", 7, 3, 1970, true)});
    FillListRows(m_list, m_people);
    RestoreSelection(m_list, m_people, selection);
    ExpectRowsAreThePeople();
    EXPECT_EQ(Rows(LVNI_SELECTED), std::vector<int>{2});
    EXPECT_EQ(Rows(LVNI_FOCUSED), std::vector<int>{2});

    // Bert changed: nobody to select any more.
    const ListSelection again = TakeSelection(m_list, m_people);
    // Only the birth year differs, which is enough to make this another person.
    m_people.Load({Person(u"Bert", 7, 3, 1971, true)});
    FillListRows(m_list, m_people);
    RestoreSelection(m_list, m_people, again);
    EXPECT_EQ(Rows(LVNI_SELECTED), std::vector<int>{});
}

TEST_F(ListTest, AnEditShowsItsRowSelectedAndInView) {
    CPersonRecords people;
    // The names run from Person A to Person Z and repeat, so Zoe sorts after them all. Days stop
    // at 28, which exists in each month.
    for (int i = 0; i < 200; ++i) {
        const std::u16string name = u"Person " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
        people.push_back(Person(name.c_str(), 1 + i % 28, 1 + i % 12, 1950 + i, i % 2 == 0));
    }
    Load(people);
    Sort(ColumnName, true);
    Select(0, LVIS_SELECTED);
    // Returns the row the new person takes in the current sort order, here the one after the 200
    // existing rows.
    const size_t added = m_people.Add(Person(u"Zoe", 1, 1, 2000, false));
    ASSERT_EQ(added, 200u) << "after every name";
    FillListRows(m_list, m_people);
    // Must follow the refill, as row 200 does not exist in the list before it.
    SelectOnly(m_list, static_cast<int>(added));
    ExpectRowsAreThePeople();
    EXPECT_EQ(Rows(LVNI_SELECTED), std::vector<int>{200});
    EXPECT_EQ(Rows(LVNI_FOCUSED), std::vector<int>{200});
    RECT item{};
    // On the way in, left names the kind of rectangle wanted; the call then overwrites it with the
    // result.
    item.left = LVIR_BOUNDS;
    ASSERT_TRUE(m_list.SendMessage(LVM_GETITEMRECT, 200, reinterpret_cast<LPARAM>(&item)));
    RECT client{};
    ::GetClientRect(m_list.GetSafeHwnd(), &client);
    // A list 400 px high can't show 201 rows at once, so row 200 is inside the client area only if
    // it was scrolled there.
    EXPECT_GE(item.top, client.top);
    EXPECT_LE(item.bottom, client.bottom) << "scrolled into view";
    EXPECT_EQ(Images().back(), 1);

    // People are removed by key, not by row; the answer is the row they had.
    const std::optional<size_t> removed = m_people.Remove(m_people.Row(0).m_nKey);
    ASSERT_EQ(removed, 0u);
    FillListRows(m_list, m_people);
    // A row of -1 leaves nothing selected.
    SelectOnly(m_list, -1);
    ExpectRowsAreThePeople();
    EXPECT_EQ(Rows(LVNI_SELECTED), std::vector<int>{});
}

// Covers sorting without rows, and loading nobody over a list that had a row.
TEST_F(ListTest, AnEmptyListStaysEmpty) {
    Load({});
    Sort(2, true);
    EXPECT_EQ(m_list.GetItemCount(), 0);
    Load({Person(u"a", 1, 1, 2000, true)});
    Load({});
    EXPECT_EQ(m_list.GetItemCount(), 0);
}

TEST_F(ListTest, LongTextsComeBackWhole) {
    // The text goes from the host into the list and out through GetItemText(); a cut on either leg
    // would give a shorter string.
    const std::u16string name(300, u'x');
    Load({Person(name.c_str(), 1, 1, 2000, true)});
    EXPECT_EQ(m_list.GetItemText(0, 0), std::wstring(300, L'x'));
}

TEST_F(ListTest, ASharedImageListOutlivesTheList) {
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1));
    // LoadIconW returns a shared icon that must not be destroyed, so the owning handle gets a
    // copy.
    const UniqueHicon icon{
        ::LoadIconW(nullptr, IDI_APPLICATION) ? ::CopyIcon(::LoadIconW(nullptr, IDI_APPLICATION)) : nullptr};
    images.Add(icon.get());
    images.Add(icon.get());
    ASSERT_EQ(images.GetImageCount(), 2);
    // Without this style the list view destroys its image list together with itself, and the
    // handle in images would be dead.
    m_list.ModifyStyle(0, LVS_SHAREIMAGELISTS);
    m_list.SetImageList(images.GetSafeHandle(), LVSIL_SMALL);
    ::DestroyWindow(m_list.GetSafeHwnd());
    EXPECT_EQ(images.GetImageCount(), 2);
}

} // namespace
