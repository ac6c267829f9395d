// Tests that each user action which rebuilds or moves the page of a browse brings exactly one new-selection
// event to its list: the routines of one action may each ask for the event (a reposition and the command's
// ending both do), and the browse posts it only once until it has been handled. Each runs the real program
// through BrowseHarness.h and watches the events the browse's procedure takes.
#include "BrowseHarness.h"

#include "browse/Browse.h"
#include "browse/SortOrder.h"

#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/Testing.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kelvo::app {
namespace {

using namespace kelvo::app::testing::browse;

/// Counts the new-selection events the list of the browse by code takes while it is installed.
class SelectionCount {
public:
    SelectionCount() {
        rt::testing::setEventWatcher([this](const std::string& caption, int code, int control) {
            if (caption == BY_ID && code == rt::EVENT_NEW_SELECTION && control == SORT_BY_ID.controls.list)
                ++count_;
        });
    }
    ~SelectionCount() { rt::testing::setEventWatcher({}); }
    SelectionCount(const SelectionCount&) = delete;
    SelectionCount& operator=(const SelectionCount&) = delete;

    /// A step that starts counting afresh.
    Step reset() {
        return once([this] { count_ = 0; });
    }
    /// A step that keeps the count so far as the one of `action`.
    Step note(std::string action) {
        return once([this, action] { counts[action] = count_; });
    }

    std::map<std::string, int> counts;

private:
    int count_ = 0;
};

/// Types `code` into the form's code entry and presses OK.
Step addRecord(std::string code) {
    return once([code] {
        retype(ADD_CAPTION, "?GID:GRANTEE_ID", code);
        clickButton(ADD_CAPTION, "?OK");
    });
}

TEST_F(BrowseTest, EachScrollLocateOrCommandBringsOneNewSelection) {
    makeRegister(grantees(40));
    SelectionCount events;
    const char* changeAad = "Record will be Changed  (AAD)";
    std::vector<Step> steps{waitFor(BY_ID)};
    std::size_t actions = 0;
    const auto action = [&](const std::string& name, std::vector<Step> doing) {
        ++actions;
        steps.push_back(events.reset());
        steps.insert(steps.end(), doing.begin(), doing.end());
        steps.push_back(waitFor(BY_ID));
        steps.push_back(events.note(name));
    };
    action("a line down", {once([] { keyOnList(BY_ID, Qt::Key_Down); })});
    action("a page down", {once([] { keyOnList(BY_ID, Qt::Key_PageDown); })});
    action("to the top", {once([] { keyOnList(BY_ID, Qt::Key_Home, Qt::ControlModifier); })});
    action("a locate", {once([] {
               QWidget* locator = control(BY_ID, "?GID:GRANTEE_ID");
               typeInto(locator, "AAD");
               press(locator, Qt::Key_Tab);
           })});
    action("the thumb released", {once([] { releaseThumb(BY_ID, 50); })});
    action("an insert", {once([] { clickButton(BY_ID, "?INSERT"); }), waitFor(ADD_CAPTION), addRecord("ZZA")});
    action("an insert cancelled", {once([] { clickButton(BY_ID, "?INSERT"); }), waitFor(ADD_CAPTION),
                                   once([] { clickButton(ADD_CAPTION, "?CANCEL"); })});
    action("a locate back", {once([] {
               QWidget* locator = control(BY_ID, "?GID:GRANTEE_ID");
               typeInto(locator, "AAD");
               press(locator, Qt::Key_Tab);
           })});
    action("a change", {once([] { clickButton(BY_ID, "?CHANGE"); }), waitFor(changeAad),
                        once([changeAad] { clickButton(changeAad, "?OK"); })});
    action("a delete", {once([] { clickButton(BY_ID, "?DELETE"); }), answerBox("Confirm Delete", QMessageBox::Ok)});
    action("coming back to the program",
           {once([] { rt::testing::setProgramActive(false); }), once([] { rt::testing::setProgramActive(true); })});
    run(&BrowseByID, steps);
    EXPECT_EQ(events.counts.size(), actions);
    for (const auto& [name, count] : events.counts) {
        SCOPED_TRACE(name);
        EXPECT_EQ(count, 1);
    }
}

} // namespace
} // namespace kelvo::app
