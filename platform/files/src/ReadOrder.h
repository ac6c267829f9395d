// The order checks of the layer's sequential reads.
//
// Each read in an order starts from the last record read ("the next after this one"), so a damaged file
// whose tree hands records out of their order (a copy taken without its journal after a crash, say) would
// send a walk round in circles for ever. Every walk therefore checks that each record comes after the one
// before it, and ends on the first that does not with an error naming the damage. Pure functions; safe on
// any thread.
#pragma once

#include "kelvo/files/RecordFileDriver.h"
#include "kelvo/files/Status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::files::detail {

/// 90 naming the damage when record `number` does not come after record `previous` in record-number order.
[[nodiscard]] Status checkNumberOrder(std::int64_t previous, std::int64_t number);

/// Checks records read in record-number order after record `after`, as they came.
[[nodiscard]] Status checkNumberOrder(std::int64_t after, const std::vector<StoredRecord>& records);

/// Checks records read in key `keyName`'s order, in `direction`, from `from` (at it when inclusive) or from
/// an end of the key, as they came.
[[nodiscard]] Status checkKeyOrder(const std::string& keyName, Direction direction, const std::optional<KeyPlace>& from,
                                   const std::vector<StoredRecord>& records);

} // namespace kelvo::files::detail
