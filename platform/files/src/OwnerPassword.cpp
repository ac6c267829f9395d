// Reading the owner password from the environment or the user's settings file.
#include "kelvo/files/OwnerPassword.h"

#include <cstdlib>
#include <fstream>

namespace kelvo::files {

namespace {
// Strips '\r' as well, so lines ending in CRLF read the same as plain ones. Blanks inside the text
// stay.
std::string trimmed(const std::string& text) {
    auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return {};
    }
    auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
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

std::optional<std::string> ownerPassword() {
    const char* fromEnvironment = std::getenv("KELVO_OWNER");
    // The environment wins over the file, but a variable set to nothing counts as not set.
    if (fromEnvironment != nullptr && fromEnvironment[0] != '\0') {
        return std::string(fromEnvironment);
    }
    std::ifstream settings(ownerSettingsFile());
    std::string line;
    // If the file cannot be opened, the first getline fails and the result is nothing.
    while (std::getline(settings, line)) {
        line = trimmed(line);
        // Only the first '=' splits, so "owner = a=b" yields "a=b".
        auto equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos) {
            continue;
        }
        if (trimmed(line.substr(0, equals)) == "owner") {
            auto value = trimmed(line.substr(equals + 1));
            // The first "owner" line decides: when its value is blank the search ends with
            // nothing, and later lines are not tried.
            return value.empty() ? std::nullopt : std::optional<std::string>(value);
        }
    }
    return std::nullopt;
}

} // namespace kelvo::files
