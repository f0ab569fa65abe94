// C ± A·B for the small square complex matrices of the multimodal method (N ≤ 64 or so), where
// a general blocked product spends its time packing: columns of C are accumulated in registers
// four at a time, with the widest vectors the processor has.
#pragma once

#include <Eigen/Dense>

namespace vum::acoustics {

// c += a·b, or c −= a·b with subtract; all three n×n, c distinct from a and b.
void MultiplyAccumulate(const Eigen::MatrixXcd& a, const Eigen::MatrixXcd& b, Eigen::MatrixXcd& c,
                        bool subtract = false);

} // namespace vum::acoustics
