// Making a cooperative thread wait for something that happens on the main stack: a message box's answer, a
// popup menu's choice. The thread creates a Wakeup, arranges for wake() to be called (for instance from a
// Qt signal connected with a lambda holding the shared_ptr), opens its box or menu without a nested loop,
// then calls wait(); other threads run meanwhile. wake() may be called from the main stack or from another
// cooperative thread, once; later calls are ignored.
//
//   auto wakeup = Wakeup::create();
//   QObject::connect(menu, &QMenu::triggered, [wakeup](QAction* a) { wakeup->wake(a->data().toInt()); });
//   QObject::connect(menu, &QMenu::aboutToHide, [wakeup] { wakeup->wakeLater(0); });
//   menu->popup(pos);
//   const int choice = wakeup->wait(0);
//
// When the program ends while a thread waits, wait() returns `whenEnding` at once.
#pragma once

#include <memory>

namespace kelvo::rt {

/// A one-shot signal that one cooperative thread waits for.
class Wakeup : public std::enable_shared_from_this<Wakeup> {
public:
    [[nodiscard]] static std::shared_ptr<Wakeup> create();

    /// Delivers `value` and makes the waiting thread runnable; only the first delivery counts.
    void wake(int value);
    /// Delivers `value` from the next turn of the event loop (after signals emitted in the same turn, such as
    /// a menu's triggered after its aboutToHide), unless a value was delivered first.
    void wakeLater(int value);
    [[nodiscard]] bool woken() const { return woken_; }

    /// Suspends the running cooperative thread until wake(); returns the delivered value, or `whenEnding`
    /// when the program is ending.
    [[nodiscard]] int wait(int whenEnding);

private:
    Wakeup() = default;
    int thread_ = 0;
    bool woken_ = false;
    int value_ = 0;
};

} // namespace kelvo::rt
