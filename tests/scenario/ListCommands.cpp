// The list and popup commands (see ListCommands.h). Each finds the list by label in the target window and
// acts with real Qt input on the widget the user would touch: a row of the view, a part of the scroll bar, an
// item of the menu.
#include "ListCommands.h"

#include "Input.h"
#include "Screen.h"
#include "Session.h"
#include "Target.h"

#include "list/ListScrollBar.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QWheelEvent>

#include <string>
#include <vector>

namespace kelvo::scenario {
namespace {

/// A list of the target window, with its parts.
struct ListParts {
    // Null means the lookup failed and `failure` says why; callers test this field before they
    // touch `view` or `bar`.
    QWidget* list = nullptr;
    QTreeView* view = nullptr;
    rt::ListScrollBar* bar = nullptr;
    Outcome failure;
};

// Runs inside the actions, not while a line is parsed, so each command sees the window and its
// widgets as they are at that moment.
ListParts findList(const Session& session, const QString& label) {
    const Found control = targetControl(session, label);
    if (!control)
        return {.failure = control.failure};
    ListParts parts{control.widget,
                    control.widget->findChild<QTreeView*>(QString(), Qt::FindDirectChildrenOnly),
                    control.widget->findChild<rt::ListScrollBar*>(QString(), Qt::FindDirectChildrenOnly),
                    {}};
    // A control counts as a list only if a tree view and a list scroll bar are both its direct
    // children; a view nested deeper does not qualify.
    if (parts.view == nullptr || parts.bar == nullptr)
        return {.failure = Outcome::failed(label.toStdString() + " is no list")};
    if (auto blocked = blockedByMessageBox(control.widget))
        return {.failure = *blocked};
    return parts;
}

std::string name(const QString& label) {
    return label.toStdString();
}

/// The rows the list shows whole, each as its columns joined by '|'.
std::vector<QString> shownRows(const ListParts& parts) {
    const QAbstractItemModel* model = parts.view->model();
    const int viewportHeight = parts.view->viewport()->height();
    std::vector<QString> rows;
    // Stops at the first row that is cut off or lies below the viewport. QRect::bottom() is the
    // last pixel inside the row, so with rows 20 pixels high in a viewport of 50 the bottoms are
    // 19, 39 and 59, and two rows count as whole.
    for (int r = 0; r < model->rowCount(); ++r) {
        if (parts.view->visualRect(model->index(r, 0)).bottom() >= viewportHeight)
            break;
        QStringList cells;
        // Blanks are dropped from each cell before the join, so an expected row has to be written
        // without blanks in front of a '|' too.
        for (int c = 0; c < model->columnCount(); ++c)
            cells.push_back(screen::withoutTrailingBlanks(model->index(r, c).data().toString()));
        rows.push_back(cells.join(u'|'));
    }
    return rows;
}

// Quotes each row in the form `expect rows` takes, with a space between rows, so a failure reads
// like the arguments of the command.
std::string describeRows(const std::vector<QString>& rows) {
    if (rows.empty())
        return "no rows";
    std::string text;
    for (const QString& row : rows)
        text += (text.empty() ? "\"" : " \"") + row.toStdString() + "\"";
    return text;
}

/// Where a click on row `row` (from 1), or on the empty area below the rows (row 0), lands in the viewport;
/// nothing when there is no such place.
std::optional<QPoint> placeOf(const ListParts& parts, int row) {
    QWidget* viewport = parts.view->viewport();
    const int rows = parts.view->model()->rowCount();
    if (row > 0) {
        // Scenario rows count from 1 and model rows from 0. A row that exists but is not shown
        // whole gives no place, just as a missing row does.
        if (row > rows)
            return std::nullopt;
        const QRect rect = parts.view->visualRect(parts.view->model()->index(row - 1, 0));
        if (rect.bottom() >= viewport->height())
            return std::nullopt;
        return rect.center();
    }
    // The first pixel under the last row, or the top of the viewport when there are no rows. Three
    // rows of 20 pixels end at 59, so `below` is 60 and the click lands at y = 62, which needs a
    // viewport at least 63 pixels high.
    const int below = rows == 0 ? 0 : parts.view->visualRect(parts.view->model()->index(rows - 1, 0)).bottom() + 1;
    if (below + 2 >= viewport->height())
        return std::nullopt;
    return QPoint(5, below + 2);
}

Action clickAction(const QString& label, int row, Qt::MouseButton button, bool doubleClick) {
    // Captures by value, because the action runs after the parser and its arguments are gone.
    return [=](Session& session) {
        const ListParts parts = findList(session, label);
        if (parts.list == nullptr)
            return parts.failure;
        const std::optional<QPoint> at = placeOf(parts, row);
        if (!at) {
            const int rows = parts.view->model()->rowCount();
            if (row == 0)
                return Outcome::failed(name(label) + " has no empty area below its " + std::to_string(rows) + " rows");
            return Outcome::failed(name(label) + " shows no row " + std::to_string(row) + " (it shows " +
                                   std::to_string(rows) + " rows, " +
                                   std::to_string(parts.list->property("visibleRows").toInt()) + " visible)");
        }
        // The point is in viewport coordinates, so the click has to go to the viewport and not to
        // the view or the list around it.
        clickAt(parts.view->viewport(), *at, button, doubleClick);
        return Outcome::done();
    };
}

/// `row N` or nothing (the empty area).
int optionalRow(ArgReader& in) {
    // Returns 0 when no row is written, which clickAction takes as the empty area. A written `row
    // 0` is refused below, so the two cannot be confused.
    if (!in.nextIs("row"))
        return 0;
    static_cast<void>(in.word("row"));
    const int row = in.integer("a row number");
    if (row < 1 && in.error().empty())
        in.fail("rows count from 1");
    return row;
}

Action parseButtonClick(ArgReader& in, Qt::MouseButton button, bool doubleClick) {
    const QString label = QString::fromStdString(in.label());
    const int row = optionalRow(in);
    in.end();
    return clickAction(label, row, button, doubleClick);
}

Action parseScroll(ArgReader& in) {
    const QString label = QString::fromStdString(in.label());
    const std::string how = in.oneOf({"up", "down", "pageup", "pagedown", "top", "bottom"});
    in.end();
    return [label, how](Session& session) {
        const ListParts parts = findList(session, label);
        if (parts.list == nullptr)
            return parts.failure;
        if (!parts.bar->isVisible())
            return Outcome::failed("the scroll bar of " + name(label) + " is hidden");
        // The bar has no part of its own for its ends; its top and bottom actions stand for them.
        if (how == "top" || how == "bottom") {
            parts.bar->triggerAction(how == "top" ? QAbstractSlider::SliderToMinimum
                                                  : QAbstractSlider::SliderToMaximum);
            return Outcome::done();
        }
        const QStyle::SubControl part = how == "up"       ? QStyle::SC_ScrollBarSubLine
                                        : how == "down"   ? QStyle::SC_ScrollBarAddLine
                                        : how == "pageup" ? QStyle::SC_ScrollBarSubPage
                                                          : QStyle::SC_ScrollBarAddPage;
        // A part can have no area, for example the page area above the thumb when the thumb stands
        // at the top. The command then fails with the thumb's value instead of clicking somewhere
        // else.
        const QRect rect = parts.bar->partRect(part);
        if (rect.isEmpty())
            return Outcome::failed("the scroll bar of " + name(label) + " has no room to " + how +
                                   " with its thumb at " + std::to_string(parts.bar->value()));
        QTest::mouseClick(parts.bar, Qt::LeftButton, Qt::NoModifier, rect.center());
        return Outcome::done();
    };
}

/// The point of the groove where the thumb's middle stands at `position`.
QPoint thumbPoint(const rt::ListScrollBar* bar, int position) {
    const QRect groove = bar->partRect(QStyle::SC_ScrollBarGroove);
    const QRect slider = bar->partRect(QStyle::SC_ScrollBarSlider);
    // The thumb's top travels only the groove's height less its own. With a groove of 100 pixels,
    // a thumb of 20 and a range of 0 to 100, position 50 gives a span of 80 and an offset of 40;
    // half the thumb added puts the middle 50 pixels below the groove's top.
    const int span = groove.height() - slider.height();
    const int offset = QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(), position, span);
    return {slider.center().x(), groove.top() + offset + slider.height() / 2};
}

Action parseThumb(ArgReader& in) {
    const QString label = QString::fromStdString(in.label());
    const int position = in.integer("a thumb position");
    // The range is checked while the line is parsed, and only if no earlier error stands, so the
    // message about a value that could not be read is kept.
    if ((position < 0 || position > 100) && in.error().empty())
        in.fail("a thumb position runs from 0 to 100");
    in.end();
    return [label, position](Session& session) {
        const ListParts parts = findList(session, label);
        if (parts.list == nullptr)
            return parts.failure;
        if (!parts.bar->isVisible())
            return Outcome::failed("the scroll bar of " + name(label) + " is hidden");
        rt::ListScrollBar* bar = parts.bar;
        // Both points are taken before the press, while the bar is still at rest. The grab point
        // must lie on the thumb, since a press elsewhere on the groove would not start a drag.
        const QPoint grab = bar->partRect(QStyle::SC_ScrollBarSlider).center();
        const QPoint to = thumbPoint(bar, position);
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grab);
        // A move names no button as its cause but lists the left one as held, which is what makes
        // it part of a drag. sendEvent delivers it at once, so the slider's state can be checked
        // right after.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), bar->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        // A pixel stands for more than one position on a short bar; the hand settles on the one asked for.
        if (bar->isSliderDown())
            bar->setSliderPosition(position);
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, to);
        return Outcome::done();
    };
}

