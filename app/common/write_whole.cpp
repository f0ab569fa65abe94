// Writing a whole text to a device.
#include "common/write_whole.h"

bool WriteWhole(QIODevice& device, const char* data, qint64 size)
{
    for (qint64 written = 0; written < size;) {
        const qint64 count = device.write(data + written, size - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}
