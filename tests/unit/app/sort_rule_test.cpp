/*
 * Tests the sort direction after a click on a column header: the same column turns it, another
 * column keeps it. The rule holds no state, so the caller carries column and direction from click
 * to click.
 */
#include "app/sort_rule.h"

#include <gtest/gtest.h>

namespace {

TEST(ColumnClick, SameColumnTurnsTheDirectionOtherColumnsKeepIt) {
    struct Case {
        const char* name;
        int clicked;
        uint8_t column;
        int32_t ascending;
        int32_t expected;
    };
    // Any nonzero flag counts as ascending when turned, so 5 becomes 0, but a move to another
    // column hands the 5 on untouched.
    const Case cases[] = {
        {"same column, ascending", 2, 2, 1, 0},
        {"same column, descending", 2, 2, 0, 1},
        {"other column keeps ascending", 3, 2, 1, 1},
        {"other column keeps descending", 0, 2, 0, 0},
        {"stored flag 5 on the same column", 1, 1, 5, 0},
        {"stored flag 5 carried to another column", 0, 1, 5, 5},
        {"stored column 200 never matches a header", 0, 200, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DirectionAfterColumnClick(c.clicked, c.column, c.ascending), c.expected);
    }
}

TEST(ColumnClick, SequenceFromTheDefaultState) {
    // Days Left ascending; then Age, Age, Name.
    uint8_t column = 2;
    int32_t ascending = 1;
    const struct {
        int clicked;
        int32_t ascending;
    } steps[] = {{3, 1}, {3, 0}, {0, 0}, {0, 1}};
    for (const auto& step : steps) {
        ascending = DirectionAfterColumnClick(step.clicked, column, ascending);
        // Only after the direction is worked out, which needs the previous column; set earlier,
        // each click would look like a repeat and turn the direction.
        column = static_cast<uint8_t>(step.clicked);
        EXPECT_EQ(ascending, step.ascending) << "click on " << step.clicked;
    }
}

} // namespace