Action parseWheel(ArgReader& in) {
    const QString label = QString::fromStdString(in.label());
    const bool up = in.oneOf({"up", "down"}) == "up";
    in.end();
    return [label, up](Session& session) {
        const ListParts parts = findList(session, label);
        if (parts.list == nullptr)
            return parts.failure;
        QWidget* viewport = parts.view->viewport();
        const QPointF at(viewport->rect().center());
        // Qt counts wheel turns in eighths of a degree, so 120 is one notch of 15 degrees; a
        // positive value scrolls up.
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        return Outcome::done();
    };
}

QMenu* openPopup() {
    // Gives null both when no popup is open and when the open one is something other than a menu.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

/// The open menu written as a popup menu text.
QString popupText(QMenu* menu) {
    QStringList items;
    // Walks every action of the menu, so a separator yields an entry of its own between the bars.
    // parsePopup counts over the same list, and item numbers therefore include separators.
    for (const QAction* action : menu->actions())
        items.push_back((action->isEnabled() ? QString() : QStringLiteral("~")) + action->text());
    return items.join(u'|');
}

Action parsePopup(ArgReader& in) {
    const bool none = in.nextIs("none");
    // 0 stands for `none`, and a written 0 is refused below. The comma expression consumes the
    // word `none`, which would otherwise be left over for in.end() to find.
    const int item = none ? (static_cast<void>(in.word("none")), 0) : in.integer("an item number or none");
    if (!none && item < 1 && in.error().empty())
        in.fail("items count from 1");
    in.end();
    return [item](Session&) {
        QMenu* menu = openPopup();
        if (menu == nullptr)
            return Outcome::failed("no popup menu is open");
        if (item == 0) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return Outcome::done();
        }
        // The upper bound can be checked only here, as the menu is not known while the line is
        // parsed.
        const QList<QAction*> actions = menu->actions();
        if (item > actions.size())
            return Outcome::failed("the popup menu \"" + popupText(menu).toStdString() + "\" has no item " +
                                   std::to_string(item));
        // A disabled item takes the click and the menu stays open, as for the user.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(actions[item - 1]).center());
        return Outcome::done();
    };
}

