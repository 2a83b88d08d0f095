/*
 * Runs the list filling and sorting code against a real report list view whose parent is never
 * shown. Records go into m_items, Fill turns them into rows and inserts those, and the list then
 * asks its parent for the texts through WM_NOTIFY. Sort reorders the inserted items, and the
 * assertions read back what the control holds. The list's item data lead to elements of m_rows, so
 * that vector must stay as it is while the list has items.
 */
#include "data/list_sorter_win32.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "data/list_compare.h"
#include "data/list_fill_win32.h"
#include "framework/image_list.h"
#include "framework/list_ctrl.h"
#include "framework/unique_handle.h"

namespace {

// Builds a record from plain values. Zeros stand for an unknown date: without a month the list
// shows "-" for the birthday, the days left and the age.
std::unique_ptr<CItem> Person(const char16_t* name, int day, int month, int year, bool male) {
    auto item = std::make_unique<CItem>();
    item->m_strName = name;
    item->m_nDay = day;
    item->m_nMonth = month;
    item->m_nYear = year;
    item->m_bMale = male;
    return item;
}

// A report list view on a hidden window that answers the list's requests
// for texts from the rows, as the program's dialog does, and counts them.
class ListTest : public testing::Test {
  protected:
    void SetUp() override {
        // Registers the list view class, without which creating a WC_LISTVIEWW window fails.
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&controls);
        WNDCLASSW wc{};
        wc.lpfnWndProc = &HostProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"FennoraListTestHost";
        ::RegisterClassW(&wc); // fails harmlessly when already registered
        m_host.reset(::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
                                       wc.hInstance, nullptr));
        ASSERT_TRUE(m_host);
        ::SetWindowLongPtrW(m_host.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_nTextRequests));
        // The counter's address is already in the host's user data here, so requests are counted
        // from the list's first notification on. The list must be a child of the host, because a
        // list view sends its notifications to its parent.
        const HWND list =
            ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 600, 400,
                              m_host.get(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(m_list.SubclassWindow(list));
        const wchar_t* headings[] = {L"Name", L"Birthday", L"Days Left", L"Age"};
        for (int c = 0; c < 4; ++c)
            m_list.InsertColumn(c, headings[c], LVCFMT_LEFT, 100);
    }
    // Lets go of the list before the host takes its child windows down with it. The host also has
    // to go while the fixture exists, since its user data points at m_nTextRequests.
    void TearDown() override {
        m_list.UnsubclassWindow();
        m_host.reset();
    }

    // Being static, this reaches the fixture only through the window's user data. It reads lParam
    // as a notification header only after msg has proved to be WM_NOTIFY.
    static LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == LVN_GETDISPINFOW) {
            // The user data is still zero for messages that arrive during CreateWindowExW, hence
            // the test for null.
            if (auto* count = reinterpret_cast<int*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA))) ++*count;
            SupplyRowText(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
            return 0;
        }
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }

    // Reads the texts through the control, which may ask the host for them and so raise
    // m_nTextRequests. A test that counts requests has to check the counter before calling this.
    std::vector<std::wstring> Column(int column) const {
        std::vector<std::wstring> texts;
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            texts.push_back(m_list.GetItemText(row, column));
        return texts;
    }
    // Every row's item data is one of the rows, holding the record whose
    // name the row shows.
    void ExpectRowsInPlace() const {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(m_list.GetItemCount(), static_cast<int>(m_items.size()));
        for (int row = 0; row < m_list.GetItemCount(); ++row) {
            const CListRow* data = RowOfItemData(m_list.GetItemData(row));
            // Checked before the next line dereferences the pointer, so that a stale one is
            // reported instead of read.
            ASSERT_TRUE(data >= m_rows.data() && data < m_rows.data() + m_rows.size()) << "row " << row;
            const std::wstring name(data->m_pItem->m_strName.begin(), data->m_pItem->m_strName.end());
            EXPECT_EQ(name, m_list.GetItemText(row, 0)) << "row " << row;
        }
    }
    // The items go first because their data point into the old rows, which the assignment to
    // m_rows releases.
    void Fill(bool shortDates) {
        m_list.DeleteAllItems();
        m_rows = MakeListRows(m_items, m_today, shortDates);
        FillListRows(m_list, m_rows);
    }
    void Sort(uint8_t column, bool ascending) {
        CListSorter sorter(&m_list, column);
        sorter.Sort(ascending, SortKindForColumn(column));
    }
    // Starting at -1 searches from the first row, and the result is -1 when no row is selected.
    int SelectedRow() const {
        return static_cast<int>(m_list.SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }

    UniqueHwnd m_host;
    CListCtrl m_list;
    CItemArray m_items;
    CListRows m_rows;
    // Fixed, so that days left and ages do not depend on the day the tests run.
    Date m_today{2024, 3, 5};
    int m_nTextRequests = 0;
};

