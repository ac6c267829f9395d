// kelvo-admin's commands over the file layer and its driver.
//
// A new register is built by the driver's create, which builds it under a hidden name of its own and links
// it into place only when complete, so that a failed create leaves nothing behind and an existing register
// is never overwritten. Dump and check are the driver's whole-file read and check.
#include "AdminCommands.h"

#include "Csv.h"
#include "DemoGrantees.h"

#include "shell/GranteeDeclaration.h"

#include "kelvo/files/FileOperations.h"
#include "kelvo/files/ThreadFileState.h"
#include "kelvo/text/Windows1252.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>

namespace kelvo::admin {

namespace {

using namespace kelvo::files;
using app::granteeDeclaration;

/// The record's fields, in record order.
constexpr std::size_t FieldCount = app::GRANTEE_RECORD_LAYOUT.size();

// toRecord sends column i to record field i while i is below FieldCount, and the column after them
// to the memo. This order must therefore follow the record's, with the memo last.
const char* const Header[] = {"GRANTEE_ID", "GRANTEE", "ADDR1", "ADDR2", "CITY_STATE", "ZIP", "COMMENTS"};
constexpr std::size_t ColumnCount = std::size(Header);

/// The current file error, as a message.
std::string errorMessage() {
    // Reads the file layer's current error state, so callers build the message before they roll
    // back, close or clean up.
    std::string message = ERROR() + " (" + std::to_string(ERRCODE()) + ")";
    if (!FILEERROR().empty()) {
        message += ": " + FILEERROR() + (FILEERRORCODE().empty() ? "" : " (" + FILEERRORCODE() + ")");
    }
    return message;
}

int fail(const std::string& message) {
    std::cerr << "kelvo-admin: " << message << "\n";
    return 1;
}

/// One record to add: fields and memo as Windows-1252 bytes, and the line of the CSV file it came from.
struct NewRecord {
    std::array<std::string, FieldCount> fields;
    std::string memo;
    std::size_t line = 0;
};

/// Hands out the records to add, one at a time; nothing when there are no more.
using NewRecords = std::function<std::optional<NewRecord>()>;
/// Where record number n (from 1) came from, for messages.
using Origin = std::function<std::string(std::int64_t)>;

/// Builds GRANTEE.RFD from `records` through the driver's create.
int createRegister(const NewRecords& records, const Origin& origin) {
    const auto& declaration = granteeDeclaration();
    auto target = NAMEfile(FileInstance(declaration));
    auto source = [&](StoredRecord& stored) {
        auto record = records();
        if (!record) {
            return false;
        }
        stored.fields.assign(declaration.recordSize(), ' ');
        for (std::size_t i = 0; i < FieldCount; ++i) {
            auto bytes = std::string_view(record->fields[i]).substr(0, declaration.fields[i].width);
            stored.fields.replace(declaration.fieldOffset(i), bytes.size(), bytes);
        }
        stored.memo = std::move(record->memo);
        return true;
    };
    std::int64_t failedRecord = 0;
    auto status = defaultRecordFileDriver().create(declaration, source, failedRecord);
    if (status.code == FileAlreadyExists) {
        return fail(target + " exists; it is not overwritten");
    }
    if (!status.ok()) {
        threadFileState().error = status;
        return fail((failedRecord > 0 ? origin(failedRecord) : "cannot create " + target) + ": " + errorMessage());
    }
    return 0;
}

/// Converts and checks one CSV record; an error message naming its line, or nothing.
std::optional<std::string> toRecord(const CsvRecord& csv, NewRecord& record) {
    auto where = "line " + std::to_string(csv.line);
    if (csv.fields.size() != ColumnCount) {
        return where + ": " + std::to_string(csv.fields.size()) + " fields, expected " + std::to_string(ColumnCount);
    }
    const auto& declaration = granteeDeclaration();
    for (std::size_t i = 0; i < ColumnCount; ++i) {
        std::size_t bad = 0;
        auto bytes = text::utf8ToWindows1252(csv.fields[i], &bad);
        if (!bytes) {
            return where + ", " + Header[i] + ": character " + std::to_string(bad + 1) +
                   " is not valid UTF-8 or has no Windows-1252 form";
        }
        if (i == FieldCount) {
            *bytes = withCrLfLineBreaks(*bytes);
        }
        auto width = i < FieldCount ? declaration.fields[i].width : declaration.memoSize();
        if (bytes->size() > width) {
            return where + ", " + Header[i] + ": " + std::to_string(bytes->size()) + " characters" +
                   (i == FieldCount ? " with each line break as CR LF" : "") + ", at most " + std::to_string(width);
        }
        (i < FieldCount ? record.fields[i] : record.memo) = std::move(*bytes);
    }
    record.line = csv.line;
    return std::nullopt;
}

} // namespace

int createEmpty() {
    return createRegister([] { return std::optional<NewRecord>(); }, [](std::int64_t) { return std::string(); });
}

int createFromCsv(const std::string& csvFile) {
    std::ifstream in(csvFile, std::ios::binary);
    if (!in) {
        return fail("cannot read " + csvFile);
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<CsvRecord> rows;
    std::string error;
    if (!parseCsv(text, rows, error)) {
        return fail(csvFile + ", " + error);
    }
    if (rows.empty() || rows.front().fields != std::vector<std::string>(std::begin(Header), std::end(Header))) {
        return fail(csvFile + ", line 1: the header must be GRANTEE_ID,GRANTEE,ADDR1,ADDR2,CITY_STATE,ZIP,COMMENTS");
    }
    // Every line is checked before anything is written.
    std::vector<NewRecord> records(rows.size() - 1);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (auto problem = toRecord(rows[i], records[i - 1])) {
            return fail(csvFile + ", " + *problem);
        }
    }
    std::vector<std::size_t> lines;
    for (const auto& record : records) {
        lines.push_back(record.line);
    }
    std::size_t next = 0;
    return createRegister(
        [&]() -> std::optional<NewRecord> {
            return next < records.size() ? std::optional<NewRecord>(std::move(records[next++])) : std::nullopt;
        },
        [&](std::int64_t number) { return csvFile + ", line " + std::to_string(lines.at(std::size_t(number - 1))); });
}

int createDemo(std::size_t count) {
    DemoGrantees demo;
    std::size_t made = 0;
    return createRegister(
        [&]() -> std::optional<NewRecord> {
            if (made == count) {
                return std::nullopt;
            }
            ++made;
            auto grantee = demo.next();
            NewRecord record;
            for (std::size_t i = 0; i < FieldCount; ++i) {
                record.fields[i] = std::move(grantee.fields[i]);
            }
            record.memo = std::move(grantee.comments);
            return record;
        },
        [](std::int64_t number) { return "demo grantee " + std::to_string(number); });
}

int dump() {
    const auto& declaration = granteeDeclaration();
    auto name = NAMEfile(FileInstance(declaration));
    // The header goes out with the first record (or at the end), so that a register that cannot be read at
    // all prints nothing.
    const std::string header = csvLine(std::vector<std::string>(std::begin(Header), std::end(Header)));
    std::string out;
    bool started = false;
    bool written = true;
    // Text without bytes beyond ASCII is its own UTF-8: only the rest is converted.
    auto appendColumn = [&out](std::string_view bytes) {
        if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; })) {
            appendCsvField(out, bytes);
        } else {
            appendCsvField(out, text::windows1252ToUtf8(bytes));
        }
    };
    auto status = defaultRecordFileDriver().readAll(declaration, [&](const StoredRecord& record) {
        if (!started) {
            out = header;
            started = true;
        }
        std::string_view fields(record.fields);
        for (const auto& field : app::GRANTEE_RECORD_LAYOUT) {
            appendColumn(trimTrailingBlanks(fields.substr(field.offset, field.width)));
            out += ',';
        }
        appendColumn(record.memo);
        out += "\r\n";
        if (out.size() > (1u << 20)) {
            written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
            out.clear();
        }
        // A failed write ends the read: nothing more would reach the output.
        return written ? Status::success() : Status::error(FileSystemError);
    });
    if (status.ok() && !started) {
        out = header;
    }
    // What was read is written also when the read failed: on a damaged register it is what can be saved.
    written = written && std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
    written = std::fflush(stdout) == 0 && written;
    if (!written) {
        return fail(std::string("cannot write the dump: ") + std::strerror(errno));
    }
    if (!status.ok()) {
        threadFileState().error = status;
        return fail("cannot read " + name + ": " + errorMessage());
    }
    return 0;
}

int check() {
    const auto& declaration = granteeDeclaration();
    auto name = NAMEfile(FileInstance(declaration));
    std::vector<std::string> problems;
    auto status = defaultRecordFileDriver().check(declaration, problems);
    // Problems found before the check stopped (work files beside a missing register) are told too.
    for (const auto& problem : problems) {
        std::cerr << "kelvo-admin: " << name << ": " << problem << "\n";
    }
    if (!status.ok()) {
        threadFileState().error = status;
        return fail("cannot check " + name + ": " + errorMessage());
    }
    if (!problems.empty()) {
        return 1;
    }
    std::cout << name << ": ok\n";
    return 0;
}

} // namespace kelvo::admin