Action parseExpectPopup(ArgReader& in) {
    const QString text = QString::fromStdString(in.text());
    in.end();
    return [text](Session&) {
        QMenu* menu = openPopup();
        if (menu == nullptr)
            return Outcome::failed("no popup menu is open");
        const QString shown = popupText(menu);
        // The text is compared exactly, including the '~' marks and any blanks; nothing is trimmed
        // as it is for rows.
        if (shown == text)
            return Outcome::done();
        return Outcome::failed("the popup menu is \"" + shown.toStdString() + "\"");
    };
}

Action parseExpectRows(ArgReader& in) {
    const QString label = QString::fromStdString(in.label());
    std::vector<QString> expected;
    // Reads texts up to the end of the line, so no in.end() follows. The error test ends the loop
    // once a read has failed. With no texts at all, the command expects a list that shows no whole
    // row.
    while (!in.atEnd() && in.error().empty())
        expected.push_back(screen::withoutTrailingBlanks(QString::fromStdString(in.text())));
    return [label, expected](Session& session) {
        const ListParts parts = findList(session, label);
        if (parts.list == nullptr)
            return parts.failure;
        const std::vector<QString> rows = shownRows(parts);
        // Number, order and content must all match; an extra whole row in the list is a failure as
        // well.
        if (rows == expected)
            return Outcome::done();
        return Outcome::failed(name(label) + " shows " + describeRows(rows));
    };
}

