// Window sizes given as outer sizes, frame included: the program's window sizes (the plot's
// 771 x 240, for one) measure the frame too. The frame's thickness is known only once the window
// system has framed the shown window.
#pragma once

#include <QSize>

class QWidget;

namespace platform {

// Sizes the top-level `window` so that its frame measures `outer`: at once as a client size,
// and again, once, when the window first has a frame. A window that never gets one (no window
// manager, frameless) keeps `outer` as its client size, which is then its whole size.
void SetOuterSize(QWidget* window, QSize outer);

} // namespace platform
