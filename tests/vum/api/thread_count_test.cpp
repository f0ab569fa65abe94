// How many threads a calculation runs on: the count asked for, the process's CPU affinity by
// default, the calling thread alone for a short calculation; and the same result however many.
// The threads are counted as they are started, through pthread_create, which this program
// defines in front of the C library's: however the scheduler runs them, none is missed.
#include "vum_fixture.h"

#include <atomic>
#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
#include <vector>

namespace {

std::atomic<int> threadsStarted{0};

} // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument)
{
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto next = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    ++threadsStarted;
    return next(thread, attributes, start, argument);
}

namespace {

class ThreadCountTest : public VumTest
{
protected:
    void SetUp() override
    {
        VumTest::SetUp();
        circuit = VUMCreateCircuit(simulator, "MainCircuit");
        VUMAppendReference(circuit, Element("Cyl", "Cylinder"));
        VUMAppendReference(circuit, Element("Horn", "Cone"));
        ASSERT_NE(VUMSetParameter(simulator, "Cyl.length = 60; Horn.length = 30; Horn.r2 = 4; "
                                             "LowerFrequencyLimit = 10; "
                                             "HigherFrequencyLimit = 2009.9; FrequencyStep = 0.1"),
                  nullptr)
            << LastError();
    }

    // The threads a calculation computes on: the calling one and those it starts.
    template <class Calculate> int ThreadsOf(Calculate calculate)
    {
        const int before = threadsStarted;
        calculated = calculate();
        EXPECT_NE(calculated, nullptr) << LastError();
        return threadsStarted - before + 1;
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
    VUMHandle calculated = nullptr; // the curve property of the last ThreadsOf
};

TEST_F(ThreadCountTest, ACalculationRunsOnTheThreadsAskedForWithTheSameResult)
{
    EXPECT_EQ(ThreadsOf([&] { return VUMInputImpedanceOnThreads(circuit, 1); }), 1);
    const std::vector<VUMTriple> alone = Points(calculated);
    for (int threads : {2, 3, 5}) {
        EXPECT_EQ(ThreadsOf([&] { return VUMInputImpedanceOnThreads(circuit, threads); }), threads);
        const std::vector<VUMTriple> shared = Points(calculated);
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
    const int threads = ThreadsOf([&] { return VUMInputImpedance(circuit); });
    sched_setaffinity(0, sizeof all, &all);
    EXPECT_EQ(threads, CPU_COUNT(&two));
}

TEST_F(ThreadCountTest, AShortCalculationStaysOnTheCallingThread)
{
    ASSERT_NE(VUMSetParameter(simulator, "HigherFrequencyLimit = 1000; FrequencyStep = 1"),
              nullptr);
    EXPECT_EQ(ThreadsOf([&] { return VUMInputImpedanceOnThreads(circuit, 8); }), 1);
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
