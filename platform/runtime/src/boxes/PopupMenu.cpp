// Popup menus (see PopupMenu.h): a QMenu opened with popup(), never exec(); the calling thread waits on a
// Wakeup that the menu's choice, or its closing without one, delivers. The open menu carries the objectName
// "popupMenu" and its text (blanks trimmed) as the property "popupText", for scripted runs to read.
#include "kelvo/runtime/PopupMenu.h"

// Up: the runtime object, for the thread that waits for the chosen item.
#include "Runtime.h"
#include "boxes/PopupMenuText.h"
#include "controls/TextCodec.h"
#include "threads/Wait.h"
#include "windows/Window.h"

#include "kelvo/text/Ascii.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>

namespace kelvo::rt {
namespace {

/// Where the menu opens, on the screen.
QPoint popupPosition(Runtime& runtime, int x, int y) {
    const QPoint mouse = QCursor::pos();
    if (x == POPUP_AT_MOUSE && y == POPUP_AT_MOUSE)
        return mouse;
    const Window* window = runtime.currentWindow();
    if (window == nullptr || window->clientArea() == nullptr)
        return mouse;
    const QPoint local(window->units().toPixelsX(x), window->units().toPixelsY(y));
    const QPoint global = window->clientArea()->mapToGlobal(local);
    return {x == POPUP_AT_MOUSE ? mouse.x() : global.x(), y == POPUP_AT_MOUSE ? mouse.y() : global.y()};
}

} // namespace

int POPUPmenu(std::string_view text, int x, int y) {
    Runtime& runtime = Runtime::get();
    text = kelvo::text::trimTrailingBlanks(text);
    const QString unicode = fromWindows1252(text);
    const std::vector<PopupMenuItem> items = parsePopupMenuText(unicode);
    if (items.empty())
        return 0;

    QPointer<QMenu> menu = new QMenu(runtime.dialogParent());
    menu->setObjectName(QStringLiteral("popupMenu"));
    menu->setProperty("popupText", unicode);
    for (std::size_t i = 0; i < items.size(); ++i) {
        QAction* action = menu->addAction(items[i].text);
        action->setEnabled(items[i].enabled);
        action->setData(static_cast<int>(i + 1));
    }
    auto wakeup = Wakeup::create();
    QObject::connect(menu, &QMenu::triggered, menu, [wakeup](QAction* a) { wakeup->wake(a->data().toInt()); });
    // aboutToHide comes before triggered: the choice, if any, is taken first.
    QObject::connect(menu, &QMenu::aboutToHide, menu, [wakeup] { wakeup->wakeLater(0); });
    // A menu destroyed with its parent (another thread's window disposed meanwhile) may never hide: no choice.
    QObject::connect(menu, &QObject::destroyed, [wakeup] { wakeup->wake(0); });
    menu->popup(popupPosition(runtime, x, y));
    const int chosen = wakeup->wait(0);
    if (!menu.isNull()) {
        menu->hide();
        menu->deleteLater();
    }
    return popupChoiceResult(items, chosen);
}

} // namespace kelvo::rt
