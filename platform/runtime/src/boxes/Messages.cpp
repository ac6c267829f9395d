// MESSAGE and HALT (public Messages.h): a QMessageBox opened without a nested loop; the calling thread waits
// for the button pressed.
#include "kelvo/runtime/Messages.h"
// Up: the runtime object, for the frame a box stands over and the thread that waits for its answer.
#include "Runtime.h"
#include "controls/TextCodec.h"
#include "threads/Wait.h"

#include <QMessageBox>
#include <QPushButton>

#include <array>

namespace kelvo::rt {
namespace {

struct ButtonPair {
    int value;
    QMessageBox::StandardButton button;
};

constexpr std::array<ButtonPair, 4> kButtons{{
    {BUTTON_OK, QMessageBox::Ok},
    {BUTTON_YES, QMessageBox::Yes},
    {BUTTON_NO, QMessageBox::No},
    {BUTTON_CANCEL, QMessageBox::Cancel},
}};

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

int valueOf(QMessageBox::StandardButton button) {
    for (const ButtonPair& pair : kButtons)
        if (pair.button == button)
            return pair.value;
    return 0;
}

} // namespace

int MESSAGE(std::string_view text, std::string_view caption, MessageIcon icon, int buttons, int defaultButton) {
    Runtime& runtime = Runtime::get();
    if ((buttons & (BUTTON_OK | BUTTON_YES | BUTTON_NO | BUTTON_CANCEL)) == 0)
        buttons = BUTTON_OK;
    int first = 0;
    QMessageBox::StandardButtons set;
    for (const ButtonPair& pair : kButtons) {
        if ((buttons & pair.value) == 0)
            continue;
        set |= pair.button;
        if (first == 0)
            first = pair.value;
    }
    if ((buttons & defaultButton) == 0)
        defaultButton = first;
    // Closing the box answers Cancel when it has one, else its default.
    const int closed = (buttons & BUTTON_CANCEL) != 0 ? BUTTON_CANCEL : defaultButton;

    QPointer<QMessageBox> box =
        new QMessageBox(qtIcon(icon), fromWindows1252(caption), fromWindows1252(text), set, runtime.dialogParent());
    box->setWindowModality(Qt::ApplicationModal);
    for (const ButtonPair& pair : kButtons)
        if (pair.value == defaultButton)
            box->setDefaultButton(pair.button);
    if ((buttons & BUTTON_CANCEL) != 0)
        box->setEscapeButton(QMessageBox::Cancel);
    auto wakeup = Wakeup::create();
    QMessageBox* raw = box.data();
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [wakeup, raw](QAbstractButton* b) { wakeup->wake(valueOf(raw->standardButton(b))); });
    QObject::connect(box, &QDialog::finished, box, [wakeup, closed] { wakeup->wakeLater(closed); });
    // A box destroyed with its parent (another thread's window disposed meanwhile) emits no finished; it
    // answers as a closed box. No context object: the box itself is going.
    QObject::connect(box, &QObject::destroyed, [wakeup, closed] { wakeup->wake(closed); });
    box->show();
    const int answer = wakeup->wait(closed);
    if (!box.isNull()) {
        box->hide();
        box->deleteLater();
    }
    return answer;
}

void HALT(int code, std::string_view text) {
    Runtime& runtime = Runtime::get();
    static_cast<void>(MESSAGE(text, "Halt", MessageIcon::Stop, BUTTON_OK, BUTTON_OK));
    runtime.halt(code);
}

} // namespace kelvo::rt
