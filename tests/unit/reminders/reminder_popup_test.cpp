/*
 * Fills one popup core with a reminder's texts and icons and checks the items that result, which
 * of them a point hits, what gets painted and what a screen reader is given. FillReminderPopup
 * puts the text lines first, then the person icon, then the close button, so the tests find items
 * by position, and the last two move up when a line is left out. The line rectangles overlap,
 * which makes the item order part of the behaviour: where two cover a point, the later one is hit.
 * Window, timers and drawing are replaced by fakes, and the recording canvas turns drawing into
 * text lines that can be compared.
 */
#include <gtest/gtest.h>

#include "reminders/popup/popup_text.h"
#include "reminders/popup/popup_themes.h"
#include "reminders/popup/theme_gradient.h"
#include "reminders/reminder_popup.h"
#include "unit/popup/popup_fakes.h"
#include "unit/popup/recording_canvas.h"

namespace {

// The popup takes the host and the paint source in its constructor, so both are declared above it:
// members are built in declaration order and destroyed in reverse.
class ReminderPopupTest : public ::testing::Test {
  protected:
    // An empty email leaves the link item out; iconsLoaded = false passes default-built icons,
    // standing for images that could not be loaded. Items already in the popup are not cleared
    // here, so a test that fills twice calls ClearItems first.
    void Fill(const std::u16string& email, bool iconsLoaded = true) {
        FillReminderPopup(
            popup, {u"Anna Example has birthday!", u"She's 38.", u"Date of birth: 7 March 1985", email},
            iconsLoaded ? PopupIcon(134, 32, 32, nullptr) : PopupIcon(),
            iconsLoaded ? PopupIcon(133, 16, 16, nullptr) : PopupIcon());
    }
    // at() throws on an index past the end, so a missing item fails the test instead of reading
    // foreign memory.
    const CPopupItem& Item(size_t i) { return *popup.m_arrItems.at(i); }

    FakePaintSource source{LunaSystem(u"NormalColor")};
    FakeHost host;
    CPopupCore popup{host, source, {0, 0, 1280, 800}};
};

// The tops of the lines step by 13 pixels (16, 29, 42, 55) while their heights are 25, 25, 50 and
// 75. Each line therefore reaches into the ones below it, and the link ends at 130, far under the
// popup's height of 78.
TEST_F(ReminderPopupTest, ItemsWithTheMailLink) {
    Fill(u"anna@example.org");
    ASSERT_EQ(popup.m_arrItems.size(), 6u);
    struct Row {
        Rect bounds;
        std::u16string caption;
        bool bold, link, button;
        int id;
        ColorRef text;
    } rows[] = {
        {{46, 16, 270, 41}, u"Anna Example has birthday!", true, false, false, 0, kColorNone},
        {{46, 29, 270, 54}, u"She's 38.", false, false, false, 0, kColorNone},
        {{46, 42, 270, 92}, u"Date of birth: 7 March 1985", false, false, false, 0, kColorNone},
        {{46, 55, 270, 130}, u"anna@example.org", false, true, false, ITEM_ID_MAIL, MakeRgb(0, 61, 178)},
        {{7, 19, 19, 31}, u"", false, true, false, 0, kColorNone},
        {{308, 14, 324, 30}, u"", false, true, true, ITEM_ID_CLOSE, kColorNone},
    };
    // The size was asserted above, so each row has its item; the trace names the row that fails.
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        const CPopupItem& item = Item(i);
        EXPECT_EQ(item.m_rcItem, rows[i].bounds);
        EXPECT_EQ(item.m_strCaption, rows[i].caption);
        EXPECT_EQ(item.m_bBold, rows[i].bold);
        EXPECT_EQ(item.m_bHyperLink, rows[i].link);
        EXPECT_EQ(item.m_bButton, rows[i].button);
        EXPECT_EQ(item.m_nID, rows[i].id);
        EXPECT_EQ(item.m_clrText, rows[i].text);
        EXPECT_EQ(item.m_clrBack, kColorNone);
        EXPECT_EQ(item.m_clrBorder, kColorNone);
    }
    // ASSERT stops the test on null, because the next line dereferences the pointer.
    ASSERT_NE(popup.IconOf(Item(4)), nullptr);
    EXPECT_EQ(popup.IconOf(Item(4))->Image(false, false), 134u);
    ASSERT_NE(popup.IconOf(Item(5)), nullptr);
    // With both flags set the close button still gives 133, the single image it was filled with.
    EXPECT_EQ(popup.IconOf(Item(5))->Image(true, true), 133u);
}

