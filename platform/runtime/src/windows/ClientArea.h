// The client area of an MDI child or plain window: the widget the controls sit in, at the positions their
// definitions give, with the definition's size as its preferred size. GUI thread.
#pragma once

#include <QWidget>

namespace kelvo::rt {

/// A window's client area of a given preferred size.
class ClientArea : public QWidget {
    Q_OBJECT

public:
    ClientArea(QSize preferred, QWidget* parent);
    [[nodiscard]] QSize sizeHint() const override { return preferred_; }

private:
    QSize preferred_;
};

} // namespace kelvo::rt