TEST_F(ListTest, FillShowsEveryRecordInFileOrder) {
    m_items.push_back(Person(u"Anna Example", 7, 3, 1985, false));
    m_items.push_back(Person(u"Bob Nodate", 0, 0, 0, true));
    m_items.push_back(Person(u"Carl Nomonth", 12, 0, 1970, true));
    Fill(false);
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"Anna Example", L"Bob Nodate", L"Carl Nomonth"}));
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"7 March 1985", L"-", L"-"}));
    // From 5 to 7 March is 2 days. The birthday is still ahead, so the age below is 2024 - 1985 -
    // 1 = 38.
    EXPECT_EQ(Column(2), (std::vector<std::wstring>{L"2", L"-", L"-"}));
    EXPECT_EQ(Column(3), (std::vector<std::wstring>{L"38", L"-", L"-"}));
    const int images[] = {1, 0, 0}; // 0 man, 1 woman
    for (int row = 0; row < 3; ++row) {
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        ASSERT_TRUE(m_list.SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        EXPECT_EQ(item.iImage, images[row]) << row;
    }
    ExpectRowsInPlace();

    Fill(true); // a refill replaces the rows
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"07.03.1985", L"-", L"-"}));
    ExpectRowsInPlace();
}

TEST_F(ListTest, SortsByTheColumnsTextsAndPutsTheRecordsBack) {
    m_items.push_back(Person(u"bob", 15, 1, 1990, true));
    m_items.push_back(Person(u"\u00c9mile", 7, 3, 1985, true));
    m_items.push_back(Person(u"Alice", 7, 3, 1970, false));
    m_items.push_back(Person(u"Nodate", 0, 0, 0, false));
    struct Case {
        const char* name;
        bool shortDates;
        uint8_t column;
        bool ascending;
        std::vector<std::wstring> names;
    };
    const Case cases[] = {
        {"names fold A-Z only", false, 0, true, {L"Alice", L"bob", L"Nodate", L"\u00c9mile"}},
        {"names descending", false, 0, false, {L"\u00c9mile", L"Nodate", L"bob", L"Alice"}},
        // Short dates count as day, month and year digits run together; "-" is 0.
        {"short dates", true, 1, true, {L"Nodate", L"Alice", L"\u00c9mile", L"bob"}},
        // Long dates lose the month: 7 1970 < 7 1985 < 15 1990 still, by day then year.
        {"long dates", false, 1, true, {L"Nodate", L"Alice", L"\u00c9mile", L"bob"}},
        {"days left", false, 2, true, {L"Nodate", L"\u00c9mile", L"Alice", L"bob"}},
        {"age descending", false, 3, false, {L"Alice", L"\u00c9mile", L"bob", L"Nodate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from file order, otherwise ties would keep the order left by the
        // case before.
        Fill(c.shortDates);
        Sort(c.column, c.ascending);
        EXPECT_EQ(Column(0), c.names);
        ExpectRowsInPlace();
    }
}

TEST_F(ListTest, SortingAsksTheListForNoTextAndTheSelectionStaysWithItsRow) {
    m_items.push_back(Person(u"Carl", 9, 3, 1980, true));
    m_items.push_back(Person(u"Alice", 7, 3, 1970, false));
    m_items.push_back(Person(u"bob", 15, 1, 1990, true));
    Fill(false);
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ASSERT_TRUE(m_list.SendMessage(LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state))); // Carl
    // Filling and selecting may have asked for texts already; only requests made by the sort
    // should count.
    m_nTextRequests = 0;
    Sort(0, true);
    EXPECT_EQ(m_nTextRequests, 0) << "the rows' own texts decide";
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"Alice", L"bob", L"Carl"}));
    // Carl moved from row 0 to row 2, and selection and focus went along.
    EXPECT_EQ(SelectedRow(), 2);
    EXPECT_EQ(m_list.SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 2);
    Fill(true); // a refill starts without a selection
    EXPECT_EQ(SelectedRow(), -1);
}

TEST_F(ListTest, AColumnThatDoesNotExistComparesEverythingEqual) {
    m_items.push_back(Person(u"b", 1, 1, 2000, true));
    m_items.push_back(Person(u"a", 2, 2, 2001, false));
    Fill(false);
    // 4 is the first number past the last column and 255 the largest the type holds. The check is
    // that rows and records still belong together; the order itself is not asserted.
    for (const uint8_t column : {uint8_t{4}, uint8_t{7}, uint8_t{255}}) {
        Sort(column, true);
        ExpectRowsInPlace();
    }
}

TEST_F(ListTest, AnEmptyListSortsToNothing) {
    Fill(false);
    Sort(2, true);
    EXPECT_EQ(m_list.GetItemCount(), 0);
}

TEST_F(ListTest, LongTextsComeBackWhole) {
    const std::u16string name(300, u'x');
    m_items.push_back(Person(name.c_str(), 1, 1, 2000, true));
    Fill(false);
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
    // Without this style a list view destroys its image lists along with itself, and the count
    // after DestroyWindow could not still be 2.
    m_list.ModifyStyle(0, LVS_SHAREIMAGELISTS);
    m_list.SetImageList(images.GetSafeHandle(), LVSIL_SMALL);
    ::DestroyWindow(m_list.GetSafeHwnd());
    EXPECT_EQ(images.GetImageCount(), 2);
}

} // namespace
