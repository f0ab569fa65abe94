// The progress line vum-impedance shows on a terminal while a long calculation runs.
#pragma once

#include <string>

// Progress function for the library: writes "<message> nn%" over one line of standard error,
// starting only after a second has passed and only when standard error is a terminal.
bool ShowProgressLine(double fraction, const char* message);

// Whether a progress line can be shown at all: the library need not report progress otherwise.
bool CanShowProgressLine();

// Clears the progress line if one was shown.
void EndProgressLine();

// Writes the text over one line of standard error, as ShowProgressLine does, a few times a
// second at most: for work whose end is not known in advance.
void ShowStatusLine(const std::string& text);
