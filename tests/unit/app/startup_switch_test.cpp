#include "app/startup_switch.h"

#include <gtest/gtest.h>

namespace {

TEST(StartupSwitch, FoundAsACaseSensitiveSubstring) {
    struct Case {
        const char16_t* arguments;
        bool minimized;
    };
    const Case cases[] = {
        {u"", false},
        {u"/minimized", true},
        {u"  /minimized  ", true},
        {u"/foo /minimized /bar", true},
        {u"x/minimizedy", true},   // inside a longer word still counts
        {u"\"/minimized\"", true}, // quoted
        {u"/Minimized", false},    // case matters
        {u"/MINIMIZED", false},
        {u"-minimized", false}, // the slash is part of the switch
        {u"minimized", false},
        {u"/minimize", false},
        {u"/mini mized", false},
    };
    for (const Case& c : cases) {
        const std::u16string_view text = c.arguments;
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        EXPECT_EQ(HasMinimizedSwitch(text), c.minimized);
    }
}

} // namespace
