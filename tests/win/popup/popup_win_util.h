#pragma once
#include <windows.h>

#include "app/resource.h"
#include "reminders/popup/popup_resources_win32.h"
#include "reminders/reminder_popups_win32.h"
#include "win/support/pixel_surface.h"
#include "win/support/win_test_util.h"

// The system's colours as the blue visual style has them, for pixels that do
// not depend on the machine's look.
inline ColorSystemState BlueStyle() {
    ColorSystemState s = ReadColorSystemState();
    s.themeActive = true;
    s.bitsPerPixel = 32;
    s.themeFileName = u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
    s.themeColorName = u"NormalColor";
    return s;
}

// The reminder icons among this test's resources (popup_test.rc), where the
// program has them.
inline constexpr ReminderIcons kReminderIcons{IDI_POPUP_MAN, IDI_POPUP_WOMAN, IDI_POPUP_CLOSE};

// What a reminder for Anna says.
inline ReminderTexts AnnaTexts(const std::u16string& email = u"anna@example.org") {
    return {u"Anna Example has birthday!", u"She's 38.", u"Date of birth: 7 March 1985", email};
}
