// The vertical scroll bar of a list control in immediate mode: range 0 to 100, its thumb where the procedure
// puts it. Every action of the user (arrows, the track, the ends, the wheel) is reported as a scroll request
// and then undone, so the thumb does not move; dragging the thumb moves it, and its release is reported with
// the released position already in place.
// GUI thread.
#pragma once

#include <QRect>
#include <QScrollBar>
#include <QStyle>

#include "list/ListWheel.h"

#include <functional>

namespace kelvo::rt {

/// A QScrollBar that reports actions instead of performing them.
class ListScrollBar : public QScrollBar {
    Q_OBJECT

public:
    /// The highest thumb position (the bottom).
    static constexpr int MaxPosition = 100;

    /// Reports to the list control.
    struct Reports {
        /// A scroll request: a scroll event number, 3 to 8.
        std::function<void(int event)> scroll;
        /// The thumb was dragged and released; `value()` holds where.
        std::function<void()> thumbReleased;
    };

    explicit ListScrollBar(QWidget* parent);
    void setReports(Reports reports) { reports_ = std::move(reports); }

    /// Where one of the bar's parts (arrows, track, thumb) stands, in the bar's own coordinates, as the style
    /// draws it; for input that touches the part a user would touch.
    [[nodiscard]] QRect partRect(QStyle::SubControl part) const;

    /// The scroll event of a slider action; 0 for an action that is none (a drag, no action).
    [[nodiscard]] static int scrollEventForAction(int action);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void actionTriggered(int action);

    Reports reports_;
    ListWheel wheel_;
};

} // namespace kelvo::rt