TEST_F(ReminderPopupTest, LookAndTiming) {
    Fill(u"");
    EXPECT_EQ(popup.m_nTheme, ThemeGradient);
    // The theme number alone would not show that the painter was exchanged as well; the cast gives
    // null for a painter of another type.
    EXPECT_NE(dynamic_cast<CPopupThemeGradient*>(popup.m_pPainter.get()), nullptr);
    EXPECT_EQ(popup.m_nAnimation, AnimateFade);
    EXPECT_EQ(popup.m_uDisplayTime, 0u);
    EXPECT_EQ(popup.m_uAnimationTime, 500u);
    EXPECT_EQ(popup.m_uStepInterval, 16u);
    EXPECT_EQ(popup.m_nOpacity, 200);
    EXPECT_EQ(popup.m_nWidth, 329);
    EXPECT_EQ(popup.m_nHeight, 78);
}

// Where rectangles overlap the later item is hit: y = 29 lies in the headline (16 to 41) and in
// the age line (29 to 54) and gives the age line. Right and bottom edges are outside, so x = 269
// hits and x = 270 does not. Without an address nothing covers the lower part of the date line,
// which reaches to 92, so it takes the hits from 55 down to 77.
TEST_F(ReminderPopupTest, EachLineIsHitInItsOwnBand) {
    for (bool withMail : {true, false}) {
        SCOPED_TRACE(withMail ? "with address" : "without address");
        // The popup is shared by both passes; the second must not find the link of the first.
        popup.ClearItems();
        Fill(withMail ? u"anna@example.org" : u"");
        const std::u16string mailOrDate = withMail ? u"anna@example.org" : u"Date of birth: 7 March 1985";
        struct Row {
            Point point;
            std::u16string caption; // of the item hit; "-" none, "icon", "close"
        } rows[] = {
            {{100, 15}, u"-"},
            {{100, 16}, u"Anna Example has birthday!"},
            {{100, 28}, u"Anna Example has birthday!"},
            {{100, 29}, u"She's 38."},
            {{269, 41}, u"She's 38."},
            {{270, 41}, u"-"},
            {{46, 42}, u"Date of birth: 7 March 1985"},
            {{45, 42}, u"-"},
            {{100, 54}, u"Date of birth: 7 March 1985"},
            {{100, 55}, mailOrDate},
            {{100, 77}, mailOrDate},
            {{7, 19}, u"icon"},
            {{18, 30}, u"icon"},
            {{19, 30}, u"-"},
            {{30, 30}, u"-"}, // the icon is drawn there but not hit
            {{308, 14}, u"close"},
            {{323, 29}, u"close"},
            {{324, 29}, u"-"},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.point.x << "," << row.point.y);
            const CPopupItem* hit = popup.ItemAt(row.point);
            std::u16string name = u"-";
            // The close button has an empty caption too, so its id is tested before the empty
            // caption is taken to mean the icon.
            if (hit)
                name = hit->m_nID == ITEM_ID_CLOSE ? u"close"
                       : hit->m_strCaption.empty() ? u"icon"
                                                   : hit->m_strCaption;
            EXPECT_EQ(Narrow(name), Narrow(row.caption));
        }
    }
}

