/*
 * Checks how a popup keeps its items: the order in which a point finds them, the hot and pressed
 * marks, and the fonts and icons looked up for them. Items are appended to a CPopupCore that runs
 * on a fake host and paint source, and each test then asks the popup or its painter about them.
 * The popup owns what it is given, so the tests hold plain pointers that are good only while the
 * items stay in it.
 */
#include <gtest/gtest.h>

#include "popup_fakes.h"
#include "recording_canvas.h"
#include "reminders/popup/popup_core.h"

namespace {

class PopupItemTest : public ::testing::Test {
  protected:
    CPopupItem* Add(Rect rect, std::u16string caption = u"x") {
        return popup.AppendItem(std::make_unique<CPopupItem>(rect, std::move(caption)));
    }

    // The popup is built from the host and the source, so both must be declared before it; they
    // are then also destroyed after it.
    FakePaintSource source;
    FakeHost host;
    CPopupCore popup{host, source, {0, 0, 800, 600}};
};

TEST_F(PopupItemTest, HitTestTriesTheLastAppendedItemFirst) {
    CPopupItem* wide = Add({10, 10, 110, 60});
    CPopupItem* lower = Add({10, 30, 110, 80}); // overlaps the lower part of `wide`
    // Ends at y 30, where `lower` begins, so it shares pixels with `wide` only.
    CPopupItem* small = Add({50, 20, 60, 30});
    struct Row {
        Point point;
        CPopupItem* expected;
    } rows[] = {
        {{10, 10}, wide},     // left and top edges belong to the item
        {{109, 29}, wide},    // last pixel inside before the overlap
        {{110, 20}, nullptr}, // right edge is outside
        {{10, 30}, lower},    // in the overlap the later item wins
        {{109, 79}, lower},   //
        {{50, 80}, nullptr},  // bottom edge is outside
        {{50, 20}, small},    // on top of both
        {{59, 29}, small},    //
        {{60, 29}, wide},     // right of it: the earlier item again
        {{9, 40}, nullptr},   //
        {{-1, -1}, nullptr},  // where a leaving pointer is reported
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.point.x << "," << row.point.y);
        EXPECT_EQ(popup.ItemAt(row.point), row.expected);
    }
}

TEST_F(PopupItemTest, AppendSetsIndexAndClearForgetsHotAndPressed) {
    // Both items have the same rectangle, so the marks below can only tell them apart by identity,
    // not by place.
    CPopupItem* a = Add({0, 0, 5, 5});
    CPopupItem* b = Add({0, 0, 5, 5});
    EXPECT_EQ(a->m_nIndex, 0);
    EXPECT_EQ(b->m_nIndex, 1);
    popup.m_pHotItem = a;
    popup.m_pPressedItem = b;
    EXPECT_TRUE(popup.IsHot(*a));
    EXPECT_FALSE(popup.IsPressed(*a));
    EXPECT_TRUE(popup.IsPressed(*b));
    EXPECT_FALSE(popup.IsHot(*b));
    popup.ClearItems();
    EXPECT_TRUE(popup.m_arrItems.empty());
    EXPECT_EQ(popup.m_pHotItem, nullptr);
    EXPECT_EQ(popup.m_pPressedItem, nullptr);
}

TEST_F(PopupItemTest, NewItemIsALinkWithNoColours) {
    CPopupItem item({1, 2, 3, 4});
    EXPECT_TRUE(item.m_bHyperLink);
    EXPECT_TRUE(item.m_strCaption.empty());
    EXPECT_EQ(item.m_clrText, kColorNone);
    EXPECT_EQ(item.m_clrBack, kColorNone);
    EXPECT_EQ(item.m_clrBorder, kColorNone);
    EXPECT_EQ(item.m_nIconIndex, -1);
    EXPECT_FALSE(popup.IsHot(item));
    EXPECT_FALSE(popup.IsPressed(item));
}

TEST_F(PopupItemTest, AnItemOfNoPopupGetsNoIconAndIsNotPainted) {
    Add({0, 0, 5, 5});
    CPopupItem lone({1, 2, 3, 4});
    EXPECT_FALSE(popup.AttachIcon(lone, PopupIcon(7, 16, 16, nullptr), 1));
    EXPECT_EQ(popup.IconOf(lone), nullptr) << "nothing was stored under its key either";
    RecordingCanvas canvas;
    popup.Paint(canvas);
    // The canvas writes rectangles as (left,top,right,bottom), so any drawing in the lone item's
    // own rectangle would show up in the text.
    for (const std::string& command : canvas.commands)
        EXPECT_EQ(command.find("(1,2,3,4)"), std::string::npos) << command;
}

TEST_F(PopupItemTest, RepaintInvalidatesTheWindow) {
    popup.Repaint();
    EXPECT_EQ(host.repaints, 1);
}

TEST_F(PopupItemTest, TextFontIsTheItemsOwnElseThePainters) {
    CPopupItem* a = Add({0, 0, 5, 5});
    EXPECT_EQ(popup.m_pPainter->TextFont(*a), TestIconTitleFont());
    PopupFont own;
    own.faceName = u"Courier";
    a->m_fntItem = own;
    EXPECT_EQ(popup.m_pPainter->TextFont(*a), own);
}

TEST_F(PopupItemTest, IconsAreKeptUnderTheItemsKey) {
    CPopupItem* a = Add({0, 0, 5, 5});
    CPopupItem* b = Add({0, 0, 5, 5});
    // The last argument is the kind of image: 1 is the normal one and has to come first, since the
    // others are refused for an item that has none.
    ASSERT_TRUE(popup.AttachIcon(*a, PopupIcon(11, 32, 32, nullptr), 1));
    EXPECT_FALSE(popup.AttachIcon(*b, PopupIcon(12, 32, 32, nullptr), 2)); // hot image without a normal one
    ASSERT_NE(popup.IconOf(*a), nullptr);
    EXPECT_EQ(popup.IconOf(*a)->Image(false, false), 11u);
    EXPECT_EQ(popup.IconOf(*b), nullptr);
    // An explicit key shares the icon of another item.
    b->m_nIconIndex = 0;
    // `a` was appended first and has index 0, so key 0 leads to the icon stored for it.
    ASSERT_NE(popup.IconOf(*b), nullptr);
    EXPECT_EQ(popup.IconOf(*b)->Image(false, false), 11u);
    // Kinds 2 and anything else: hot and pressed images.
    EXPECT_TRUE(popup.AttachIcon(*a, PopupIcon(13, 32, 32, nullptr), 2));
    EXPECT_TRUE(popup.AttachIcon(*a, PopupIcon(14, 32, 32, nullptr), 5));
    // With both flags set the pressed image wins over the hot one.
    EXPECT_EQ(popup.IconOf(*a)->Image(true, false), 13u);
    EXPECT_EQ(popup.IconOf(*a)->Image(true, true), 14u);
}

} // namespace
