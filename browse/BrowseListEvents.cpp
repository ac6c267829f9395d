// What the browse's list reports besides its scroll requests: a new selection (the highlighted row loaded
// into the record buffer, the scroll bar shown or hidden, the thumb placed from the thumb stops; a right
// click opens the list's menu instead), the alert keys turned into the Insert, Change and Delete buttons, and
// the release of the thumb. LoadHighlighted is the re-read that the browse runs before every button action.
#include "browse/BrowseProcedure.h"

#include "shell/FixedText.h"

#include "kelvo/runtime/Controls.h"
#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/KeyCodes.h"
#include "kelvo/runtime/PopupMenu.h"
#include "kelvo/text/Ascii.h"

#include <algorithm>

namespace kelvo::app {
namespace {

/// The menu item numbers of the list's right-click menu.
constexpr int MENU_INSERT = 1;
constexpr int MENU_CHANGE = 2;
constexpr int MENU_DELETE = 3;

} // namespace

void BrowseProcedure::OnRowSelected() {
    SelectionPosted = 0;
    if (rt::KEYCODE() == rt::MOUSE_RIGHT) {
        PopupText = padded(RowsInPage != 0 ? "&Insert|&Change|&Delete" : "&Insert|~&Change|~&Delete", 128);
        switch (rt::POPUPmenu(PopupText, rt::POPUP_AT_MOUSE, rt::POPUP_AT_MOUSE)) {
        case MENU_INSERT:
            rt::POSTevent(rt::EVENT_ACCEPTED, c_.insert);
            break;
        case MENU_CHANGE:
            rt::POSTevent(rt::EVENT_ACCEPTED, c_.change);
            break;
        case MENU_DELETE:
            rt::POSTevent(rt::EVENT_ACCEPTED, c_.remove);
            break;
        default:
            break;
        }
        return;
    }
    if (RowsInPage == 0) {
        return;
    }
    CurrentRow = rt::CHOICEcontrol(c_.list);
    (void)rt::GETqueuepos(PageQueue, CurrentRow);
    RowToRecord();

    const bool full = RowsInPage == visibleRows();
    const bool barShown = numberProperty(c_.list, rt::PROP_VSCROLL) != 0;
    if (!full) {
        if (barShown) {
            rt::SETPROPERTYcontrolvar(c_.list, rt::PROP_VSCROLL, std::int64_t{0});
        }
        RepaintBrowse();
        return;
    }
    if (!barShown) {
        rt::SETPROPERTYcontrolvar(c_.list, rt::PROP_VSCROLL, std::int64_t{1});
    }
    // The key is compared upper-cased; the stops as they are, all as blank-padded texts of the key size.
    const std::string key = text::upperAscii({keyField().data(), keyField().size()});
    // std::string compares its characters as unsigned codes: the platform's text order.
    const auto notLess =
        std::ranges::find_if(ThumbStops, [&key](const std::string& stop) { return stop.compare(key) >= 0; });
    const auto i = static_cast<int>(notLess - ThumbStops.begin()) + 1;
    if (notLess == ThumbStops.end()) {
        ThumbPosition = 100;
    } else {
        ThumbPosition = static_cast<std::uint8_t>(i == 1 ? 0 : i);
    }
    RepaintBrowse();
}

void BrowseProcedure::OnListKey() {
    const int key = rt::KEYCODE();
    if (RowsInPage != 0) {
        switch (key) {
        case rt::MOUSE_LEFT_DOUBLE:
            rt::POSTevent(rt::EVENT_ACCEPTED, c_.change);
            RowToRecord();
            break;
        case rt::KEY_INSERT:
            rt::POSTevent(rt::EVENT_ACCEPTED, c_.insert);
            break;
        case rt::KEY_DELETE:
            rt::POSTevent(rt::EVENT_ACCEPTED, c_.remove);
            break;
        case rt::KEY_CTRL | rt::KEY_ENTER:
            rt::POSTevent(rt::EVENT_ACCEPTED, c_.change);
            break;
        default:
            break;
        }
    } else if (key == rt::KEY_INSERT) {
        rt::POSTevent(rt::EVENT_ACCEPTED, c_.insert);
    }
    PostSelectionOnce();
}

void BrowseProcedure::OnThumbDrag() {
    const int P = numberProperty(c_.list, rt::PROP_THUMB);
    if (P <= 1) {
        rt::POSTevent(rt::EVENT_SCROLL_TOP, c_.list);
        return;
    }
    if (P >= 100) {
        rt::POSTevent(rt::EVENT_SCROLL_BOTTOM, c_.list);
        return;
    }
    const std::string& stop = ThumbStops[static_cast<std::size_t>(P) - 1];
    padInto(keyField(), stop);
    RepositionMode = REPOSITION_BY_VALUE;
    Reposition();
}

void BrowseProcedure::LoadHighlighted() {
    RereadHighlighted();
}

} // namespace kelvo::app
