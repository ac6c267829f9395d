// The order checks of the layer's sequential reads.
#include "ReadOrder.h"

#include <compare>

namespace kelvo::files::detail {

namespace {
// Order damage is reported as a file system error, with the details in the driver text.
Status damaged(const std::string& what) {
    Status status = Status::error(FileSystemError);
    status.driverText = "the file is damaged: " + what;
    return status;
}

/// Where (value, number) stands against (otherValue, otherNumber) in a key's order.
std::strong_ordering compareEntries(const std::string& value, std::int64_t number, const std::string& otherValue,
                                    std::int64_t otherNumber) {
    // Values compare as bytes (unsigned), as the driver's index does, then by record number.
    if (auto order = value.compare(otherValue); order != 0) {
        // compare gives any negative or positive number, so only its sign is used.
        return order < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    // Equal values are ordered by record number, so entries of a key with duplicates still have
    // one definite order: ("AB", 7) stands before ("AB", 9).
    return number <=> otherNumber;
}
} // namespace

// The number must be strictly greater. The same record handed out twice counts as damage too, as
// it would keep a walk in place.
Status checkNumberOrder(std::int64_t previous, std::int64_t number) {
    if (number > previous) {
        return Status::success();
    }
    return damaged("record " + std::to_string(number) + " comes after record " + std::to_string(previous) +
                   " in record-number order");
}

// Each record is measured against the one before it: after 10, the numbers 11, 14, 13 fail at 13.
// An empty list passes.
Status checkNumberOrder(std::int64_t after, const std::vector<StoredRecord>& records) {
    for (const auto& record : records) {
        if (auto status = checkNumberOrder(after, record.number); !status.ok()) {
            return status;
        }
        after = record.number;
    }
    return Status::success();
}

// Without a starting place the first record is accepted as it comes, and checking begins with the
// second.
Status checkKeyOrder(const std::string& keyName, Direction direction, const std::optional<KeyPlace>& from,
                     const std::vector<StoredRecord>& records) {
    // Going backward, each entry has to stand before the previous one, for equal values as well:
    // record 9 comes before record 7.
    auto wanted = direction == Direction::Forward ? std::strong_ordering::greater : std::strong_ordering::less;
    std::optional<KeyPlace> previous = from;
    for (const auto& record : records) {
        if (previous) {
            auto order = compareEntries(record.keyValue, record.number, previous->value, previous->number);
            // An inclusive start may return the very entry it names. Both value and number must
            // match for that.
            if (order != wanted && !(previous->inclusive && order == 0)) {
                return damaged("in key " + keyName + ", record " + std::to_string(record.number) +
                               " comes out of the key's order after record " + std::to_string(previous->number));
            }
        }
        // Not inclusive, so the allowance for an equal entry ends with the first record and a
        // repeat later in the list is damage.
        previous = KeyPlace{record.keyValue, record.number, false};
    }
    return Status::success();
}

} // namespace kelvo::files::detail
