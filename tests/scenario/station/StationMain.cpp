// kelvo-station: another station working on the register GRANTEE.RFD of the current folder while a scenario
// drives the program, in a process of its own so that it competes for the file as another workstation
// would.
//
//     kelvo-station change CODE FIELD VALUE   write VALUE into FIELD (a CSV column name: ADDR1, COMMENTS...)
//     kelvo-station delete CODE               remove the grantee with this code
//     kelvo-station add CODE NAME             add a grantee
//     kelvo-station lock SECONDS              hold the register's write lock (others may still read)
//     kelvo-station read-lock SECONDS         hold a read transaction (others may read and write, but no
//                                             write can be committed while it lasts)
//     kelvo-station lock-all SECONDS          hold the whole file locked (others can neither read nor open it)
//     kelvo-station damage-keys               mark the register's keys as needing a rebuild
//
// The lock commands print "locked" on standard output once they hold the lock. Exit code 0 when done;
// 1 with a message on standard error otherwise. Arguments are UTF-8; the register stores them as Windows-1252.
#include "shell/GranteeFile.h"

#include "kelvo/files/FileOperations.h"
#include "kelvo/files/ThreadFileState.h"
#include "kelvo/files/View.h"
#include "kelvo/text/Windows1252.h"

#include "SqlCipherOpen.h"
#include "Sqlite.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace kelvo;

/// Reports the file layer's current error after `what`; true when there is none.
bool succeeded(const char* what) {
    if (files::ERRCODE() == 0) {
        return true;
    }
    std::cerr << "kelvo-station: " << what << ": " << files::ERROR() << " (" << files::ERRCODE() << ") "
              << files::FILEERROR() << "\n";
    return false;
}

/// Makes the grantee whose code is `code` the current record of `file`; false when there is none.
bool findByCode(files::FileInstance& file, const std::string& code) {
    const files::FileDeclaration& declaration = file.declaration();
    const std::string wanted = declaration.normaliseKeyValue(app::GID_KEYGRANTEEID_INDEX, code);
    file.clear();
    file.setField(app::GID_GRANTEE_ID_FIELD, code);
    files::Key& key = file.key(app::GID_KEYGRANTEEID_INDEX);
    files::SETkeykey(key, key);
    files::View view(file);
    files::OPENfile(view, files::ViewOpenMode);
    files::NEXTfile(view);
    const std::span<char> record = file.record();
    const std::string_view found(record.data(), record.size());
    if (files::ERRCODE() != 0 || declaration.keyValue(app::GID_KEYGRANTEEID_INDEX, found) != wanted) {
        std::cerr << "kelvo-station: no grantee " << code << "\n";
        return false;
    }
    return true;
}

int change(files::FileInstance& file, const std::string& code, const std::string& field, const std::string& value) {
    if (!findByCode(file, code)) {
        return 1;
    }
    if (const auto index = file.declaration().findField(field)) {
        file.setField(*index, value);
    } else if (file.declaration().memo && field == file.declaration().memo->name) {
        file.setMemo(value);
    } else {
        std::cerr << "kelvo-station: no field " << field << "\n";
        return 1;
    }
    files::PUTfile(file);
    return succeeded("change") ? 0 : 1;
}

int remove(files::FileInstance& file, const std::string& code) {
    if (!findByCode(file, code)) {
        return 1;
    }
    files::DELETEfile(file);
    return succeeded("delete") ? 0 : 1;
}

int add(files::FileInstance& file, const std::string& code, const std::string& name) {
    file.clear();
    file.setField(app::GID_GRANTEE_ID_FIELD, code);
    file.setField(app::GID_GRANTEE_FIELD, name);
    files::ADDfile(file);
    return succeeded("add") ? 0 : 1;
}

void announceLockedAndHold(int seconds) {
    std::cout << "locked" << std::endl;
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
}

int holdWriteLock(files::FileInstance& file, int seconds) {
    files::LOGOUTfiles(0, file);
    if (!succeeded("lock")) {
        return 1;
    }
    announceLockedAndHold(seconds);
    files::ROLLBACK();
    return 0;
}

