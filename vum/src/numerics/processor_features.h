// What the processor running the library offers beyond the x86-64 baseline, for kernels that
// choose their instructions when called (where the loader's choice of a clone does not fit).
#pragma once

namespace vum::numerics {

bool HasAvx2();   // with FMA
bool HasAvx512(); // the foundation instructions

} // namespace vum::numerics
