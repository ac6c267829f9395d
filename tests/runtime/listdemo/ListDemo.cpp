// The list demo's procedures (see ListDemo.h), written the way the application's window procedures are:
// declare, open, run the event loop, close. The list never moves by itself, so every scroll request is
// answered here by moving the highlight or the thumb.
#include "ListDemo.h"

#include "kelvo/runtime/PopupMenu.h"
#include "kelvo/runtime/Queue.h"
#include "kelvo/runtime/Runtime.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace kelvo::listdemo {

using namespace kelvo::rt;

namespace {

// Runs a frame window that starts rows windows, each on a thread of its own. A rows window keeps
// its queue, log text and press counters in one RowsWindow on its thread's stack. The queue is
// filled and the log blanked before both are bound to the window; the list's properties are set
// once it is open. The loop then hands each event to handle(), which picks the method that answers
// it, and results are reported through say(), which overwrites the log.
constexpr std::string_view kModule = "kelvo$LISTDEMO";
constexpr int kStack = 25000;
constexpr int kRows = 30;

enum FrameItem { ITEM_EXIT = -1, ITEM_ROWS = -2 };
enum RowsControl { LIST = 1, LOG, INSERT, DELETE, CLOSE };

/// One row of the list: the two fields its columns show.
struct Row {
    char id[3];
    char grantee[56];
};

// Copies at most N characters and fills the rest with blanks; no null terminator is written. "001"
// fills id exactly, while "GRANTEE NUMBER 1" (16 characters) leaves 40 blanks in grantee.
template <std::size_t N> void assign(char (&field)[N], std::string_view text) {
    const std::size_t n = std::min(N, text.size());
    std::memcpy(field, text.data(), n);
    std::memset(field + n, ' ', N - n);
}

std::string hex(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

int number(const std::string& text) {
    return std::atoi(text.c_str());
}

/// The state of one "List Rows" window.
struct RowsWindow {
    Queue rows{sizeof(Row)};
    char log[40];
    int inserts = 0;
    int deletes = 0;

    void say(const std::string& text) {
        assign(log, text);
        DISPLAYcontrol(LOG);
    }

    [[nodiscard]] int visible() const { return number(GETPROPERTYcontrol(LIST, PROP_VISIBLE_ROWS)); }
    /// The last row the list shows whole.
    [[nodiscard]] int lastVisible() const {
        // With 10 rows showing and 30 in the queue this is 10. The floor of 1 covers an empty
        // queue and keeps the upper bound in highlight() from falling below its lower one, which
        // std::clamp does not allow.
        return std::max(1, std::min(visible(), static_cast<int>(RECORDSqueue(rows))));
    }

    // Moving up from row 1 asks for 0 and stays at 1; moving down from row 10 asks for 11 and
    // stays at 10.
    void highlight(int row) { SETPROPERTYcontrolvar(LIST, PROP_SELECTED_ROW, std::clamp(row, 1, lastVisible())); }

    void fill() {
        // The same buffer is rewritten for each row, so both fields must be set before ADDqueue.
        Row& row = rows.bufferAs<Row>();
        for (int i = 1; i <= kRows; ++i) {
            char id[4];
            std::snprintf(id, sizeof id, "%03d", i);
            assign(row.id, id);
            assign(row.grantee, "GRANTEE NUMBER " + std::to_string(i));
            ADDqueue(rows);
        }
    }

    void scrolled(int event) {
        const int current = CHOICEcontrol(LIST);
        switch (event) {
        case EVENT_SCROLL_UP:
            highlight(current - 1);
            break;
        case EVENT_SCROLL_DOWN:
            highlight(current + 1);
            break;
        case EVENT_PAGE_UP:
            highlight(1);
            break;
        case EVENT_PAGE_DOWN:
            highlight(lastVisible());
            break;
        case EVENT_SCROLL_TOP:
            highlight(1);
            SETPROPERTYcontrolvar(LIST, PROP_THUMB, std::int64_t{0});
            break;
        case EVENT_SCROLL_BOTTOM:
            highlight(lastVisible());
            SETPROPERTYcontrolvar(LIST, PROP_THUMB, 100);
            break;
        default:
            break;
        }
        say("scroll " + std::to_string(event) + " key " + hex(KEYCODE()));
    }

    // Left and right clicks arrive as the same event, and the key code tells them apart. After a
    // right click the log line is written only once POPUPmenu has returned.
    void selected() {
        if (KEYCODE() != MOUSE_RIGHT) {
            say("selected " + std::to_string(CHOICEcontrol(LIST)) + " key " + hex(KEYCODE()));
            return;
        }
        const int choice = POPUPmenu("&First|~&Disabled|&Last");
        // Choices count from 1 and include the disabled item, so Last is 3; 0 means nothing was
        // chosen and leaves the highlight alone.
        if (choice == 1)
            highlight(1);
        else if (choice == 3)
            highlight(lastVisible());
        say("popup " + std::to_string(choice));
    }

    void alert() {
        if (KEYCODE() != (KEY_CTRL | KEY_ENTER)) {
            say("alert " + hex(KEYCODE()));
            return;
        }
        // Flips the bar: 0 becomes 1, any other value 0. The property is read again for the log,
        // so the line reports the list's state and not the requested one.
        const int shown = number(GETPROPERTYcontrol(LIST, PROP_VSCROLL));
        SETPROPERTYcontrolvar(LIST, PROP_VSCROLL, std::int64_t{shown == 0 ? 1 : 0});
        say("alert " + hex(KEYCODE()) + " bar " + GETPROPERTYcontrol(LIST, PROP_VSCROLL));
    }

    // Counters are raised before they are logged, so the first press reads 1. Closing is posted as
    // an event, so the window leaves through the loop and ListRowsWindow still disposes of it.
    void accepted() {
        if (ACCEPTED() == INSERT)
            say("insert " + std::to_string(++inserts));
        else if (ACCEPTED() == DELETE)
            say("delete " + std::to_string(++deletes));
        else if (ACCEPTED() == CLOSE)
            POSTevent(EVENT_CLOSE_WINDOW);
    }

    void handle() {
        switch (EVENT()) {
        case EVENT_OPEN_WINDOW:
            SELECTcontrol(LIST);
            say("visible " + std::to_string(visible()));
            break;
        case EVENT_NEW_SELECTION:
            selected();
            break;
        case EVENT_SCROLL_UP:
        case EVENT_SCROLL_DOWN:
        case EVENT_PAGE_UP:
        case EVENT_PAGE_DOWN:
        case EVENT_SCROLL_TOP:
        case EVENT_SCROLL_BOTTOM:
            scrolled(EVENT());
            break;
        case EVENT_THUMB_RELEASED:
            say("thumb " + GETPROPERTYcontrol(LIST, PROP_THUMB));
            break;
        case EVENT_ALERT_KEY:
            alert();
            break;
        case EVENT_ACCEPTED:
            accepted();
            break;
        default:
            break;
        }
    }
};

} // namespace

void InitListDemoModule(bool ending) {
    if (!ending)
        USEcontrols({"list", "entry", "button"});
}

void ListRowsWindow() {
    // Must outlive the window, which is bound to its queue and log; the window is disposed of
    // before this goes out of scope.
    RowsWindow state;
    assign(state.log, "");
    state.fill();
    const WindowHandle window = DECLAREmdiwindow(kModule, "ROWS", {bind(state.rows), bind(state.log)});
    OPENwindow(window);
    SETPROPERTYcontrol(LIST, PROP_ALERT_KEY, std::to_string(MOUSE_LEFT_DOUBLE), 252);
    SETPROPERTYcontrol(LIST, PROP_ALERT_KEY, std::to_string(KEY_CTRL | KEY_ENTER), 253);
    SETPROPERTYcontrol(LIST, PROP_ALERT_KEY, std::to_string(KEY_DELETE), 254);
    SETPROPERTYcontrolvar(LIST, PROP_SELECTED_ROW, 4);
    SETPROPERTYcontrolvar(LIST, PROP_THUMB, 40);
    ACCEPTbegin(window);
    while (ACCEPTnext())
        state.handle();
    ACCEPTend();
    DISPOSEwindow(window);
}

void ListDemoMain() {
    const WindowHandle frame = DECLAREapplication(kModule, "FRAME");
    OPENwindow(frame);
    // Opens the first rows window without a menu choice, once the frame is open.
    static_cast<void>(STARTprocedure(ListRowsWindow, kStack));
    ACCEPTbegin(frame);
    while (ACCEPTnext()) {
        if (EVENT() == EVENT_ACCEPTED && ACCEPTED() == ITEM_ROWS)
            static_cast<void>(STARTprocedure(ListRowsWindow, kStack));
    }
    ACCEPTend();
    DISPOSEwindow(frame);
}

Program listDemoProgram() {
    return Program{{InitListDemoModule}, ListDemoMain};
}

} // namespace kelvo::listdemo
