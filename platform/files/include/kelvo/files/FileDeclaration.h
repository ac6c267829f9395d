// The data dictionary of a file: its name and prefix, the fixed-width fields of its record, its keys and
// its memo.
//
// A declaration is plain data that the application writes once (one per file); the record offsets follow
// from the field order. The layer checks a declaration when a file is created or opened and answers 47
// when it is malformed; the driver stores it with the file and answers 47 when a file was built for
// another one. Immutable once in use; safe to read on any thread.
#pragma once

#include "kelvo/text/Ascii.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::files {

/// One fixed-width field of the record: blank-padded Windows-1252 bytes, no terminator.
struct FieldDeclaration {
    std::string name;      ///< Without the prefix: "GRANTEE_ID".
    std::size_t width = 0; ///< In bytes.
};

/// One key: a single component field in ascending order.
struct KeyDeclaration {
    std::string name;             ///< Without the prefix: "KEYGRANTEEID".
    std::string component;        ///< The name of the component field.
    bool unique = false;          ///< No two entries of one value (else duplicates follow in record order).
    bool ignoreCase = true;       ///< ASCII letters compare without regard to case.
    bool blanksNotEntered = true; ///< A record whose component is all blanks has no entry in this key.
    bool primary = false;         ///< The file's primary key; implies unique.
};

/// The memo: free text kept with each record, blank-padded to its size in the memo buffer.
struct MemoDeclaration {
    std::string name;     ///< Without the prefix: "COMMENTS".
    std::size_t size = 0; ///< In bytes.
};

struct FileDeclaration;

namespace detail {
/// Where each key's component lies in the record, worked out once on first use so that a key value is a
/// plain slice. A copy or an assignment starts afresh: a declaration copied and then changed must not keep
/// the places of the one it came from.
class KeyPlaces {
public:
    struct Place {
        std::size_t offset = 0;
        std::size_t width = 0;
    };

    KeyPlaces() = default;
    KeyPlaces(const KeyPlaces& /*other*/) {}
    KeyPlaces& operator=(const KeyPlaces& /*other*/) {
        std::lock_guard lock(mutex_);
        ready_.store(false, std::memory_order_relaxed);
        places_.clear();
        return *this;
    }
    ~KeyPlaces() = default;

    /// The place of key `key`'s component in a record of `declaration`, which must be sound.
    [[nodiscard]] Place of(const FileDeclaration& declaration, std::size_t key) const;

private:
    mutable std::mutex mutex_;
    mutable std::atomic<bool> ready_{false};
    mutable std::vector<Place> places_;
};
} // namespace detail

/// A file's declaration.
struct FileDeclaration {
    std::string name;   ///< "GRANTEE"; the driver adds its extension and looks in the current directory.
    std::string prefix; ///< "GID".
    std::vector<FieldDeclaration> fields; ///< In record order.
    std::vector<KeyDeclaration> keys;
    std::optional<MemoDeclaration> memo;
    /// Where the file is, when not "<name>.RFD" in the current directory (tools and tests).
    std::string path;

    /// The record size: the sum of the field widths.
    [[nodiscard]] std::size_t recordSize() const;
    /// The offset of field `index` within the record.
    [[nodiscard]] std::size_t fieldOffset(std::size_t index) const;
    /// The index of the field called `name`, with or without the prefix ("GID:GRANTEE" or "GRANTEE").
    [[nodiscard]] std::optional<std::size_t> findField(std::string_view name) const;
    /// The index of the key called `name`, with or without the prefix.
    [[nodiscard]] std::optional<std::size_t> findKey(std::string_view name) const;
    /// The size of the memo buffer; 0 without a memo.
    [[nodiscard]] std::size_t memoSize() const { return memo ? memo->size : 0; }
    /// The text of what is wrong with the declaration; empty when it is sound.
    [[nodiscard]] std::string problem() const;
    /// The value that key `key` holds for `record` (recordSize() bytes): its component with trailing blanks
    /// removed and, when the key ignores case, ASCII letters in upper case. Empty for a blank component.
    [[nodiscard]] std::string keyValue(std::size_t key, std::string_view record) const;
    /// `fieldBytes` in the form key `key` stores and compares it (as keyValue does for a record).
    [[nodiscard]] std::string normaliseKeyValue(std::size_t key, std::string_view fieldBytes) const;
    /// A canonical text of the layout (fields, widths, keys and their rules, memo), which the driver stores
    /// with the file to tell a file built for another declaration.
    [[nodiscard]] std::string layoutText() const;

    /// The layer's own: where keyValue finds each key's component. Not part of the declaration.
    detail::KeyPlaces keyPlaces;
};

/// The program's one trailing-blank trim, which the layer's keys and stored values use.
using text::trimTrailingBlanks;

} // namespace kelvo::files
