// Display pictures of entries: "@sN" (or "@SN") is a string of N characters. Pure.
#pragma once

#include <QString>

#include <cstddef>
#include <optional>

namespace kelvo::rt {

/// The number of characters a string picture holds; nothing when `picture` is not a string picture.
[[nodiscard]] std::optional<std::size_t> pictureWidth(const QString& picture);

/// The access letter marked by '&' in a control or menu text ("&&" is a plain ampersand); 0 for none.
[[nodiscard]] QChar accessLetterOf(const QString& text);

} // namespace kelvo::rt
