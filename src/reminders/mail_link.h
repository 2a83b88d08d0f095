#pragma once
#include <optional>
#include <string>
#include <string_view>

// What the shell's "open" may be given for a popup's e-mail text, or nothing.
// A text with an at sign becomes a "mailto:" URL whose address is
// percent-encoded, so that no character of it can add header fields, more
// recipients or anything else to the message. A text without one is passed
// on only as an http or https URL (characters that URLs cannot hold are
// percent-encoded); anything else, a program, a path or another scheme,
// gives nothing.
std::optional<std::u16string> MailLinkTarget(std::u16string_view text);
