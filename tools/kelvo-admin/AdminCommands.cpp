// kelvo-admin's commands over the file layer.
//
// A new register is built under a name of its own and linked into place only when complete, so that a
// failed create leaves nothing behind and an existing register is never overwritten.
#include "AdminCommands.h"

#include "Csv.h"
#include "DemoGrantees.h"

#include "shell/GranteeDeclaration.h"

#include "kelvo/files/FileOperations.h"
#include "kelvo/files/ThreadFileState.h"
#include "kelvo/text/Windows1252.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <unistd.h>

namespace kelvo::admin {

namespace {

using namespace kelvo::files;
using app::granteeDeclaration;

/// The record's fields, in record order.
constexpr std::size_t FieldCount = app::GRANTEE_RECORD_LAYOUT.size();

const char* const Header[] = {"GRANTEE_ID", "GRANTEE", "ADDR1", "ADDR2", "CITY_STATE", "ZIP", "COMMENTS"};
constexpr std::size_t ColumnCount = std::size(Header);

/// The current file error, as a message.
std::string errorMessage() {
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

/// One record to add: fields and memo as Windows-1252 bytes, and where it came from (for messages).
struct NewRecord {
    std::array<std::string, FieldCount> fields;
    std::string memo;
    std::string origin;
};

/// Hands out the records to add, one at a time; nothing when there are no more.
using RecordSource = std::function<std::optional<NewRecord>()>;

/// Builds GRANTEE.RFD from `source`.
int createRegister(const RecordSource& source) {
    const auto& grantee = granteeDeclaration();
    auto target = NAMEfile(FileInstance(grantee));
    if (std::filesystem::exists(target)) {
        return fail(target + " exists; it is not overwritten");
    }
    auto building = grantee;
    building.path = "." + target + ".building-" + std::to_string(::getpid());
    auto cleanUp = [&building] {
        std::error_code error;
        std::filesystem::remove(building.path, error);
        std::filesystem::remove(building.path + "-journal", error);
    };
    {
        FileInstance file(building);
        CREATEfile(file);
        if (ERRCODE() == 0) {
            OPENfile(file);
        }
        if (ERRCODE() != 0) {
            auto message = "cannot create " + target + ": " + errorMessage();
            cleanUp();
            return fail(message);
        }
        LOGOUTfiles(10, file);
        while (ERRCODE() == 0) {
            auto record = source();
            if (!record) {
                COMMIT();
                break;
            }
            for (std::size_t i = 0; i < FieldCount; ++i) {
                file.setField(i, record->fields[i]);
            }
            file.setMemo(record->memo);
            ADDfile(file);
            if (ERRCODE() != 0) {
                auto message = record->origin + ": " + errorMessage();
                ROLLBACK();
                CLOSEfile(file);
                cleanUp();
                return fail(message);
            }
        }
        if (ERRCODE() != 0) {
            auto message = "cannot write " + target + ": " + errorMessage();
            CLOSEfile(file);
            cleanUp();
            return fail(message);
        }
    }
    if (::link(building.path.c_str(), target.c_str()) != 0) {
        auto message = errno == EEXIST ? target + " exists; it is not overwritten"
                                       : "cannot create " + target + ": " + std::strerror(errno);
        cleanUp();
        return fail(message);
    }
    cleanUp();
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
    record.origin = where;
    return std::nullopt;
}

} // namespace

int createEmpty() {
    return createRegister([] { return std::optional<NewRecord>(); });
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
        records[i - 1].origin = csvFile + ", " + records[i - 1].origin;
    }
    std::size_t next = 0;
    return createRegister([&]() -> std::optional<NewRecord> {
        return next < records.size() ? std::optional<NewRecord>(std::move(records[next++])) : std::nullopt;
    });
}

int createDemo(std::size_t count) {
    DemoGrantees demo;
    std::size_t made = 0;
    return createRegister([&]() -> std::optional<NewRecord> {
        if (made == count) {
            return std::nullopt;
        }
        auto grantee = demo.next();
        NewRecord record;
        for (std::size_t i = 0; i < FieldCount; ++i) {
            record.fields[i] = grantee.fields[i];
        }
        record.memo = grantee.comments;
        record.origin = "demo grantee " + std::to_string(++made);
        return record;
    });
}

int dump() {
    const auto& declaration = granteeDeclaration();
    auto name = NAMEfile(FileInstance(declaration));
    // The header goes out with the first record (or at the end), so that a register that cannot be read at
    // all prints nothing.
    const std::string header = csvLine(std::vector<std::string>(std::begin(Header), std::end(Header)));
    std::string out;
    std::vector<std::string> columns(ColumnCount);
    bool started = false;
    bool written = true;
    auto status = defaultRecordFileDriver().readAll(declaration, [&](const StoredRecord& record) {
        if (!started) {
            out = header;
            started = true;
        }
        std::string_view fields(record.fields);
        for (std::size_t i = 0; i < FieldCount; ++i) {
            auto width = declaration.fields[i].width;
            columns[i] = text::windows1252ToUtf8(trimTrailingBlanks(fields.substr(declaration.fieldOffset(i), width)));
        }
        columns[FieldCount] = text::windows1252ToUtf8(record.memo);
        out += csvLine(columns);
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
    FileInstance file(declaration);
    std::vector<std::string> problems;
    auto status = defaultRecordFileDriver().check(declaration, problems);
    if (!status.ok()) {
        threadFileState().error = status;
        const std::string error = errorMessage(); // first: asking for the name resets the error
        return fail("cannot check " + NAMEfile(file) + ": " + error);
    }
    for (const auto& problem : problems) {
        std::cerr << "kelvo-admin: " << NAMEfile(file) << ": " << problem << "\n";
    }
    if (!problems.empty()) {
        return 1;
    }
    std::cout << NAMEfile(file) << ": ok\n";
    return 0;
}

} // namespace kelvo::admin
