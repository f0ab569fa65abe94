// How many threads a calculation runs on: the count asked for, the process's CPU affinity by
// default, the calling thread alone for a short calculation; and the same result however many.
// The threads are counted from the progress function, which runs on the calling thread while
// the others work: mostThreadsSeen counts the calling thread and its helpers.
#include "vum_fixture.h"

#include <algorithm>
#include <filesystem>
#include <sched.h>
#include <thread>
#include <vector>

namespace {

// The process's threads before a calculation (the test's own, a sanitizer's), and the most seen
// at a report from 1 % to 90 %, when the calculation's helpers still have frequencies to take,
// so all of them are alive.
int threadsBefore = 0;
int mostThreadsSeen = 0;

int ProcessThreads()
{
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return int(std::distance(begin(tasks), end(tasks)));
}

bool CountThreads(double fraction, const char*)
{
    if (fraction >= 0.01 && fraction <= 0.9)
        mostThreadsSeen = std::max(mostThreadsSeen, ProcessThreads() - threadsBefore + 1);
    return true;
}

class ThreadCountTest : public VumTest
{
protected:
    void SetUp() override
    {
        VumTest::SetUp();
        circuit = VUMCreateCircuit(simulator, "MainCircuit");
        VUMAppendReference(circuit, Element("Cyl", "Cylinder"));
        VUMAppendReference(circuit, Element("Horn", "Cone"));
        // 20,000 frequencies: many more batches than any count of threads here takes at once.
        ASSERT_NE(VUMSetParameter(simulator, "Cyl.length = 60; Horn.length = 30; Horn.r2 = 4; "
                                             "LowerFrequencyLimit = 10; "
                                             "HigherFrequencyLimit = 2009.9; FrequencyStep = 0.1"),
                  nullptr)
            << LastError();
        VUMSetProgressFunction(CountThreads);
        mostThreadsSeen = 0;
        // A thread started and ended first, so that what a first thread start brings along (the
        // thread sanitizer's own thread) is counted before.
        std::thread([] {}).join();
        threadsBefore = ProcessThreads();
    }

    // The curve's points, or none with the reason in the test's failure.
    std::vector<VUMTriple> Points(VUMHandle curve)
    {
        EXPECT_NE(curve, nullptr) << LastError();
        if (!curve)
            return {};
        const VUMHandle value = VUMGetValue(curve);
        std::vector<VUMTriple> points(VUMGetLength(value));
        VUMGetTriples(value, points.data(), int(points.size()));
        return points;
    }

    VUMHandle circuit = nullptr;
};

TEST_F(ThreadCountTest, ACalculationRunsOnTheThreadsAskedForWithTheSameResult)
{
    const std::vector<VUMTriple> alone = Points(VUMInputImpedanceOnThreads(circuit, 1));
    EXPECT_EQ(mostThreadsSeen, 1);
    for (int threads : {2, 3, 5}) {
        mostThreadsSeen = 0;
        const std::vector<VUMTriple> shared = Points(VUMInputImpedanceOnThreads(circuit, threads));
        EXPECT_EQ(mostThreadsSeen, threads);
        ASSERT_EQ(shared.size(), alone.size());
        for (std::size_t k = 0; k < alone.size(); ++k) { // each frequency computed as alone
            ASSERT_EQ(shared[k].re, alone[k].re) << shared[k].frequency;
            ASSERT_EQ(shared[k].im, alone[k].im) << shared[k].frequency;
        }
    }
}

// As taskset or a container would restrict the process.
TEST_F(ThreadCountTest, ByDefaultACalculationUsesTheProcessorsTheProcessMayRunOn)
{
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++cpu)
        if (CPU_ISSET(cpu, &all))
            CPU_SET(cpu, &two);
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    const VUMHandle curve = VUMInputImpedance(circuit);
    sched_setaffinity(0, sizeof all, &all);
    ASSERT_NE(curve, nullptr) << LastError();
    EXPECT_EQ(mostThreadsSeen, CPU_COUNT(&two));
}

TEST_F(ThreadCountTest, AShortCalculationStaysOnTheCallingThread)
{
    ASSERT_NE(VUMSetParameter(simulator, "HigherFrequencyLimit = 1000; FrequencyStep = 1"),
              nullptr);
    EXPECT_NE(VUMInputImpedanceOnThreads(circuit, 8), nullptr) << LastError();
    EXPECT_EQ(mostThreadsSeen, 1);
}

TEST_F(ThreadCountTest, CountsBeyondTheRangeAreRefusedAndTheCurveKept)
{
    const VUMHandle curve = VUMInputImpedanceOnThreads(circuit, 1);
    ASSERT_NE(curve, nullptr) << LastError();
    for (int threads : {-1, 4097}) {
        EXPECT_EQ(VUMInputImpedanceOnThreads(circuit, threads), nullptr);
        EXPECT_NE(
            LastError().find("count of threads " + std::to_string(threads) + " is out of range"),
            std::string::npos)
            << LastError();
        EXPECT_EQ(VUMFindProperty(circuit, "InputImpedance"), curve);
    }
}

bool CancelHalfway(double fraction, const char*)
{
    return fraction < 0.5;
}

TEST_F(ThreadCountTest, ACalculationOnTheCallingThreadAloneIsCancelledFromItsProgress)
{
    VUMSetProgressFunction(CancelHalfway);
    EXPECT_EQ(VUMInputImpedanceOnThreads(circuit, 1), nullptr);
    EXPECT_EQ(LastError(), "The calculation was cancelled.");
}

} // namespace
