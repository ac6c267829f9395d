// The owner password: the setting that keys every register.
//
// It is read from the environment variable KELVO_OWNER, or else from the line "owner=..." of the user's
// settings file ($XDG_CONFIG_HOME/kelvo/kelvo.conf, by default ~/.config/kelvo/kelvo.conf). The value is
// handed to the driver only: it is never logged, shown or written anywhere. Safe on any thread.
#pragma once

#include <optional>
#include <string>

namespace kelvo::files {

/// The owner password, or nothing when neither setting holds one.
[[nodiscard]] std::optional<std::string> ownerPassword();

/// The settings file that ownerPassword reads after the environment.
[[nodiscard]] std::string ownerSettingsFile();

} // namespace kelvo::files
