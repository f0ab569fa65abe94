// Reading the library's texts: UTF-8 decoded, nil read as an empty text.
#include "common/library_text.h"

#include <gtest/gtest.h>

TEST(LibraryText, DecodesUtf8)
{
    EXPECT_EQ(LibraryText("20 \xC2\xB0"
                          "C"),
              QString("20 ") + QChar(0x00B0) + "C"); // degree sign
}

TEST(LibraryText, NilReadsAsEmptyText)
{
    EXPECT_TRUE(LibraryText(nullptr).isEmpty());
}
