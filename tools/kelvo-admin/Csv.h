// RFC 4180 CSV as kelvo-admin reads and writes it: comma-separated fields, quoted when they hold a comma,
// a quote, a carriage return or a line feed, records ended by CRLF (LF accepted on input).
//
// Pure functions over UTF-8 text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvo::admin {

/// One record of a CSV text and the line it starts on (from 1).
struct CsvRecord {
    std::size_t line = 0;
    std::vector<std::string> fields;
};

/// The records of `text`; on a malformed record, nothing, and `error` names its line and the fault.
[[nodiscard]] bool parseCsv(std::string_view text, std::vector<CsvRecord>& records, std::string& error);

/// `text` with each of its line breaks (CR LF, or a line feed or a carriage return alone) as CR LF, the one
/// form a register stores.
[[nodiscard]] std::string withCrLfLineBreaks(std::string_view text);

/// Appends `field` to `line` as one CSV field, quoted when it must be.
void appendCsvField(std::string& line, std::string_view field);

/// One CSV line (ended by CRLF) holding `fields`.
[[nodiscard]] std::string csvLine(const std::vector<std::string>& fields);

} // namespace kelvo::admin
