// The last guard against a scenario that hangs: a program that never returns to the event loop (a thread
// that never waits) stops every timer of the runner, so a separate thread ends the process when the
// scenario's time is long past, after printing why and removing the working folder.
//
// Created and destroyed on the main stack; its own thread only waits.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace kelvo::scenario {

/// Ends the process with exit code 1 unless destroyed within `limit`.
class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, std::string message, std::filesystem::path folder);
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog();

private:
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace kelvo::scenario
