// The owner password: the setting that keys every register.
//
// It is read from the environment variable KELVO_OWNER, or else from the line "owner=..." of the user's
// settings file ($XDG_CONFIG_HOME/kelvo/kelvo.conf, by default ~/.config/kelvo/kelvo.conf). The settings
// file is refused while its group or other users have any permission on it. The value is handed to the
// driver only: it is never logged, shown or written anywhere. Safe on any thread.
#pragma once

#include "kelvo/files/Status.h"

#include <string>

namespace kelvo::files {

/// Sets `password` to the owner password. Fails with OwnerPasswordNotSet when neither setting holds one, or
/// with OwnerSettingsNotPrivate (its driver text naming the file and the fix) when the settings file is open
/// to other users; `password` is then unspecified.
[[nodiscard]] Status ownerPassword(std::string& password);

/// The settings file that ownerPassword reads after the environment.
[[nodiscard]] std::string ownerSettingsFile();

} // namespace kelvo::files
