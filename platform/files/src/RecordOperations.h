// Steps shared by the key, view and record operations.
#pragma once

#include "kelvo/files/FileInstance.h"

#include <string_view>

namespace kelvo::files::detail {

/// Re-reads the record that `position` names, by its record number, into `file`'s buffers; reports the
/// outcome (a failure leaves no current record).
void regetByPosition(FileInstance& file, std::string_view position);

/// 37 when `file` is not open, else nothing; reports the failure.
[[nodiscard]] bool requireOpen(FileInstance& file);

} // namespace kelvo::files::detail
