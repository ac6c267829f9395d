// Ending a hung scenario from outside the event loop (see Watchdog.h).
#include "Watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace kelvo::scenario {

Watchdog::Watchdog(std::chrono::seconds limit, std::string message, std::filesystem::path folder) {
    thread_ = std::thread([this, limit, message = std::move(message), folder = std::move(folder)] {
        std::unique_lock lock(mutex_);
        if (stopped_.wait_for(lock, limit, [this] { return stop_; }))
            return;
        std::fprintf(stderr, "%s\n", message.c_str());
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        // The main stack is stuck in the program: nothing there can be unwound any more.
        std::_Exit(1);
    });
}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    stopped_.notify_one();
    thread_.join();
}

} // namespace kelvo::scenario
