// The list control's scroll bar (see ListScrollBar.h). QAbstractSlider emits actionTriggered after moving the
// slider position but before taking it as the value, so setting the position back there cancels the action.
#include "list/ListScrollBar.h"

#include "kelvo/runtime/Events.h"
#include "list/ListWheel.h"

#include <QStyleOptionSlider>
#include <QWheelEvent>

namespace kelvo::rt {

ListScrollBar::ListScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    setRange(0, MaxPosition);
    setSingleStep(1);
    setPageStep(10);
    setTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // Its context menu would move the thumb without any action to report.
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(this, &QAbstractSlider::actionTriggered, this, &ListScrollBar::actionTriggered);
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        if (reports_.thumbReleased)
            reports_.thumbReleased();
    });
}

QRect ListScrollBar::partRect(QStyle::SubControl part) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
}

int ListScrollBar::scrollEventForAction(int action) {
    switch (action) {
    case SliderSingleStepSub:
        return EVENT_SCROLL_UP;
    case SliderSingleStepAdd:
        return EVENT_SCROLL_DOWN;
    case SliderPageStepSub:
        return EVENT_PAGE_UP;
    case SliderPageStepAdd:
        return EVENT_PAGE_DOWN;
    case SliderToMinimum:
        return EVENT_SCROLL_TOP;
    case SliderToMaximum:
        return EVENT_SCROLL_BOTTOM;
    default:
        return 0;
    }
}

void ListScrollBar::actionTriggered(int action) {
    if (action == SliderMove && isSliderDown())
        return;
    setSliderPosition(value());
    const int event = scrollEventForAction(action);
    if (event != 0 && reports_.scroll)
        reports_.scroll(event);
}

void ListScrollBar::wheelEvent(QWheelEvent* event) {
    event->accept();
    const int lines = wheel_.lines(event->angleDelta().y());
    for (int i = 0; i < (lines < 0 ? -lines : lines); ++i) {
        const bool up = lines > 0;
        if (reports_.scroll)
            reports_.scroll(up ? EVENT_SCROLL_UP : EVENT_SCROLL_DOWN);
    }
}

} // namespace kelvo::rt
