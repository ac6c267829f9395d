// Moving the activation as a window manager would (see WindowManager.h).
#include "WindowManager.h"

#include "Screen.h"

#include <QApplication>
#include <QMessageBox>

#include <algorithm>

namespace kelvo::scenario {
namespace {

/// How long a new window is given to become active; a platform that will not activate it is left alone.
constexpr std::chrono::seconds kActivationLimit{2};

bool gone(const QPointer<QWidget>& w) {
    return w.isNull() || !w->isVisible();
}

/// The top-level windows the user can work in, message boxes included.
std::vector<QWidget*> topLevelsShowing() {
    std::vector<QWidget*> tops;
    for (QWidget* w : screen::windows())
        if (w->isWindow())
            tops.push_back(w);
    for (QMessageBox* box : screen::messageBoxes())
        tops.push_back(box);
    return tops;
}

} // namespace

void WindowManager::noteNewWindows() {
    std::erase_if(shown_, gone);
    for (QWidget* w : topLevelsShowing()) {
        if (std::find(shown_.begin(), shown_.end(), w) != shown_.end())
            continue;
        shown_.emplace_back(w);
        pending_ = w;
        pendingSince_ = std::chrono::steady_clock::now();
    }
}

bool WindowManager::keepActivation() {
    std::erase_if(history_, gone);
    noteNewWindows();
    QWidget* active = QApplication::activeWindow();
    if (!gone(pending_) && pending_ != active && std::chrono::steady_clock::now() - pendingSince_ < kActivationLimit) {
        pending_->activateWindow();
        return true;
    }
    pending_.clear();
    if (active != nullptr && active->isVisible()) {
        if (history_.empty() || history_.back() != active) {
            std::erase(history_, QPointer<QWidget>(active));
            history_.emplace_back(active);
        }
        return false;
    }
    QWidget* next = history_.empty() ? nullptr : history_.back().data();
    if (next == nullptr) {
        const std::vector<QWidget*> tops = topLevelsShowing();
        next = tops.empty() ? nullptr : tops.back();
    }
    if (next == nullptr)
        return false;
    next->activateWindow();
    return true;
}

} // namespace kelvo::scenario
