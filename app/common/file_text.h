// Texts of the Qt-free readers, which name files in the local 8-bit encoding they were opened by.
#pragma once

#include <QString>
#include <string>

QString FromFileText(const std::string& text);