/// The register opened by the file layer's own keyed open, so that it is keyed and its cipher settings pinned
/// exactly as the driver does it; the handle is used raw because the file layer offers neither a lock on the
/// whole file, nor a read that lingers, nor a way to spoil the keys, which only a foreign program or a crash
/// would do.
class RawRegister {
public:
    RawRegister() {
        const files::FileInstance file(app::granteeDeclaration());
        const files::Status status = files::detail::openKeyed(files::NAMEfile(file), false, false, db_);
        ok_ = status.ok();
        if (!ok_) {
            std::cerr << "kelvo-station: cannot open GRANTEE.RFD: " << status.driverText << " (" << status.code
                      << ")\n";
        }
    }

    [[nodiscard]] bool execute(const std::string& sql) {
        if (const files::Status status = files::detail::execute(db_.get(), sql); !status.ok()) {
            std::cerr << "kelvo-station: " << status.driverText << " (" << status.code << ")\n";
            return false;
        }
        return true;
    }
    [[nodiscard]] bool ok() const { return ok_; }

private:
    files::detail::DatabaseHandle db_;
    bool ok_ = false;
};

/// Holds the register with the transaction that `begin` starts for `seconds`, then lets it go.
int holdWith(const char* begin, int seconds) {
    RawRegister raw;
    if (!raw.ok() || !raw.execute(begin)) {
        return 1;
    }
    announceLockedAndHold(seconds);
    static_cast<void>(raw.execute("ROLLBACK"));
    return 0;
}

/// Another station writing: nobody else may read or write until it ends.
constexpr const char* WholeFileLock = "BEGIN EXCLUSIVE";

/// A reader that lingers, as another station in the middle of a long read would. Reading the schema inside the
/// transaction takes the shared lock, which then lasts until the transaction ends.
constexpr const char* ReadLock = "BEGIN; SELECT count(*) FROM sqlite_master";

int damageKeys() {
    RawRegister raw;
    return raw.ok() && raw.execute("UPDATE kelvo_meta SET value = 'invalid' WHERE name = 'keys'") ? 0 : 1;
}

/// The number of seconds that `text` holds; -1 when it is not a whole number from 0 to a day.
int seconds(const std::string& text) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value > 86400) {
        return -1;
    }
    return value;
}

int usage() {
    std::cerr << "usage: kelvo-station change CODE FIELD VALUE | delete CODE | add CODE NAME | lock SECONDS |"
                 " read-lock SECONDS | lock-all SECONDS | damage-keys\n";
    return 1;
}

/// The arguments as the register stores text: Windows-1252; nothing when one holds a character it cannot.
std::optional<std::vector<std::string>> storedForm(const std::vector<std::string>& utf8) {
    std::vector<std::string> bytes;
    for (const std::string& argument : utf8) {
        std::optional<std::string> converted = text::utf8ToWindows1252(argument);
        if (!converted) {
            std::cerr << "kelvo-station: not Windows-1252 text: " << argument << "\n";
            return std::nullopt;
        }
        bytes.push_back(std::move(*converted));
    }
    return bytes;
}

int run(const std::vector<std::string>& utf8) {
    const std::optional<std::vector<std::string>> converted = storedForm(utf8);
    if (!converted) {
        return 1;
    }
    const std::vector<std::string>& args = *converted;
    if (args.empty()) {
        return usage();
    }
    const std::string& command = args[0];
    if (command == "damage-keys" && args.size() == 1) {
        return damageKeys();
    }
    const int hold = args.size() == 2 ? seconds(args[1]) : -1;
    if (command == "lock-all" && hold >= 0) {
        return holdWith(WholeFileLock, hold);
    }
    if (command == "read-lock" && hold >= 0) {
        return holdWith(ReadLock, hold);
    }
    files::FileInstance file(app::granteeDeclaration());
    files::OPENfile(file);
    if (!succeeded("open GRANTEE.RFD")) {
        return 1;
    }
    if (command == "change" && args.size() == 4) {
        return change(file, args[1], args[2], args[3]);
    }
    if (command == "delete" && args.size() == 2) {
        return remove(file, args[1]);
    }
    if (command == "add" && args.size() == 3) {
        return add(file, args[1], args[2]);
    }
    if (command == "lock" && hold >= 0) {
        return holdWriteLock(file, hold);
    }
    return usage();
}

} // namespace

int main(int argc, char** argv) {
    return run(std::vector<std::string>(argv + 1, argv + argc));
}