// An empty age line adds no item, and the lines after it move up by one step of 13 with their
// heights kept: the date goes from 42 to 29 and still has 50 rows, the link from 55 to 42 with 75
// rows.
TEST_F(ReminderPopupTest, WithoutAYearTheLinesBelowTheAgeMoveUp) {
    // (address, the items' captions and bounds; the icon and close button
    // follow as always)
    struct Case {
        std::u16string email;
        std::vector<std::pair<std::u16string, Rect>> lines;
    };
    const Case cases[] = {
        {u"tom&jerry@example.org",
         {{u"Tom & Jerry has birthday!", {46, 16, 270, 41}},
          {u"Date of birth: 7 March", {46, 29, 270, 79}},
          {u"tom&jerry@example.org", {46, 42, 270, 117}}}},
        {u"",
         {{u"Tom & Jerry has birthday!", {46, 16, 270, 41}}, {u"Date of birth: 7 March", {46, 29, 270, 79}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.email));
        popup.ClearItems();
        FillReminderPopup(popup, {u"Tom & Jerry has birthday!", u"", u"Date of birth: 7 March", c.email},
                          PopupIcon(135, 32, 32, nullptr), PopupIcon(133, 16, 16, nullptr));
        // Two more than the lines: the icon and the close button.
        ASSERT_EQ(popup.m_arrItems.size(), c.lines.size() + 2);
        for (size_t i = 0; i < c.lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Item(i).m_strCaption, c.lines[i].first);
            EXPECT_EQ(Item(i).m_rcItem, c.lines[i].second);
            // The mask compares just this one flag. Without it, Windows text drawing takes "&" as
            // the mark of an underlined letter and does not show it, which would spoil "Tom &
            // Jerry".
            EXPECT_EQ(Item(i).m_nFormat & kTextNoPrefix, kTextNoPrefix);
        }
        EXPECT_EQ(Item(c.lines.size()).m_rcItem, (Rect{7, 19, 19, 31}));
        EXPECT_EQ(Item(c.lines.size() + 1).m_nID, ITEM_ID_CLOSE);
        // Each line is hit in its own band: the date where the age was, the
        // link from the band below it to the bottom edge.
        const auto hit = [&](int y) {
            // x = 100 is inside the lines (46 to 270) and clear of the icon and the close button,
            // so only y decides.
            const CPopupItem* item = popup.ItemAt({100, y});
            return item ? Narrow(item->m_strCaption) : std::string("-");
        };
        EXPECT_EQ(hit(28), "Tom & Jerry has birthday!");
        EXPECT_EQ(hit(29), "Date of birth: 7 March");
        EXPECT_EQ(hit(41), "Date of birth: 7 March");
        // The date line covers 29 to 79, so without a link above it in the order it keeps the hits
        // at 42 and 77.
        EXPECT_EQ(hit(42), c.email.empty() ? "Date of birth: 7 March" : "tom&jerry@example.org");
        EXPECT_EQ(hit(77), c.email.empty() ? "Date of birth: 7 March" : "tom&jerry@example.org");
    }
}

// With the link gone the icon moves from index 4 to 3 and the close button from 5 to 4.
TEST_F(ReminderPopupTest, WithoutAddressFiveItems) {
    Fill(u"");
    ASSERT_EQ(popup.m_arrItems.size(), 5u);
    EXPECT_EQ(Item(3).m_rcItem, (Rect{7, 19, 19, 31}));
    EXPECT_EQ(Item(4).m_nID, ITEM_ID_CLOSE);
}

