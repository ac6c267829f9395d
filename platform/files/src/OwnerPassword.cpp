// Reading the owner password from the environment or the user's settings file, which must be private to
// its owner: a password that other users can read keys nothing safely.
#include "kelvo/files/OwnerPassword.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kelvo::files {

namespace {
/// `text` without the spaces, tabs and carriage returns at either end: a settings line as its writer meant it.
std::string withoutOuterWhitespace(const std::string& text) {
    auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return {};
    }
    auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

/// Any permission of the group or of other users, as ssh refuses a private key that has one.
constexpr auto OPEN_TO_OTHERS = std::filesystem::perms::group_all | std::filesystem::perms::others_all;

Status openToOthers(const std::string& path, std::filesystem::perms permissions) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(permissions) & 0777U);
    Status status = Status::error(OwnerSettingsNotPrivate);
    status.driverText =
        path + " is open to other users (mode " + mode +
        "); it holds the owner password, so it is not used until only its owner has access: chmod 600 " + path;
    return status;
}

/// The value of the line "owner=..." of `settings`; empty when there is none.
std::string ownerLine(std::istream& settings) {
    std::string line;
    while (std::getline(settings, line)) {
        line = withoutOuterWhitespace(line);
        auto equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos) {
            continue;
        }
        if (withoutOuterWhitespace(line.substr(0, equals)) == "owner") {
            return withoutOuterWhitespace(line.substr(equals + 1));
        }
    }
    return {};
}
} // namespace

std::string ownerSettingsFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored and the path under HOME is used instead.
    if (config != nullptr && config[0] == '/') {
        return std::string(config) + "/kelvo/kelvo.conf";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.config/kelvo/kelvo.conf";
}

Status ownerPassword(std::string& password) {
    const char* fromEnvironment = std::getenv("KELVO_OWNER");
    if (fromEnvironment != nullptr && fromEnvironment[0] != '\0') {
        password = fromEnvironment;
        return Status::success();
    }
    const std::string path = ownerSettingsFile();
    std::error_code error;
    const auto permissions = std::filesystem::status(path, error).permissions();
    if (error) {
        return Status::error(OwnerPasswordNotSet);
    }
    if ((permissions & OPEN_TO_OTHERS) != std::filesystem::perms::none) {
        return openToOthers(path, permissions);
    }
    std::ifstream settings(path);
    password = ownerLine(settings);
    return password.empty() ? Status::error(OwnerPasswordNotSet) : Status::success();
}

} // namespace kelvo::files
