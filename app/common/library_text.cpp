// Texts handed out by the simulation library, read as the program shows them.
#include "common/library_text.h"

QString LibraryText(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}
