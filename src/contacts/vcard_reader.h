#pragma once
#include <string_view>

#include "contacts/contact.h"

// True when the first line of text that is not blank begins a vCard.
bool LooksLikeVCard(std::string_view text);

// Reads the cards of a vCard file (2.1, 3.0 or 4.0; any number of cards)
// into read. text is the file without its byte-order mark: UTF-8 when
// unicode is true (the file was marked as UTF-8 or UTF-16), otherwise 8-bit
// bytes whose values are decoded by their CHARSET= parameter, or as UTF-8
// when well-formed and in the ANSI code page when not.
//
// Folded lines are joined (a line end and the one space or tab after it are
// taken out), as are quoted-printable soft line breaks. The name is FN, else
// the parts of N; the address is the preferred EMAIL (PREF=1, TYPE=pref, or
// 2.1's bare PREF; the lowest PREF wins), else the first; BDAY as
// ParseIsoBirthday reads it, with X-APPLE-OMIT-YEAR; GENDER M or F.
void ReadVCards(std::string_view text, bool unicode, const ContactDecoding& decoding, ContactsRead& read);
