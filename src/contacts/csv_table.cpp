/*
 * Splits CSV text in one pass, building up a field and a record and moving them on at each comma
 * and line end. The blank flag tells an empty line, which is dropped, from a line such as "," that
 * holds two empty fields.
 */
#include "contacts/csv_table.h"

std::vector<std::vector<std::string>> ReadCsv(std::string_view text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool blank = true; // nothing in the record yet, not even a comma
    // Adds the last field too, as no comma follows it.
    auto endRecord = [&] {
        if (!blank) {
            record.push_back(std::move(field));
            records.push_back(std::move(record));
        }
        record.clear();
        field.clear();
        blank = true;
    };
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"' && field.empty()) {
            // A quoted field, up to the quote that is not doubled.
            blank = false;
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            // The field is not ended here but at the next comma or line end, so "a"b reads as ab.
            continue;
        }
        if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
            blank = false;
            ++i;
        } else if (c == '\r' || c == '\n') {
            i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            endRecord();
        } else {
            field += c;
            blank = false;
            ++i;
        }
    }
    // The last record may lack a line break; if it had one, blank is true and nothing is added.
    endRecord();
    return records;
}
