// How long a test waits for what the event loop brings (a window exposed, activated or resized):
// long enough for a slow machine under load. A wait ends as soon as its condition holds, so
// only a fault waits this long.
#pragma once

constexpr int EventWaitLimit = 60000; // milliseconds
