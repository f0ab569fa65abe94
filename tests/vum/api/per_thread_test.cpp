// What each thread reads back from the library is its own: its last error, and the texts it was
// given, whatever other threads fail, clear, rename or read in between. The threads take turns,
// so each case is one fixed interleaving. Built with the sanitizers as well.
#include "vum_fixture.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Lets two threads act in a fixed order: each waits for its turn, acts and passes on.
class Turns
{
public:
    void WaitFor(int wanted)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return turn == wanted; });
    }
    void Pass()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++turn;
        }
        changed.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    int turn = 0;
};

class PerThreadTest : public VumTest
{
protected:
    void SetUp() override
    {
        VumTest::SetUp();
        cyl = Element("Cyl", "Cylinder");
    }

    VUMHandle cyl = nullptr;
    Turns turns;
};

TEST_F(PerThreadTest, EachThreadReadsItsOwnRefusalAndClearsOnlyItsOwn)
{
    std::string firstReads, firstAfterClear;
    std::thread first([&] {
        turns.WaitFor(0);
        EXPECT_EQ(VUMSetParameter(simulator, "Cyl.nothing = 1"), nullptr);
        turns.Pass();
        turns.WaitFor(2); // the other thread has failed and cleared meanwhile
        firstReads = VUMGetLastErrorMessage();
        VUMClearLastError();
        firstAfterClear = VUMGetLastErrorMessage();
        turns.Pass();
    });
    std::string secondReads, secondAfterOthersClear;
    std::thread second([&] {
        turns.WaitFor(1);
        EXPECT_EQ(VUMCreateElement(simulator, "Cyl", "Cone"), nullptr);
        secondReads = VUMGetLastErrorMessage();
        turns.Pass();
        turns.WaitFor(3);
        secondAfterOthersClear = VUMGetLastErrorMessage();
    });
    first.join();
    second.join();
    EXPECT_NE(firstReads.find("nothing"), std::string::npos) << firstReads;
    EXPECT_EQ(firstReads.find("Cone"), std::string::npos) << firstReads;
    EXPECT_EQ(firstAfterClear, "");
    EXPECT_NE(secondReads.find("Cyl"), std::string::npos) << secondReads;
    EXPECT_EQ(secondAfterOthersClear, secondReads);
    // This thread failed nowhere.
    EXPECT_EQ(LastError(), "");
}

TEST_F(PerThreadTest, TextsGivenToOneThreadOutliveAnotherThreadsRenameAndRedefinition)
{
    VUMHandle length = VUMFindDataProperty(cyl, "length", nullptr);
    ASSERT_NE(VUMSetParameter(simulator, "Cyl.length = 60"), nullptr) << LastError();
    std::thread reader([&] {
        turns.WaitFor(0);
        const char* name = VUMGetName(cyl);
        const char* definition = VUMGetDefinitionString(length);
        turns.Pass();
        turns.WaitFor(2);
        EXPECT_STREQ(name, "Cyl");
        EXPECT_STREQ(definition, "Cyl.length = 60");
    });
    std::thread editor([&] {
        turns.WaitFor(1);
        EXPECT_TRUE(VUMChangeName(cyl, "Bod")) << VUMGetLastErrorMessage();
        EXPECT_NE(VUMSetParameter(simulator, "Bod.length = 61"), nullptr);
        EXPECT_STREQ(VUMGetName(cyl), "Bod");
        EXPECT_STREQ(VUMGetDefinitionString(length), "Bod.length = 61");
        turns.Pass();
    });
    reader.join();
    editor.join();
}

TEST_F(PerThreadTest, ATextReadAgainUnchangedKeepsItsPlace)
{
    const char* first = VUMGetDefinitionString(VUMFindDataProperty(cyl, "radius", nullptr));
    const char* again = VUMGetDefinitionString(VUMFindDataProperty(cyl, "radius", nullptr));
    EXPECT_EQ(first, again);
    ASSERT_NE(VUMSetParameter(simulator, "Cyl.radius = 2"), nullptr) << LastError();
    EXPECT_STREQ(VUMGetDefinitionString(VUMFindDataProperty(cyl, "radius", nullptr)),
                 "Cyl.radius = 2");
}

// A thread reading many short-lived objects has the texts of destroyed ones let go now and then;
// the texts of live ones stay where they were meanwhile.
TEST_F(PerThreadTest, TextsOfLiveObjectsStayWhereTheyWereWhileManyOthersComeAndGo)
{
    const char* kept = VUMGetName(cyl);
    for (int i = 0; i < 5000; ++i) {
        const std::string name = "E" + std::to_string(i);
        VUMHandle element = Element(name.c_str(), "Cone");
        ASSERT_STREQ(VUMGetName(element), name.c_str());
        VUMDestroyElement(simulator, element);
    }
    EXPECT_EQ(VUMGetName(cyl), kept);
    EXPECT_STREQ(kept, "Cyl");
}

} // namespace
