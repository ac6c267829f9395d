// A key of one file instance: the declared key together with where a view opened on it starts.
//
// SETkey, SETkeykey and RESETkey set that start and make the key the one the instance's next view reads
// by; POSITIONkey, REGETkey and DUPLICATEkey work through it. A Key lives inside its FileInstance and is
// used on that instance's thread.
#pragma once

#include "kelvo/files/RecordFileDriver.h"

#include <cstddef>
#include <optional>

namespace kelvo::files {

class FileInstance;
namespace detail {
class FileAccess;
}

/// One key of one file instance.
class Key {
public:
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    Key(Key&&) = default;
    Key& operator=(Key&&) = delete;

    /// The instance the key belongs to.
    [[nodiscard]] FileInstance& file() const { return *file_; }
    /// The key's index in the file's declaration.
    [[nodiscard]] std::size_t index() const { return index_; }
    [[nodiscard]] const KeyDeclaration& declaration() const;

private:
    friend class FileInstance;
    friend class detail::FileAccess;
    Key(FileInstance& file, std::size_t index) : file_(&file), index_(index) {}

    FileInstance* file_;
    std::size_t index_;
    /// Where a view opened on this key starts: nothing for the key's start.
    std::optional<KeyPlace> start_;
};

} // namespace kelvo::files
