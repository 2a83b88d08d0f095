/*
 * Tests the way between the person dialog's fields and a CItem. ItemOfFields turns typed fields
 * into a record, returning an empty optional when it takes them and otherwise a refusal naming the
 * field at fault. FieldsOfItem goes the other way and fills the dialog from a record. The tests
 * cover each direction alone and then a round trip that must change nothing.
 */
#include "app/person_fields.h"

#include <gtest/gtest.h>

namespace {

// Varies only the date parts and keeps the other fields acceptable, so a refusal can come from the
// date alone.
PersonFields Typed(int day, int month, std::u16string year) {
    PersonFields fields;
    fields.name = u"Anna Example";
    fields.day = day;
    fields.month = month;
    fields.year = std::move(year);
    fields.male = false;
    fields.email = u"anna@example.com";
    return fields;
}

TEST(PersonFields, WhatTheDialogItselfRefuses) {
    struct Case {
        const char* what;
        PersonFields fields;
        // Decides which half of the loop below runs; year is compared only when this is empty.
        std::optional<DialogField> refused; // none: taken
        int year;                           // when taken
    };
    // Day and month are list choices with 0 for none chosen, while the year is free text. Empty
    // text gives year 0, meaning no year, but a typed "0" is refused. "0042" is read as 42, and
    // "10000" is refused for its fifth digit.
    const Case cases[] = {
        {"a full date", Typed(7, 3, u"1985"), std::nullopt, 1985},
        {"no year: a birthday without it", Typed(7, 3, u""), std::nullopt, 0},
        {"a future year, as the reader reads it", Typed(7, 3, u"2999"), std::nullopt, 2999},
        {"the first year", Typed(1, 1, u"1"), std::nullopt, 1},
        {"leading zeros", Typed(1, 1, u"0042"), std::nullopt, 42},
        {"no day chosen", Typed(0, 3, u"1985"), DialogField::Day, 0},
        {"no month chosen", Typed(7, 0, u"1985"), DialogField::Month, 0},
        {"day beyond the list", Typed(32, 3, u"1985"), DialogField::Day, 0},
        {"year 0", Typed(7, 3, u"0"), DialogField::Year, 0},
        {"year 0000", Typed(7, 3, u"0000"), DialogField::Year, 0},
        {"five digits", Typed(7, 3, u"10000"), DialogField::Year, 0},
        {"a pasted letter", Typed(7, 3, u"19a5"), DialogField::Year, 0},
        {"a pasted sign", Typed(7, 3, u"-5"), DialogField::Year, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CItem item;
        // Set beforehand so that the check further down can tell that ItemOfFields leaves the
        // number alone.
        item.m_nNumber = 12;
        const std::optional<EditReply> refusal = ItemOfFields(c.fields, item);
        if (c.refused) {
            // ASSERT rather than EXPECT, since the next lines dereference the optional.
            ASSERT_TRUE(refusal);
            EXPECT_EQ(EditReply::Kind::Refused, refusal->kind);
            EXPECT_EQ(*c.refused, refusal->field);
            EXPECT_FALSE(refusal->message.empty());
            continue;
        }
        ASSERT_FALSE(refusal);
        EXPECT_EQ(12, item.m_nNumber) << "the number is the writer's";
        EXPECT_EQ(c.fields.name, item.m_strName);
        EXPECT_EQ(c.fields.day, item.m_nDay);
        EXPECT_EQ(c.fields.month, item.m_nMonth);
        EXPECT_EQ(c.year, item.m_nYear);
        EXPECT_FALSE(item.m_bMale);
        EXPECT_EQ(c.fields.email, item.m_strEmail);
    }
}

TEST(PersonFields, OpenedOnARecordAndTakenBackUnchanged) {
    CItem read;
    read.m_nNumber = 3;
    read.m_strName = u"\u00c9mile Zo\u00eb";
    read.m_nDay = 29;
    read.m_nMonth = 2;
    read.m_nYear = 1972;
    read.m_strEmail = u"emile@example.org";
    // Year 0 has to appear as an empty box and come back as 0. The date is 29 February, so it must
    // be accepted both in the leap year 1972 and without a year.
    for (const int year : {1972, 0}) {
        SCOPED_TRACE(year);
        read.m_nYear = year;
        const PersonFields fields = FieldsOfItem(read);
        EXPECT_EQ(year ? u"1972" : u"", fields.year);
        CItem back = read;
        // The copy already equals read, so the name is emptied to show that ItemOfFields fills it
        // in again.
        back.m_strName.clear();
        ASSERT_FALSE(ItemOfFields(fields, back));
        EXPECT_EQ(read.m_strName, back.m_strName);
        EXPECT_EQ(read.m_nDay, back.m_nDay);
        EXPECT_EQ(read.m_nMonth, back.m_nMonth);
        EXPECT_EQ(read.m_nYear, back.m_nYear);
        EXPECT_EQ(read.m_bMale, back.m_bMale);
        EXPECT_EQ(read.m_strEmail, back.m_strEmail);
    }
}

TEST(PersonFields, ADateOutsideTheListsIsLeftToBeChosen) {
    CItem read;
    read.m_nDay = 0;
    // One past December. It becomes 0, the value for no choice, which ItemOfFields refuses until a
    // month is picked.
    read.m_nMonth = 13;
    const PersonFields fields = FieldsOfItem(read);
    EXPECT_EQ(0, fields.day);
    EXPECT_EQ(0, fields.month);
}

} // namespace
