// A window's client area (see ClientArea.h).
#include "windows/ClientArea.h"

namespace kelvo::rt {

ClientArea::ClientArea(QSize preferred, QWidget* parent) : QWidget(parent), preferred_(preferred) {
    resize(preferred_);
}

} // namespace kelvo::rt
