// The text of a popup menu: the items a procedure offers, written as one text. '|' separates the items, '&'
// marks an item's access letter ("&&" is a literal ampersand) and '~' at the start of an item shows it
// disabled. Trailing blanks of the whole text are ignored, so a blank-padded fixed-width text can be passed
// as it stands; an empty text has no items.
//
// Pure functions; safe on any thread.
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace kelvo::rt {

/// One item of a popup menu.
struct PopupMenuItem {
    QString text; ///< as the menu shows it, '&' marking the access letter
    bool enabled = true;

    friend bool operator==(const PopupMenuItem&, const PopupMenuItem&) = default;
};

/// The items of a popup menu text, in order; item k of the result is the menu's item number k + 1.
[[nodiscard]] std::vector<PopupMenuItem> parsePopupMenuText(QStringView text);

/// The result a choice gives: the item number (from 1) of an enabled item, 0 for anything else (no choice,
/// a number that names no item, a disabled item).
[[nodiscard]] int popupChoiceResult(const std::vector<PopupMenuItem>& items, int chosenNumber);

} // namespace kelvo::rt
