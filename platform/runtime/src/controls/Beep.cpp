// The counted beep (see Beep.h).
#include "controls/Beep.h"

#include <QApplication>

namespace kelvo::rt {
namespace {

int beeps = 0;

} // namespace

void soundBeep() {
    ++beeps;
    QApplication::beep();
}

int takeBeepCount() {
    const int count = beeps;
    beeps = 0;
    return count;
}

} // namespace kelvo::rt