/// `expect selected|thumb|visible LABEL N`: a number property of the list.
Action parseExpectNumber(ArgReader& in, const char* property, const char* what) {
    const QString label = QString::fromStdString(in.label());
    const int expected = in.integer(what);
    in.end();
    return [label, expected, property, what](Session& session) {
        const ListParts parts = findList(session, label);
        if (parts.list == nullptr)
            return parts.failure;
        // The name must match the list's property exactly: Qt answers an unknown name with an
        // invalid value, which toInt() turns into 0.
        const int shown = parts.list->property(property).toInt();
        if (shown == expected)
            return Outcome::done();
        return Outcome::failed(name(label) + " has " + what + " " + std::to_string(shown));
    };
}

Action parseExpectScrollBar(ArgReader& in) {
    const QString label = QString::fromStdString(in.label());
    const bool shown = in.oneOf({"shown", "hidden"}) == "shown";
    in.end();
    return [label, shown](Session& session) {
        const ListParts parts = findList(session, label);
        if (parts.list == nullptr)
            return parts.failure;
        if (parts.list->property("scrollBarShown").toBool() == shown)
            return Outcome::done();
        // Reached only on a mismatch, so the bar's actual state is the opposite of the expected
        // one.
        return Outcome::failed("the scroll bar of " + name(label) + " is " + (shown ? "hidden" : "shown"));
    };
}

} // namespace

Action parseListRowClick(const QString& label, ArgReader& in) {
    const int row = optionalRow(in);
    // optionalRow gives 0 when the word `row` is absent. That is allowed for rclick and dclick but
    // not here, as this form has no empty-area click.
    if (row == 0 && in.error().empty())
        in.fail("expected row N");
    in.end();
    return clickAction(label, row, Qt::LeftButton, false);
}

void addListCommands(CommandTable& table) {
    // `click LABEL row N` shares its name with the plain `click LABEL`; the word "row" chooses this form.
    table.add({"click", RUNNING,
               [](ArgReader& in) {
                   // The label is read first because parseListRowClick expects the reader to stand
                   // just behind it, at `row`.
                   const QString label = QString::fromStdString(in.label());
                   return parseListRowClick(label, in);
               },
               wordAt(1, "row")});
    table.add({"rclick", RUNNING, [](ArgReader& in) { return parseButtonClick(in, Qt::RightButton, false); }});
    table.add({"dclick", RUNNING, [](ArgReader& in) { return parseButtonClick(in, Qt::LeftButton, true); }});
    table.add({"scroll", RUNNING, parseScroll});
    table.add({"thumb", RUNNING, parseThumb});
    table.add({"wheel", RUNNING, parseWheel});
    table.add({"popup", RUNNING, parsePopup});
    table.add({"expect popup", RUNNING, parseExpectPopup});
    table.add({"expect rows", RUNNING, parseExpectRows});
    // The first text is the Qt property to read; the second serves both as the parser's
    // description of the number and as the wording of a failure.
    table.add({"expect selected", RUNNING,
               [](ArgReader& in) { return parseExpectNumber(in, "selectedRow", "selected row"); }});
    table.add({"expect thumb", RUNNING, [](ArgReader& in) { return parseExpectNumber(in, "thumb", "thumb"); }});
    table.add({"expect visible", RUNNING,
               [](ArgReader& in) { return parseExpectNumber(in, "visibleRows", "visible rows"); }});
    table.add({"expect scrollbar", RUNNING, parseExpectScrollBar});
}

} // namespace kelvo::scenario
