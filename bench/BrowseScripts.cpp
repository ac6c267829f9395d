// The users' steps of the browse benchmarks (see BrowseScripts.h).
#include "BrowseScripts.h"

#include "ProgramDriver.h"
#include "Session.h"
#include "Target.h"
#include "browse/SortOrder.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <filesystem>
#include <memory>

namespace kelvo::bench {
namespace {

using scenario::Action;
using scenario::Outcome;

/// How a browse is reached and what its locator is, by key.
struct BrowseWindow {
    const char* menuItem;
    std::string caption;
    const char* locator;
};
const BrowseWindow Windows[] = {
    {"Sort by &ID", std::string(app::SORT_BY_ID.title), "?GID:GRANTEE_ID"},
    {"Sort by &Grantee", std::string(app::SORT_BY_GRANTEE.title), "?GID:GRANTEE"},
};

std::string inQuotes(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

std::vector<Action> steps(const std::string& text) {
    return ProgramDriver::steps(text);
}

/// The target window made one pixel wider or narrower by turns: a resize, and so a full refresh.
Action resizeWindow() {
    auto wider = std::make_shared<bool>(true);
    return [wider](scenario::Session& session) {
        const scenario::Found window = scenario::targetWindow(session);
        if (!window) {
            return window.failure;
        }
        window.widget->resize(window.widget->width() + (*wider ? 1 : -1), window.widget->height());
        *wider = !*wider;
        return Outcome::done();
    };
}

/// `first` and `second` by turns, so that the highlight moves between rows 1 and 2 of the page.
Action alternately(Action first, Action second) {
    auto firstNext = std::make_shared<bool>(true);
    return [first, second, firstNext](scenario::Session& session) {
        return std::exchange(*firstNext, !*firstNext) ? first(session) : second(session);
    };
}

/// The active window becomes the target: the update form, whose caption names the record.
Action targetActiveWindow() {
    return [](scenario::Session& session) {
        session.setTargetCaption(std::nullopt);
        return Outcome::done();
    };
}

/// The browse by `key` opened and its page brought to the middle of the key by the locator.
std::vector<Action> openAtMiddle(const BrowsePlace& place, std::size_t key) {
    const BrowseWindow& w = Windows[key];
    return std::vector<Action>{chooseBrowse(key)} +
           steps("window " + inQuotes(w.caption) + "\nexpect scrollbar ?LIST shown\nfocus " + w.locator + "\ntype " +
                 inQuotes(place.middleTyped[key]) + "\nkey Tab\nfocus ?LIST");
}

/// A record added through the form next to the middle of both keys, untimed but for the Insert key and the
/// OK button, which `timed` chooses to time.
std::vector<Phase> insertRecord(const BrowsePlace& place, std::size_t key, bool timed) {
    // A dash sorts before every letter and digit of the demo codes, so no demo record has this code.
    const std::string code = place.middleTyped[ByCode].substr(0, 1) + "-Z";
    const std::string name = place.middleTyped[ByName].substr(0, 24) + " Bench";
    return {{timed, steps("key Insert")},
            {false, steps("window \"Record will be Added  (New)\"\nfocus ?GID:GRANTEE_ID\ntype " + inQuotes(code) +
                          "\nfocus ?GID:GRANTEE\ntype " + inQuotes(name))},
            {timed, steps("click ?OK")},
            {false, targetBrowse(key) + steps("expect focus ?LIST")}};
}

/// The highlighted record deleted, untimed but for the Delete key and the box's OK, which `timed` chooses.
std::vector<Phase> deleteRecord(std::size_t key, bool timed) {
    return {{timed, steps("key Delete")}, {timed, steps("answer OK")}, {false, targetBrowse(key)}};
}

std::vector<Phase> operator+(std::vector<Phase> a, const std::vector<Phase>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// Each iteration of an operation that is one timed action: `action`, with `before` untimed ahead of it.
Script oneAction(std::vector<Action> setUp, std::vector<Action> action, std::vector<Action> before = {}) {
    Script script{std::move(setUp), {}, {}};
    if (!before.empty()) {
        script.iteration.push_back({false, std::move(before)});
    }
    script.iteration.push_back({true, std::move(action)});
    return script;
}

} // namespace

Action workIn(std::string folder) {
    return [folder](scenario::Session&) {
        std::error_code error;
        std::filesystem::current_path(folder, error);
        return error ? Outcome::failed("cannot work in " + folder) : Outcome::done();
    };
}

Action chooseBrowse(std::size_t key) {
    return [key](scenario::Session&) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* frame = qobject_cast<QMainWindow*>(top);
            if (frame == nullptr) {
                continue;
            }
            for (QAction* menu : frame->menuBar()->actions()) {
                if (menu->menu() == nullptr || menu->text() != "&Browse") {
                    continue;
                }
                for (QAction* item : menu->menu()->actions()) {
                    if (item->text() == Windows[key].menuItem) {
                        item->trigger();
                        return Outcome::done();
                    }
                }
            }
        }
        return Outcome::failed("no Browse menu item " + std::string(Windows[key].menuItem));
    };
}

std::vector<Action> targetBrowse(std::size_t key) {
    return steps("window " + inQuotes(Windows[key].caption));
}

std::vector<Action> closeBrowse(std::size_t key) {
    return steps("window " + inQuotes(Windows[key].caption) + "\nclose\nexpect windows 0 " +
                 inQuotes(Windows[key].caption));
}

Action readPageRows(int& rows) {
    return [&rows](scenario::Session& session) {
        const scenario::Found list = scenario::targetControl(session, "?LIST");
        if (!list) {
            return list.failure;
        }
        rows = list.widget->property("visibleRows").toInt();
        return rows > 0 ? Outcome::done() : Outcome::failed("the list shows no rows");
    };
}

Script scriptFor(const BrowsePlace& place, std::size_t key, Op op) {
    const BrowseWindow& w = Windows[key];
    const std::vector<Action> here{workIn(place.folder)};
    const std::vector<Action> atMiddle = here + openAtMiddle(place, key);
    const std::vector<Action> opened =
        here + std::vector<Action>{chooseBrowse(key)} + steps("window " + inQuotes(w.caption) + "\nfocus ?LIST");
    Script script;
    switch (op) {
    case Op::Open:
        script = oneAction(here, {chooseBrowse(key)});
        script.iteration.push_back({false, closeBrowse(key)});
        return script;
    case Op::PageDown:
        script = oneAction(atMiddle, steps("key PgDn"));
        break;
    case Op::PageUp:
        script = oneAction(atMiddle, steps("key PgUp"));
        break;
    case Op::LineDown: {
        // The highlight taken down to the page's last row (End would go to the end of the key): from there
        // every line is read at the page's edge, and the highlight must stay there.
        std::vector<Action> toLastRow = atMiddle;
        for (int row = 1; row < place.pageRows; ++row) {
            toLastRow = toLastRow + steps("key Down");
        }
        script = oneAction(toLastRow, steps("key Down"));
        script.tearDown = steps("expect selected ?LIST " + std::to_string(place.pageRows));
        break;
    }
    case Op::LineInPage:
        script = oneAction(atMiddle, {alternately(steps("key Down").front(), steps("key Up").front())});
        break;
    case Op::Locate:
        script = oneAction(here + std::vector<Action>{chooseBrowse(key)},
                           steps("type " + inQuotes(place.middleTyped[key]) + "\nkey Tab"),
                           steps("window " + inQuotes(w.caption) + "\nfocus " + w.locator));
        break;
    case Op::ThumbJump:
        script = oneAction(opened, steps("thumb ?LIST 50"));
        break;
    case Op::ScrollToBottom:
        script = oneAction(opened, steps("key Ctrl+End"));
        break;
    case Op::ScrollToTop:
        script = oneAction(opened, steps("key Ctrl+Home"));
        break;
    case Op::Resize:
        script = oneAction(atMiddle, {resizeWindow()});
        break;
    case Op::GainFocus:
        // The user comes back to the program from another one: the browse they work in gains the focus.
        script = oneAction(atMiddle, steps("switch back"), steps("switch away"));
        break;
    case Op::Insert:
        script = {atMiddle, insertRecord(place, key, true) + deleteRecord(key, false), {}};
        break;
    case Op::Delete:
        script = {atMiddle, insertRecord(place, key, false) + deleteRecord(key, true), {}};
        break;
    case Op::Change: {
        // The first address line, which no key holds, by turns one of two texts: the record keeps its place.
        const Action retype =
            alternately(steps("type \"1 Bench Road\"").front(), steps("type \"2 Bench Road\"").front());
        script = {atMiddle,
                  {{true, steps("key Ctrl+Enter")},
                   {false, std::vector<Action>{targetActiveWindow()} +
                               steps("focus ?GID:ADDR1\nkey Home\nkey Shift+End") + std::vector<Action>{retype}},
                   {true, steps("click ?OK")},
                   {false, targetBrowse(key)}},
                  {}};
        break;
    }
    }
    script.tearDown = script.tearDown + closeBrowse(key);
    return script;
}

} // namespace kelvo::bench
