// A calculation the program starts on its own, such as the tuning table kept up to date beside
// the circuit: its progress is nobody's to watch, and it stops on its own flag rather than on
// the progress dialog's Cancel.
#pragma once

#include <atomic>

// While it lives, the library's progress reports on this thread belong to a background
// calculation that stops once stop is set.
class BackgroundProgress
{
public:
    explicit BackgroundProgress(const std::atomic<bool>& stop);
    ~BackgroundProgress();
    BackgroundProgress(const BackgroundProgress&) = delete;
    BackgroundProgress& operator=(const BackgroundProgress&) = delete;
};

// The stop flag of the background calculation running on this thread, or nil.
const std::atomic<bool>* BackgroundStopFlag();
