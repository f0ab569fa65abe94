// The background calculation of a thread, for the progress function the library calls.
#include "common/background_progress.h"

namespace {
thread_local const std::atomic<bool>* StopHere = nullptr;
} // namespace

BackgroundProgress::BackgroundProgress(const std::atomic<bool>& stop)
{
    StopHere = &stop;
}

BackgroundProgress::~BackgroundProgress()
{
    StopHere = nullptr;
}

const std::atomic<bool>* BackgroundStopFlag()
{
    return StopHere;
}
