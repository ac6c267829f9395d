// No built program may link the system's libsqlite3 beside SQLCipher: both export the same symbols, and
// the one loaded first would win silently, which can leave a register unencrypted.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Judges by the owner's execute permission and the first four bytes, so scripts marked executable
// are left out.
bool isElfExecutable(const std::filesystem::path& path) {
    std::error_code error;
    auto permissions = std::filesystem::status(path, error).permissions();
    if (error || !std::filesystem::is_regular_file(path) ||
        (permissions & std::filesystem::perms::owner_exec) == std::filesystem::perms::none) {
        return false;
    }
    char magic[4] = {};
    // A file shorter than four bytes leaves zeros in the rest of the buffer and so does not match.
    std::ifstream(path, std::ios::binary).read(magic, 4);
    // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
    // the escape before it.
    return std::string(magic, 4) == "\x7F"
                                    "ELF";
}

// Returns what ldd prints, its error messages included, or an empty string when the command cannot
// be started.
std::string libraries(const std::filesystem::path& program) {
    std::string output;
    FILE* pipe = ::popen(("ldd '" + program.string() + "' 2>&1").c_str(), "r");
    char buffer[512];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    if (pipe != nullptr) {
        ::pclose(pipe);
    }
    return output;
}

TEST(Linking, NoBuiltProgramLinksTheSystemSqlite) {
    int checked = 0;
    int withCipher = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(KELVO_BUILD_DIR)) {
        // Files below CMakeFiles are the build system's own by-products and not built programs.
        if (entry.path().string().find("/CMakeFiles/") != std::string::npos || !isElfExecutable(entry.path())) {
            continue;
        }
        auto linked = libraries(entry.path());
        EXPECT_EQ(linked.find("libsqlite3.so"), std::string::npos) << entry.path() << "\n" << linked;
        ++checked;
        withCipher += linked.find("libsqlcipher.so") != std::string::npos;
    }
    // These lower limits keep the test from passing on an empty or wrong folder, where the loop
    // would find nothing to object to.
    EXPECT_GE(checked, 2);
    EXPECT_NE(libraries(KELVO_ADMIN).find("libsqlcipher.so"), std::string::npos);
    EXPECT_GE(withCipher, 2);
}

} // namespace
