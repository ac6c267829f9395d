// Reading and writing CSV records.
#include "Csv.h"

#include <algorithm>

namespace kelvo::admin {

namespace {
/// Reads one field at `at`, leaving `at` on the comma or line end after it; false on a malformed field.
bool readField(std::string_view text, std::size_t& at, std::size_t& line, std::string& field, std::string& error) {
    field.clear();
    // Only a quote as the field's first character opens a quoted field; one further in, as in
    // ab"c, is refused below.
    if (at < text.size() && text[at] == '"') {
        ++at;
        for (;;) {
            if (at >= text.size()) {
                error = "a quoted field is not closed";
                return false;
            }
            char c = text[at++];
            if (c == '"') {
                // Two quotes in a row stand for one quote in the value, so "a""b" reads as a"b; a
                // single one closes the field.
                if (at < text.size() && text[at] == '"') {
                    field += '"';
                    ++at;
                    continue;
                }
                break;
            }
            // Line feeds inside quotes count too, so that the records after a multi-line field
            // still get their true line numbers.
            line += c == '\n';
            field += c;
        }
        if (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
            error = "text after a closing quote";
            return false;
        }
        return true;
    }
    while (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
        if (text[at] == '"') {
            error = "a quote inside an unquoted field";
            return false;
        }
        field += text[at++];
    }
    return true;
}
} // namespace

// An empty line yields a record with one empty field, while a line break at the very end of the
// text adds no record.
bool parseCsv(std::string_view text, std::vector<CsvRecord>& records, std::string& error) {
    std::size_t at = 0;
    std::size_t line = 1;
    while (at < text.size()) {
        CsvRecord record;
        record.line = line;
        for (;;) {
            std::string field;
            std::string fault;
            if (!readField(text, at, line, field, fault)) {
                error = "line " + std::to_string(record.line) + ": " + fault;
                return false;
            }
            record.fields.push_back(std::move(field));
            // A comma promises another field even at the end of the text: "a," gives two fields,
            // the second empty.
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            break;
        }
        // The last record may end without a line break, or with a carriage return alone; elsewhere
        // a carriage return needs its line feed.
        if (at < text.size() && text[at] == '\r') {
            ++at;
        }
        if (at < text.size()) {
            if (text[at] != '\n') {
                error = "line " + std::to_string(line) + ": a carriage return without a line feed";
                return false;
            }
            ++at;
        }
        ++line;
        records.push_back(std::move(record));
    }
    return true;
}

std::string withCrLfLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        out += "\r\n";
        // The line feed of a CR LF pair is skipped, so the pair gives one break: "a\r\n\nb"
        // becomes "a\r\n\r\nb", and text already in this form is unchanged.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
    }
    return out;
}

void appendCsvField(std::string& line, std::string_view field) {
    bool quoted =
        std::any_of(field.begin(), field.end(), [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
    if (!quoted) {
        line.append(field);
        return;
    }
    line += '"';
    // Each pass copies up to and including the next quote, then doubles it: a"b goes out as a"
    // plus a quote, then b, all within the outer quotes.
    for (std::size_t start = 0;;) {
        auto quote = field.find('"', start);
        if (quote == std::string_view::npos) {
            line.append(field.substr(start));
            break;
        }
        line.append(field.substr(start, quote + 1 - start));
        line += '"';
        start = quote + 1;
    }
    line += '"';
}

std::string csvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        appendCsvField(line, fields[i]);
    }
    return line + "\r\n";
}

} // namespace kelvo::admin
