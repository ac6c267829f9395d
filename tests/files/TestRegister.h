// Fixtures of the file-layer tests: a temporary folder, the grantee declaration pointed into it, an open
// register with helpers to fill it, and a second station in a process of its own.
#pragma once

#include "kelvo/files/FileDeclaration.h"
#include "kelvo/files/FileInstance.h"
#include "kelvo/files/FileOperations.h"
#include "kelvo/files/ThreadFileState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kelvo::files::testing {

/// The owner password the tests set.
inline constexpr const char* TestOwner = "wxyz";

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// The grantee file's declaration (six fields, code and name keys, 5,000-byte memo) at `path`.
[[nodiscard]] FileDeclaration granteeDeclaration(const std::filesystem::path& path);

/// Field and key indexes of the grantee declaration.
enum GranteeField : std::size_t { Code = 0, Name = 1, Addr1 = 2, Addr2 = 3, CityState = 4, Zip = 5 };
enum GranteeKey : std::size_t { ByCode = 0, ByName = 1 };

/// A created, empty register in a temporary folder, open in `file`, with the owner password set.
class RegisterTest : public ::testing::Test {
protected:
    RegisterTest();
    ~RegisterTest() override;

    /// Adds a grantee; returns its record number.
    std::int64_t add(std::string_view code, std::string_view name, std::string_view memo = {});
    /// Reads every record of `key` through a fresh view, forward or backward; their codes (trailing blanks
    /// removed) with "/" and the name, in reading order.
    std::vector<std::string> readAll(FileInstance& instance, std::size_t key, bool forward = true);

    TempFolder folder_;
    FileDeclaration declaration_;
    std::unique_ptr<FileInstance> file_;
};

/// A second station: files_lock_holder holding `file` locked for `milliseconds`, in its own process.
class LockHolder {
public:
    LockHolder(const std::string& file, const char* mode, int milliseconds);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    [[nodiscard]] bool holding() const { return holding_; }

private:
    FILE* pipe_ = nullptr;
    bool holding_ = false;
};

} // namespace kelvo::files::testing
