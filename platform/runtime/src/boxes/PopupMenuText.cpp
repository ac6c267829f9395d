// Splitting a popup menu text into its items (syntax in PopupMenuText.h).
#include "boxes/PopupMenuText.h"

#include <QList>

namespace kelvo::rt {

std::vector<PopupMenuItem> parsePopupMenuText(QStringView text) {
    qsizetype end = text.size();
    // Only spaces are cut here, not tabs. A text of blanks alone ends up empty and returns no
    // items below, where split would have given one item with no text.
    while (end > 0 && text[end - 1] == u' ')
        --end;
    text = text.first(end);

    std::vector<PopupMenuItem> items;
    if (text.isEmpty())
        return items;
    // Empty parts are kept, so an item's number follows its place between the bars: "Open||~Close"
    // gives three items, the second with no text and the third disabled.
    for (const QStringView part : text.split(u'|')) {
        PopupMenuItem item;
        if (part.startsWith(u'~')) {
            item.enabled = false;
            item.text = part.mid(1).toString();
        } else {
            item.text = part.toString();
        }
        items.push_back(std::move(item));
    }
    return items;
}

// The range is tested before indexing, so the 0 that a menu closed without a choice delivers never
// reaches items[-1].
int popupChoiceResult(const std::vector<PopupMenuItem>& items, int chosenNumber) {
    if (chosenNumber < 1 || static_cast<std::size_t>(chosenNumber) > items.size())
        return 0;
    return items[static_cast<std::size_t>(chosenNumber) - 1].enabled ? chosenNumber : 0;
}

} // namespace kelvo::rt
