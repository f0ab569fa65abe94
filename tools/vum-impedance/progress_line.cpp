// The progress line vum-impedance shows on a terminal while a long calculation runs.
#include "progress_line.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Asked once at program start; sending standard error to a file thus turns both kinds of line off.
const bool IsTerminal = isatty(fileno(stderr)) != 0;
// The first second of silence counts from program start, not from the start of a calculation.
const Clock::time_point Start = Clock::now();
std::atomic<bool> Shown{false};
std::atomic<int> LastPercent{-1};

} // namespace

bool ShowProgressLine(double fraction, const char* message)
{
    if (!IsTerminal || Clock::now() - Start < std::chrono::seconds(1))
        return true;
    const int percent = static_cast<int>(fraction * 100);
    // Redraws only when the whole percent changes: 0.421 and 0.428 both give 42, so the second
    // call writes nothing.
    if (percent == LastPercent.exchange(percent))
        return true;
    std::fprintf(stderr, "\r%s %3d%%\x1b[K", message != nullptr ? message : "Calculating", percent);
    std::fflush(stderr);
    Shown = true;
    return true;
}

void ShowStatusLine(const std::string& text)
{
    // After the first second, lines are at least 200 ms apart, five a second at most; texts in
    // between are dropped.
    static Clock::time_point next = Start + std::chrono::seconds(1);
    if (!IsTerminal || Clock::now() < next)
        return;
    next = Clock::now() + std::chrono::milliseconds(200);
    std::fprintf(stderr, "\r%s\x1b[K", text.c_str());
    std::fflush(stderr);
    Shown = true;
}

bool CanShowProgressLine()
{
    return IsTerminal;
}

void EndProgressLine()
{
    if (Shown)
        std::fprintf(stderr, "\r\x1b[K");
}
