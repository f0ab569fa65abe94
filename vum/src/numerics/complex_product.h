// C ± A·B for the small square complex matrices of the multimodal method (N ≤ 64 or so), where
// a general blocked product spends its time packing: columns of C are accumulated in registers
// four at a time, with the widest vectors of the level the library is compiled for. Also the
// entry-by-entry product, which the exponential integrator's stages are made of.
#pragma once

#include <Eigen/Dense>

namespace vum::numerics {

// c += a·b, or c −= a·b with subtract; all three n×n and stored without gaps (a matrix, or
// whole columns of a wider one), c distinct from a and b.
void MultiplyAccumulate(Eigen::Ref<const Eigen::MatrixXcd> a, Eigen::Ref<const Eigen::MatrixXcd> b,
                        Eigen::Ref<Eigen::MatrixXcd> c, bool subtract = false);

// c = w∘t, or c += w∘t with accumulate (entry by entry); all of one size, c distinct from both.
void MultiplyEntrywise(const Eigen::ArrayXXcd& w, const Eigen::MatrixXcd& t, Eigen::MatrixXcd& c,
                       bool accumulate = false);

} // namespace vum::numerics
