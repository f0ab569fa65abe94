// Holds a calculation's worker in one of its progress reports, so that a test acts while the job
// certainly runs, on any machine: the first report, at 0, comes once the library has read the
// circuit and before any frequency is computed, and a report held keeps the job from ending.
#pragma once

#include "simulation/calculation.h"

#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <vum/vum.h>

class WorkerGate
{
public:
    // Holds the first report at or above fraction, until Open or Cancel. The gate is the
    // library's progress function while it lives; the program's own still answers every report.
    explicit WorkerGate(double fraction = 0)
    {
        std::lock_guard<std::mutex> lock(Shared.Mutex);
        Shared.Installed = true;
        Shared.HoldAt = fraction;
        Shared.Reported = Shared.Reached = Shared.Opened = Shared.GaveUp = false;
        VUMSetProgressFunction(Report);
    }
    ~WorkerGate()
    {
        {
            std::lock_guard<std::mutex> lock(Shared.Mutex);
            Shared.Installed = false;
            Shared.Opened = true;
            EXPECT_FALSE(Shared.GaveUp) << "the gate was never opened";
        }
        Shared.Changed.notify_all();
        VUMSetProgressFunction(ProgressCallback);
    }
    WorkerGate(const WorkerGate&) = delete;
    WorkerGate& operator=(const WorkerGate&) = delete;

    // True once the library has reported at all, which it does after reading the circuit.
    bool Reported()
    {
        std::lock_guard<std::mutex> lock(Shared.Mutex);
        return Shared.Reported;
    }
    // UI thread: true once the worker has come to the report it is held at.
    bool WaitUntilHeld()
    {
        std::unique_lock<std::mutex> lock(Shared.Mutex);
        return Shared.Changed.wait_for(lock, Patience, [] { return Shared.Reached; });
    }
    void Open()
    {
        {
            std::lock_guard<std::mutex> lock(Shared.Mutex);
            Shared.Opened = true;
        }
        Shared.Changed.notify_all();
    }

private:
    // Far beyond what any test takes to open the gate: only a broken test waits that long.
    static constexpr std::chrono::seconds Patience{120};

    static bool Report(double fraction, const char* message)
    {
        std::unique_lock<std::mutex> lock(Shared.Mutex);
        const bool hold = Shared.Installed && !Shared.Reached && fraction >= Shared.HoldAt;
        // Marked before the program hears of the report, which may let the UI thread go on.
        Shared.Reported = Shared.Reported || Shared.Installed;
        Shared.Reached = Shared.Reached || hold;
        Shared.Changed.notify_all();
        lock.unlock();
        const bool goOn = ProgressCallback(fraction, message);
        if (!hold)
            return goOn;
        lock.lock();
        // Cancel is a flag set without a notification, so it is looked at every millisecond.
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (!Shared.Opened && !CancelRequested && std::chrono::steady_clock::now() < deadline)
            Shared.Changed.wait_for(lock, std::chrono::milliseconds(1));
        Shared.GaveUp = !Shared.Opened && !CancelRequested;
        lock.unlock();
        // The answer to the report as it stands now, Cancel included.
        return ProgressCallback(fraction, message);
    }

    struct State
    {
        std::mutex Mutex;
        std::condition_variable Changed;
        bool Installed = false;
        double HoldAt = 0;
        bool Reported = false;
        bool Reached = false;
        bool Opened = false;
        bool GaveUp = false;
    };
    static State Shared;
};

inline WorkerGate::State WorkerGate::Shared;
