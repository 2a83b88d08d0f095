/*
 * Checks that CopyTrayTip() cuts a tip to the field's capacity less one, terminates it and returns
 * the number of characters kept.
 */
#include "tray/tray_tip.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

constexpr size_t kField = 128; // the notification record's tooltip field

TEST(CopyTrayTip, CutsAtFieldSizeLessTerminator) {
    struct Row {
        const char* name;
        std::u16string tip;
        size_t capacity;
        size_t kept;
    };
    // Counts are in char16_t units: the non-ASCII tip has 7 letters, a space and 2 ideographs, so
    // 10.
    const Row rows[] = {
        {"the program's tip", u"Fennora", kField, 7},
        {"empty", u"", kField, 0},
        {"exactly 127 fits", std::u16string(127, u'a'), kField, 127},
        {"128 loses the last", std::u16string(128, u'b'), kField, 127},
        {"far too long", std::u16string(1000, u'c'), kField, 127},
        {"non-ASCII text", u"F\u00e4nnora \u65e5\u672c", kField, 10},
        {"field of one holds only the terminator", u"Fennora", 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Guard characters after the field show any write past its end.
        std::array<char16_t, kField + 8> buffer;
        buffer.fill(u'#');
        EXPECT_EQ(row.kept, CopyTrayTip(row.tip, buffer.data(), row.capacity));
        // Reading the buffer as a C string also proves the terminator, since a missing one would
        // let the guard characters follow the text.
        EXPECT_EQ(row.tip.substr(0, row.kept), std::u16string(buffer.data()));
        for (size_t i = row.capacity; i < buffer.size(); ++i)
            ASSERT_EQ(u'#', buffer[i]) << "written past the field at " << i;
    }
}

} // namespace
