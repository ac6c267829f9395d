// kelvo-admin: how a register comes into being, and how it is read back and checked.
//
//   kelvo-admin create [--csv FILE | --demo N]   a new GRANTEE.RFD in the current directory (never overwrites)
//   kelvo-admin dump                             the records as CSV on standard output
//   kelvo-admin check                            integrity and keys
//
// Exit codes: 0 done, 1 failed, 2 bad usage; messages go to standard error.
#include "AdminCommands.h"

#include "kelvo/files/CoreDumps.h"

#include <charconv>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

int usage() {
    std::cerr << "usage: kelvo-admin create [--csv FILE | --demo N]\n"
                 "       kelvo-admin dump\n"
                 "       kelvo-admin check\n";
    return 2;
}

int create(const std::vector<std::string_view>& args) {
    if (args.empty()) {
        return kelvo::admin::createEmpty();
    }
    if (args.size() == 2 && args[0] == "--csv") {
        return kelvo::admin::createFromCsv(std::string(args[1]));
    }
    std::size_t count = 0;
    if (args.size() == 2 && args[0] == "--demo") {
        auto [end, error] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), count);
        if (error == std::errc{} && end == args[1].data() + args[1].size()) {
            return kelvo::admin::createDemo(count);
        }
    }
    return usage();
}

} // namespace

int main(int argc, char** argv) {
    // Before anything is read: a crash must never leave the records in the clear in a core file.
    if (const std::error_code error = kelvo::files::disableCoreDumps()) {
        std::cerr << "kelvo-admin: cannot turn core dumps off: " << error.message() << "\n";
        return 1;
    }
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) {
        return usage();
    }
    auto command = args.front();
    args.erase(args.begin());
    if (command == "create") {
        return create(args);
    }
    if (command == "dump" && args.empty()) {
        return kelvo::admin::dump();
    }
    if (command == "check" && args.empty()) {
        return kelvo::admin::check();
    }
    return usage();
}
