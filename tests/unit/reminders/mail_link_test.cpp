/*
 * Checks MailLinkTarget against a table of inputs and exact results: an address becomes a mailto:
 * link with special characters percent-encoded, an http or https URL keeps its structure, and
 * other text gives no value. One loop runs the rows and compares first whether there is a result,
 * then its text.
 */
#include <gtest/gtest.h>

#include "reminders/mail_link.h"
#include "unit/popup/recording_canvas.h"

namespace {

// In an address '@' stays, while '?', '&' and ',' are encoded, because in a mailto link they would
// start header fields or add a recipient. A '%' becomes %25, so text that looks encoded is not
// decoded into something else. Non-ASCII goes through UTF-8: U+00FC gives %C3%BC, and a lone
// surrogate becomes U+FFFD, %EF%BF%BD.
TEST(MailLinkTarget, WhatTheShellIsGiven) {
    // The nullopt rows have no '@' and no web scheme at the very start with a host behind it; one
    // blank or letter in front is enough to lose the match.
    struct Row {
        const char* name;
        std::u16string text;
        std::optional<std::u16string> expected;
    } rows[] = {
        {"plain address", u"anna@example.org", u"mailto:anna@example.org"},
        {"header in the address", u"anna@example.org?subject=hi&body=x",
         u"mailto:anna@example.org%3Fsubject%3Dhi%26body%3Dx"},
        {"second recipient", u"anna@example.org,eve@example.org",
         u"mailto:anna@example.org%2Ceve@example.org"},
        {"ampersand", u"a&cc=eve@example.org", u"mailto:a%26cc%3Deve@example.org"},
        {"percent and hash", u"100%@x.org#frag", u"mailto:100%25@x.org%23frag"},
        {"line break", u"anna@example.org\r\nBcc: eve@example.org",
         u"mailto:anna@example.org%0D%0ABcc%3A%20eve@example.org"},
        {"quote and space", u"\"a b\"@x.org", u"mailto:%22a%20b%22@x.org"},
        {"plus and unreserved", u"a.b-c_d~e+f@x.org", u"mailto:a.b-c_d~e%2Bf@x.org"},
        {"non-ASCII as UTF-8", u"j\u00fcrgen@b\u00fccher.de", u"mailto:j%C3%BCrgen@b%C3%BCcher.de"},
        {"outside the BMP", u"a\U0001F600@x.org", u"mailto:a%F0%9F%98%80@x.org"},
        {"unpaired surrogate", std::u16string(u"a") + char16_t(0xD800) + u"@x.org",
         u"mailto:a%EF%BF%BD@x.org"},
        {"mailto already there", u"mailto:anna@example.org", u"mailto:mailto%3Aanna@example.org"},
        {"web page", u"https://example.org/anna", u"https://example.org/anna"},
        {"web page, upper case scheme", u"HTTP://example.org/?a=1&b=2#c", u"HTTP://example.org/?a=1&b=2#c"},
        {"web page with quote and space", u"http://example.org/a \"b\"", u"http://example.org/a%20%22b%22"},
        {"web page, non-ASCII path", u"http://example.org/\u00e4", u"http://example.org/%C3%A4"},
        {"program", u"calc.exe", std::nullopt},
        {"path", u"C:\\Windows\\notepad.exe", std::nullopt},
        {"UNC path", u"\\\\server\\share\\run.exe", std::nullopt},
        {"file URL", u"file:///C:/Windows/notepad.exe", std::nullopt},
        {"javascript URL", u"javascript:alert(1)", std::nullopt},
        {"other scheme", u"ftp://example.org/", std::nullopt},
        {"scheme without host", u"http:///etc/passwd", std::nullopt},
        {"scheme alone", u"https://", std::nullopt},
        {"scheme inside", u"xhttp://example.org", std::nullopt},
        {"blank before the scheme", u" http://example.org", std::nullopt},
        {"empty", u"", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto got = MailLinkTarget(row.text);
        // ASSERT ends the test at the first mismatch, so later rows do not run. It also ensures
        // that expected holds a value whenever got does, which the dereference below needs.
        ASSERT_EQ(got.has_value(), row.expected.has_value());
        if (got) {
            // The expected links are all ASCII, so Narrow leaves them unchanged; a raw umlaut in
            // the result would show as '?' and differ from its percent sequence.
            EXPECT_EQ(Narrow(*got), Narrow(*row.expected));
        }
    }
}

} // namespace
