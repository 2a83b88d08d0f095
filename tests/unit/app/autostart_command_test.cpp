/*
 * Checks both directions of the autostart entry: the command line built from a program path, and
 * the decision whether a stored command line starts a given program. The second takes the file
 * name comparison as an argument, so the tests pass in a simple ASCII one and need no system call.
 * A last step feeds the built command to the check, tying the two together.
 */
#include "app/autostart_command.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Cuts each UTF-16 unit down to a char, which is enough for the ASCII commands used as trace
// labels.
std::string Narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

// File names compare without case; ASCII is enough for these paths.
bool SameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    // Must come before the loop, which indexes b by the length of a.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

TEST(AutostartCommand, ThePathInQuotesAndTheTraySwitch) {
    EXPECT_EQ(AutostartCommand(u"C:\\Program Files\\Fennora\\Fennora.exe"),
              u"\"C:\\Program Files\\Fennora\\Fennora.exe\" /minimized");
    // Letters outside ASCII have to come through unchanged.
    EXPECT_EQ(AutostartCommand(u"C:\\f\\\u00c9t\u00e9.exe"), u"\"C:\\f\\\u00c9t\u00e9.exe\" /minimized");
    EXPECT_EQ(std::u16string_view(kAutostartValueName), u"Fennora");
}

TEST(AutostartCommand, WhetherACommandStartsThisProgram) {
    const std::u16string_view program = u"C:\\Program Files\\Fennora\\Fennora.exe";
    struct Case {
        const char16_t* command;
        bool startsIt;
    };
    // The program path itself holds a space, so an unquoted command cannot simply be cut at the
    // first one: "C:\Program" must not match, yet the full path followed by " /minimized" must.
    // The "exex" row shows that a matching beginning is not enough either.
    const Case cases[] = {
        {u"\"C:\\Program Files\\Fennora\\Fennora.exe\" /minimized", true}, // as written
        {u"\"c:\\program files\\fennora\\FENNORA.EXE\" /minimized", true}, // file names ignore case
        {u"\"C:\\Program Files\\Fennora\\Fennora.exe\"", true},            // without the switch
        {u"  \"C:\\Program Files\\Fennora\\Fennora.exe\" /other", true},   // other arguments
        {u"\"C:\\Program Files\\Fennora\\Fennora.exe", true},              // no closing quote
        {u"C:\\Program Files\\Fennora\\Fennora.exe /minimized", true},     // unquoted
        {u"C:\\Program Files\\Fennora\\Fennora.exe", true},
        {u"\"C:\\Other\\Fennora.exe\" /minimized", false}, // another copy
        {u"\"C:\\Program Files\\Fennora\\Fennora.exe2\" /minimized", false},
        {u"\"C:\\Program Files\\Fennora\\Fennora\" /minimized", false},
        {u"C:\\Program Files\\Fennora\\Fennora.exex", false},
        {u"C:\\Program", false},
        {u"\"\"", false},
        {u"", false},
        {u"   ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.command));
        EXPECT_EQ(CommandStartsProgram(c.command, program, SameIgnoringAsciiCase), c.startsIt);
    }
    // What the program writes starts it.
    EXPECT_TRUE(CommandStartsProgram(AutostartCommand(program), program, SameIgnoringAsciiCase));
    // An empty program path matches nothing, although the comparison would call two empty names
    // equal.
    EXPECT_FALSE(CommandStartsProgram(u"\"\" /minimized", u"", SameIgnoringAsciiCase));
}

} // namespace
