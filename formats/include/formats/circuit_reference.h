// A reference a library circuit holds: an element, or a circuit joined as a side branch. The
// library cannot list a circuit's references, so the builders record them for callers that show
// a circuit's structure (the Python module).
#pragma once

#include <vum/vum.h>

namespace format {

struct CircuitReference
{
    VUMHandle Circuit; // the circuit holding the reference
    VUMHandle Part;    // the element or branch circuit referred to
};

} // namespace format
