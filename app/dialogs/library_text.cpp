// Texts handed out by the simulation library, read as the dialogs show them.
#include "dialogs/library_text.h"

QString LibraryText(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}
