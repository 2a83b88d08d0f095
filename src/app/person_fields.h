#pragma once
#include <optional>
#include <string>

#include "data/item.h"

// The fields of the person dialog.
enum class DialogField { Name, Day, Month, Year, Email };

// A person as the dialog shows and takes it: texts as typed, the day and
// month chosen (0 while none is), the year as typed (empty for a birthday
// whose year is not known).
struct PersonFields {
    std::u16string name;
    int day = 0;
    int month = 0;
    std::u16string year;
    bool male = true;
    std::u16string email;
};

// The fields the dialog opens with for a person read from the file. A day
// or month outside the lists' range is left unchosen, so that it has to be
// picked before the person is saved.
inline PersonFields FieldsOfItem(const CItem& item) {
    PersonFields fields;
    fields.name = item.m_strName;
    if (item.m_nDay >= 1 && item.m_nDay <= 31) fields.day = item.m_nDay;
    if (item.m_nMonth >= 1 && item.m_nMonth <= 12) fields.month = item.m_nMonth;
    if (item.m_nYear > 0) {
        const std::string digits = std::to_string(item.m_nYear);
        fields.year.assign(digits.begin(), digits.end());
    }
    fields.male = item.m_bMale;
    fields.email = item.m_strEmail;
    return fields;
}

// What became of the dialog's OK.
struct EditReply {
    enum class Kind {
        Saved,            // the file holds the change: the dialog closes
        Refused,          // the file cannot hold what was typed: message, back to field
        AskUtf8,          // the ANSI file cannot hold a character: ask to save as UTF-8
        ChangedMeanwhile, // the person's line changed on disk: message, nothing changed
        Failed,           // the save failed: message naming the cause, try again
    };
    Kind kind = Kind::Saved;
    std::u16string message;
    DialogField field = DialogField::Name;
};

// The person the fields stand for (number 0: the writer numbers a new one),
// or the refusal of what the dialog itself asks for: a day and a month
// chosen, and a year that is empty or a number from 1 to 9999. Whether the
// date exists and the file can hold the texts is the writer's check.
inline std::optional<EditReply> ItemOfFields(const PersonFields& fields, CItem& item) {
    auto refuse = [](DialogField field, const char16_t* message) {
        EditReply reply;
        reply.kind = EditReply::Kind::Refused;
        reply.field = field;
        reply.message = message;
        return std::optional<EditReply>(reply);
    };
    if (fields.day < 1 || fields.day > 31)
        return refuse(DialogField::Day, u"Choose the day of the birthday.");
    if (fields.month < 1 || fields.month > 12)
        return refuse(DialogField::Month, u"Choose the month of the birthday.");
    int32_t year = 0;
    for (const char16_t c : fields.year) {
        if (c < u'0' || c > u'9' || year > 999) {
            year = -1;
            break;
        }
        year = year * 10 + (c - u'0');
    }
    if (year < 0 || (!fields.year.empty() && year == 0))
        return refuse(DialogField::Year,
                      u"The year must be a number from 1 to 9999. Leave it empty when it is not known.");
    item.m_strName = fields.name;
    item.m_nDay = fields.day;
    item.m_nMonth = fields.month;
    item.m_nYear = year;
    item.m_bMale = fields.male;
    item.m_strEmail = fields.email;
    return std::nullopt;
}
