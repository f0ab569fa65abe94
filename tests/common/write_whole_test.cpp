// Writing a whole text: a device that takes part of a write, as a disk filling up does, gets the
// rest, and a failing write is told with the device's reason.
#include "common/write_whole.h"

#include <gtest/gtest.h>

namespace {

// Takes at most Room bytes in all, a few at a time; then fails as a full disk does.
class FillingDevice : public QIODevice
{
public:
    explicit FillingDevice(qint64 room) : Room(room) { open(QIODevice::WriteOnly); }
    QByteArray Written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        const qint64 left = Room - Written.size();
        if (left <= 0) {
            setErrorString("No space left on device");
            return -1;
        }
        const qint64 taken = std::min({size, left, qint64(3)});
        Written.append(data, taken);
        return taken;
    }

private:
    qint64 Room;
};

TEST(WriteWhole, WritesTheRestOfAPartialWrite)
{
    FillingDevice device(100);
    EXPECT_TRUE(WriteWhole(device, "0123456789", 10));
    EXPECT_EQ(device.Written, "0123456789");
}

TEST(WriteWhole, AFullDeviceIsToldWithItsReason)
{
    FillingDevice device(4);
    EXPECT_FALSE(WriteWhole(device, "0123456789", 10));
    EXPECT_EQ(device.Written, "0123");
    EXPECT_EQ(device.errorString(), "No space left on device");
}

} // namespace
