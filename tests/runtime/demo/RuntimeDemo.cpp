// The runtime's demo program: the frame, the child windows on their own threads and the plain window (see
// RuntimeDemo.h). Each procedure is written the way the application's window procedures are: declare,
// open, run the event loop, close.
#include "RuntimeDemo.h"

#include "kelvo/runtime/Runtime.h"
#include "kelvo/text/Ascii.h"

#include <cstring>
#include <string>
#include <string_view>

namespace kelvo::rtdemo {

using namespace kelvo::rt;

namespace {

constexpr std::string_view kModule = "kelvo$RTDEMO";

enum FrameItem { ITEM_EXIT = -1, ITEM_WINDOWS = -2, ITEM_NEWCHILD = -3 };

enum ChildControl {
    PROMPTNAME = 1,
    NAME,
    PROMPTNOTES,
    NOTES,
    PROMPTANSWER,
    ANSWER,
    PROMPTLOG,
    LOG,
    ASK,
    PLAIN,
    POST,
    COUNT,
    CLOSE
};

enum PlainControl { PROMPTCODE = 1, CODE, OK, CANCEL };

constexpr int kAlertSlot = 1;
constexpr int kChildStack = 25000;

/// The variables of a child window: one set per thread, so that two children never share them.
struct ChildData {
    char name[20];
    char notes[200];
    char answer[20];
    char log[20];
};

PerThread<ChildData> childData;

/// The text of a fixed-width field without its trailing blanks.
template <std::size_t N> std::string_view clipped(const char (&field)[N]) {
    return text::trimTrailingBlanks({field, N});
}

/// Assigns `text` to a fixed-width field, blank-padded and cut at its size.
template <std::size_t N> void assign(char (&field)[N], std::string_view text) {
    const std::size_t n = std::min(N, text.size());
    std::memcpy(field, text.data(), n);
    std::memset(field + n, ' ', N - n);
}

const char* answerText(int button) {
    switch (button) {
    case BUTTON_YES:
        return "Yes";
    case BUTTON_NO:
        return "No";
    default:
        return "Cancel";
    }
}

/// The input-rejected handling every window shares: beep, show the control again, give it the focus.
void refuseInput() {
    BEEP();
    DISPLAYcontrol(FIELD());
    SELECTcontrol(FIELD());
}

/// The plain window over the frame; returns with `answer` set when it completed.
void PlainWindow(ChildData& data) {
    char code[10];
    assign(code, "");
    const WindowHandle window = DECLAREwindow(kModule, "PLAIN", {bind(code)});
    OPENwindow(window);
    ACCEPTbegin(window);
    bool skip = false;
    while (ACCEPTnext(skip)) {
        skip = false;
        switch (EVENT()) {
        case EVENT_OPEN_WINDOW:
            SELECTcontrol(CODE);
            break;
        case EVENT_INPUT_REJECTED:
            refuseInput();
            break;
        case EVENT_CLOSE_WINDOW:
        case EVENT_CLOSE_DOWN:
            UPDATEcontrol(CODE);
            skip = clipped(code) == "KEEP";
            break;
        case EVENT_COMPLETED:
            assign(data.answer, "Code: " + std::string(clipped(code)));
            POSTevent(EVENT_CLOSE_WINDOW);
            break;
        case EVENT_ACCEPTED:
            if (ACCEPTED() == OK)
                SELECTcontrol(0);
            else if (ACCEPTED() == CANCEL)
                POSTevent(EVENT_CLOSE_WINDOW);
            break;
        default:
            break;
        }
    }
    ACCEPTend();
    DISPOSEwindow(window);
}

/// What the child does when one of its controls is accepted.
void childAccepted(ChildData& data, int& counts) {
    switch (ACCEPTED()) {
    case NAME:
        assign(data.answer, "Hello, " + std::string(clipped(data.name)));
        DISPLAYcontrol(ANSWER);
        break;
    case ASK:
        assign(data.answer, answerText(MESSAGE("Do you like the demo?", "Demo Question", MessageIcon::Question,
                                               BUTTON_YES + BUTTON_NO + BUTTON_CANCEL, BUTTON_YES)));
        DISPLAYcontrol(ANSWER);
        break;
    case PLAIN:
        PlainWindow(data);
        DISPLAYcontrol(0);
        break;
    case POST:
        counts = 0;
        assign(data.log, "P");
        POSTevent(EVENT_ACCEPTED, COUNT);
        POSTevent(EVENT_ACCEPTED, COUNT);
        assign(data.log, std::string(clipped(data.log)) + ".");
        DISPLAYcontrol(LOG);
        break;
    case COUNT:
        assign(data.log, std::string(clipped(data.log)) + std::to_string(++counts));
        DISPLAYcontrol(LOG);
        break;
    case CLOSE:
        POSTevent(EVENT_CLOSE_WINDOW);
        break;
    default:
        break;
    }
}

} // namespace

void InitDemoModule(bool ending) {
    if (!ending)
        USEcontrols({"entry", "text", "prompt", "button"});
}

void DemoChild() {
    ChildData& data = *childData;
    assign(data.name, "");
    assign(data.notes, "");
    assign(data.answer, "");
    assign(data.log, "");
    int counts = 0;
    const WindowHandle window =
        DECLAREmdiwindow(kModule, "CHILD", {bind(data.name), bind(data.notes), bind(data.answer), bind(data.log)});
    OPENwindow(window);
    SETPROPERTYcontrol(NAME, PROP_ALERT_KEY, std::to_string(KEY_F1 + 4), kAlertSlot);
    ACCEPTbegin(window);
    while (ACCEPTnext()) {
        switch (EVENT()) {
        case EVENT_OPEN_WINDOW:
            DISPLAYcontrol(0);
            SELECTcontrol(NAME);
            break;
        case EVENT_INPUT_REJECTED:
            refuseInput();
            break;
        case EVENT_ALERT_KEY:
            assign(data.log, "Alert F5");
            DISPLAYcontrol(LOG);
            break;
        case EVENT_ACCEPTED:
            childAccepted(data, counts);
            break;
        default:
            break;
        }
    }
    ACCEPTend();
    DISPOSEwindow(window);
}

void DemoMain() {
    const WindowHandle frame = DECLAREapplication(kModule, "FRAME");
    OPENwindow(frame);
    ACCEPTbegin(frame);
    while (ACCEPTnext()) {
        if (EVENT() == EVENT_ACCEPTED && ACCEPTED() == ITEM_NEWCHILD)
            static_cast<void>(STARTprocedure(DemoChild, kChildStack));
    }
    ACCEPTend();
    DISPOSEwindow(frame);
}

Program demoProgram() {
    return Program{{InitDemoModule}, DemoMain};
}

} // namespace kelvo::rtdemo
