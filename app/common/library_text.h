// Texts handed out by the simulation library, read as the program shows them.
#pragma once

#include <QString>

// The library's UTF-8 text; nil reads as an empty text.
QString LibraryText(const char* text);