TEST_F(ReminderPopupTest, IconsThatFailedToLoadLeaveTheItemsWithoutImageAndCloseStillWorks) {
    Fill(u"", false);
    EXPECT_EQ(popup.IconOf(Item(3)), nullptr);
    EXPECT_EQ(popup.IconOf(Item(4)), nullptr);
    // The popup is created and opening before any mouse message arrives, the order the following
    // calls rely on.
    popup.OnWindowCreated();
    popup.StartOpening();
    // (315, 20) is inside the close button's rectangle, 308 to 324 by 14 to 30; the move comes
    // before the painting so that the button is drawn with the mouse on it.
    popup.OnMouseMove({315, 20});
    RecordingCanvas dc;
    // The close button is the last item, whatever the number of lines.
    popup.m_pPainter->PaintItem(dc, popup, *popup.m_arrItems.back());
    EXPECT_EQ(dc.commands.size(), 5u) << "button face: fill and frame";
    // Press and release on the same spot make the click, which closes the popup and its window
    // although there is no image.
    popup.OnLButtonDown({315, 20});
    popup.OnLButtonUp({315, 20});
    EXPECT_EQ(popup.m_nState, PopupClosed);
    EXPECT_FALSE(host.window);
}

TEST_F(ReminderPopupTest, PaintsHeadlineBoldAndLinkInItsColour) {
    Fill(u"anna@example.org");
    // Marks the link as the item under the mouse directly, so that painting needs neither a window
    // nor a mouse move.
    popup.m_pHotItem = popup.m_arrItems[3].get();
    RecordingCanvas dc;
    popup.Paint(dc);
    // Looks for a whole recorded line, text, rectangle, format and font together; where it stands
    // among the others is not checked.
    const auto has = [&](const std::string& line) {
        return std::find(dc.commands.begin(), dc.commands.end(), line) != dc.commands.end();
    };
    // The background has to be first, since it spans the whole 329 by 78 and would cover anything
    // drawn earlier.
    EXPECT_EQ(dc.commands.front(), "vgrad (0,0,329,78) C4DAFA>9EBEF5");
    // 2048: the lines are drawn without prefix processing.
    EXPECT_TRUE(has("text 'Anna Example has birthday!' (46,16,270,41) fmt 2048 w700 Tahoma 000000"));
    EXPECT_TRUE(has("text 'She's 38.' (46,29,270,54) fmt 2048 w400 Tahoma 000000"));
    EXPECT_TRUE(has("text 'Date of birth: 7 March 1985' (46,42,270,92) fmt 2048 w400 Tahoma 000000"));
    // 003DB2 is the link colour MakeRgb(0, 61, 178) in hex: 61 is 3D and 178 is B2.
    EXPECT_TRUE(has("text 'anna@example.org' (46,55,270,130) fmt 2048 w400 u Tahoma 003DB2"));
    EXPECT_TRUE(has("icon #134 at 7,19"));
    EXPECT_TRUE(has("icon #133 at 308,14"));
}

// Screen readers read the popup's lines as one sentence-like text.
TEST(ReminderPopupText, TheLinesInOrderSeparatedBySpaces) {
    // Missing lines must not leave doubled or trailing spaces, and the icon and close button,
    // whose captions are empty, must add nothing to the text.
    const struct {
        const char* name;
        ReminderTexts texts;
        std::u16string expected;
    } rows[] = {
        {"with an address",
         {u"Anna Example has birthday!", u"She's 41.", u"Date of birth: 16 December 1985",
          u"anna@example.org"},
         u"Anna Example has birthday! She's 41. Date of birth: 16 December 1985 anna@example.org"},
        {"without an address",
         {u"Bert Sample has birthday!", u"He's 63.", u"Date of birth: 25.12.1960", u""},
         u"Bert Sample has birthday! He's 63. Date of birth: 25.12.1960"},
        {"without a year: no age line",
         {u"Tom & Jerry has birthday!", u"", u"Date of birth: 7 March", u""},
         u"Tom & Jerry has birthday! Date of birth: 7 March"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FakePaintSource source;
        FakeHost host;
        CPopupCore popup(host, source, {0, 0, 1280, 800});
        FillReminderPopup(popup, row.texts, PopupIcon(134, 32, 32, nullptr), PopupIcon(133, 16, 16, nullptr));
        EXPECT_EQ(PopupMessageText(popup), row.expected);
    }
}

} // namespace
