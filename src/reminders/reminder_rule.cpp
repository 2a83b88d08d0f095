/*
 * Decides from a row's displayed text whether its reminder is due, and builds the popup's lines
 * from the record and already formatted texts.
 */
#include "reminders/reminder_rule.h"

#include "data/decimal.h"
#include "data/row_texts.h"

bool IsDue(std::u16string_view daysLeftText, int16_t notifyDays) {
    // Tested before parsing, so empty text or "-2" is never due; with a lead time of 3, "3" is due
    // and "4" is not.
    if (daysLeftText.empty() || daysLeftText.front() < u'0' || daysLeftText.front() > u'9') return false;
    return ParseDecimal(daysLeftText) <= notifyDays;
}

ReminderTexts MakeReminderTexts(const CItem& item, std::u16string_view ageText,
                                std::u16string_view birthdayText) {
    ReminderTexts texts;
    texts.headline = item.m_strName + u" has birthday!";
    // Without a year there is no age to tell.
    if (HasBirthYear(item)) {
        texts.ageLine = item.m_bMale ? u"He's " : u"She's ";
        texts.ageLine += ageText;
        texts.ageLine += u'.';
    }
    texts.dateLine = u"Date of birth: ";
    texts.dateLine += birthdayText;
    texts.email = item.m_strEmail;
    return texts;
}
