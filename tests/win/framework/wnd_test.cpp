/*
 * Checks the bond between a CWnd object and its window: made on creation or by subclassing, found
 * through FromHandlePermanent, and undone when either side goes. Two of the classes delete
 * themselves inside their own window procedure, to show that the framework does not use the object
 * afterwards. The last tests cover style changes and the sharing of window classes. The windows
 * are small popups that are never shown.
 */
#include "framework/wnd.h"

#include <cstring>
#include <new>

#include <gtest/gtest.h>

#include "framework/controls.h"
#include "framework/window_class.h"

namespace {

// Counts the calls that matter to the tests: how often its text was set and how often
// PostNcDestroy ran.
class COwnWnd : public CWnd {
  public:
    int m_nPostNcDestroy = 0;
    int m_nSetText = 0;

  protected:
    bool OnMessageTable(const Message& m, LRESULT& result) override;
    void PostNcDestroy() override { ++m_nPostNcDestroy; }

  private:
    // Adds to the standard handling instead of replacing it.
    LRESULT OnSetText(WPARAM, LPARAM) {
        ++m_nSetText;
        // Passes the message being handled on to the standard procedure; without this the new text
        // would never be stored.
        return Default();
    }
    static const MessageEntry<COwnWnd> kTable[];
};
const MessageEntry<COwnWnd> COwnWnd::kTable[] = {
    MessageEntry<COwnWnd>::Message(WM_SETTEXT, &COwnWnd::OnSetText),
};
bool COwnWnd::OnMessageTable(const Message& m, LRESULT& result) {
    return DispatchTable(*this, kTable, m, result) || CWnd::OnMessageTable(m, result);
}

bool CreateOwn(COwnWnd& wnd) {
    return wnd.CreateEx(0, RegisterWindowClass(0), L"start", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
}

TEST(Wnd, OwnWindowIsBoundFromCreationToNcDestroy) {
    COwnWnd wnd;
    ASSERT_TRUE(CreateOwn(wnd));
    // Kept in a local, because the object forgets its handle once the window is destroyed.
    const HWND hwnd = wnd.GetSafeHwnd();
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &wnd);
    EXPECT_EQ(wnd.GetWindowText(), L"start"); // WM_NCCREATE's default stored the title
    ::DestroyWindow(hwnd);
    EXPECT_EQ(wnd.GetSafeHwnd(), nullptr);
    EXPECT_EQ(wnd.m_nPostNcDestroy, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST(Wnd, DestructorDestroysAWindowItCreated) {
    // Declared outside the block so that the handle can be checked after the destructor has run.
    HWND hwnd = nullptr;
    {
        COwnWnd wnd;
        ASSERT_TRUE(CreateOwn(wnd));
        hwnd = wnd.GetSafeHwnd();
    }
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST(Wnd, DefaultGivesTheStandardHandling) {
    COwnWnd wnd;
    ASSERT_TRUE(CreateOwn(wnd));
    wnd.SetWindowText(L"Fennora \u00c9mile");
    // Only the SetWindowText call counts; the title given at creation is stored without a
    // WM_SETTEXT.
    EXPECT_EQ(wnd.m_nSetText, 1);
    EXPECT_EQ(wnd.GetWindowText(), L"Fennora \u00c9mile");
}

TEST(Wnd, SubclassedWindowGetsItsProcedureBack) {
    // Created directly and not through a CWnd, so the object below only borrows the window. Its
    // destructor has to give the procedure back and leave the window alive, and the test destroys
    // it at the end.
    const HWND hwnd = ::CreateWindowExW(0, L"Static", L"label", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(hwnd, nullptr);
    const LONG_PTR original = ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
    {
        CStatic label;
        ASSERT_TRUE(label.SubclassWindow(hwnd));
        EXPECT_NE(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC), original);
        EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &label);
        EXPECT_EQ(label.GetWindowText(), L"label"); // the old procedure still answers
        CStatic second;
        EXPECT_FALSE(second.SubclassWindow(hwnd)); // one object per window
    }
    EXPECT_EQ(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC), original);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    ::DestroyWindow(hwnd);
}

// Deletes itself while handling WM_USER, as a popup's owner deletes the
// popup from inside the popup's own click. The storage is kept and filled
// with a pattern, so that any later write into the object shows.
class CSelfDeletingWnd : public CWnd {
  public:
    unsigned char* m_pStorage = nullptr;
    size_t m_nSize = 0;

  protected:
    // The window goes first, while the object can still handle the messages this sends, and only
    // then the object.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_USER) {
            ::DestroyWindow(m_hWnd);
            // Both members are copied to locals, since they can no longer be read once the
            // destructor has run.
            unsigned char* storage = m_pStorage;
            const size_t size = m_nSize;
            // The destructor is called directly because the storage is an array of the test;
            // delete would try to free it.
            this->~CSelfDeletingWnd();
            std::memset(storage, 0xA5, size);
            return 7;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

TEST(Wnd, ObjectDeletedByItsOwnHandlerIsNotTouchedAfterwards) {
    // The test calls no destructor for this object, because the WM_USER handler has already done
    // so.
    alignas(CSelfDeletingWnd) unsigned char storage[sizeof(CSelfDeletingWnd)];
    auto* wnd = new (storage) CSelfDeletingWnd;
    wnd->m_pStorage = storage;
    wnd->m_nSize = sizeof storage;
    ASSERT_TRUE(wnd->CreateEx(0, RegisterWindowClass(0), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    const HWND hwnd = wnd->GetSafeHwnd();

    // The 7 has to make its way back through the framework's window procedure without the help of
    // the object that returned it.
    EXPECT_EQ(::SendMessageW(hwnd, WM_USER, 0, 0), 7);
    EXPECT_FALSE(::IsWindow(hwnd));
    // Any byte that is no longer 0xA5 was written after the handler filled the storage.
    for (size_t i = 0; i < sizeof storage; ++i)
        ASSERT_EQ(storage[i], 0xA5) << "byte " << i << " written after the object was deleted";
}

// Deletes itself while its window is being destroyed, as an owner may
// delete an object when told that its window is gone.
class CDeletedOnDestroyWnd : public CWnd {
  protected:
    // Returns at once after the delete, without touching a member. The object must come from new,
    // and WM_NCDESTROY still follows when it no longer exists.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_DESTROY) {
            delete this;
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

TEST(Wnd, ObjectDeletedWhileItsWindowIsDestroyedIsForgotten) {
    auto* wnd = new CDeletedOnDestroyWnd;
    ASSERT_TRUE(wnd->CreateEx(0, RegisterWindowClass(0), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    const HWND hwnd = wnd->GetSafeHwnd();
    ASSERT_EQ(CWnd::FromHandlePermanent(hwnd), wnd);
    EXPECT_TRUE(::DestroyWindow(hwnd));
    EXPECT_FALSE(::IsWindow(hwnd));
    // The handle must not lead to the deleted object any more.
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST(Wnd, ModifyStyleChangesOnlyTheStyleValue) {
    COwnWnd wnd;
    ASSERT_TRUE(CreateOwn(wnd));
    // The result tells whether the style changed, so setting the same bit a second time gives
    // false.
    EXPECT_TRUE(wnd.ModifyStyle(0, WS_BORDER));
    EXPECT_TRUE(wnd.GetStyle() & WS_BORDER);
    EXPECT_FALSE(wnd.ModifyStyle(0, WS_BORDER)); // nothing to change
    EXPECT_TRUE(wnd.ModifyStyle(WS_BORDER, 0));
    EXPECT_FALSE(wnd.GetStyle() & WS_BORDER);
}

TEST(WindowClass, EqualAttributesShareOneClass) {
    const std::wstring a = RegisterWindowClass(0);
    const std::wstring b = RegisterWindowClass(0);
    // A different cursor alone is enough to make another class.
    const std::wstring c = RegisterWindowClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

} // namespace
