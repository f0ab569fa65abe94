// The convolution of the reflection function with the wave sent into the bore, one sample at a
// time: a dot product of the reversed function with a contiguous window of the past.
#include <design/mouthpiece_bore.h>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace design {
namespace {

// Eight partial sums side by side in two vectors of four (GCC's and Clang's vector types, SSE
// or AVX as the build's processor level allows), added up in a fixed order, so every build
// gives the same sums.
double DotProduct(const double* a, const double* b, std::size_t count)
{
    using Vector = double __attribute__((vector_size(32)));
    Vector low = {}, high = {};
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        Vector a0, a1, b0, b1;
        std::memcpy(&a0, a + i, sizeof a0);
        std::memcpy(&a1, a + i + 4, sizeof a1);
        std::memcpy(&b0, b + i, sizeof b0);
        std::memcpy(&b1, b + i + 4, sizeof b1);
        low += a0 * b0;
        high += a1 * b1;
    }
    double sum = 0;
    for (; i < count; ++i)
        sum += a[i] * b[i];
    for (int lane = 0; lane < 4; ++lane)
        sum += low[lane] + high[lane];
    return sum;
}

} // namespace

MouthpieceBore::MouthpieceBore(const ReflectionFunction& reflection)
    : characteristic(reflection.CharacteristicImpedance)
{
    const std::vector<double>& r = reflection.Samples;
    if (r.empty() || !(r[0] < 1))
        throw std::invalid_argument("the reflection function is empty or reflects all at once");
    present = r[0];
    impedance = characteristic * (1 + present) / (1 - present);
    reversed.assign(r.rbegin(), r.rend() - 1);
    sent.assign(2 * std::max<std::size_t>(reversed.size(), 1), 0.0);
}

void MouthpieceBore::Advance(double pressure, double flow)
{
    const std::size_t length = sent.size() / 2;
    const double q = pressure + characteristic * flow;
    sent[position] = sent[position + length] = q;
    position = position + 1 == length ? 0 : position + 1;
    // The slot after the newest holds the oldest q still needed: from there the window reads
    // q[n-L+1] .. q[n] in time order, as the reversed function is laid out.
    const double* window = sent.data() + position;
    known = DotProduct(reversed.data(), window, reversed.size()) / (1 - present);
}

void MouthpieceBore::Rest(double q)
{
    std::fill(sent.begin(), sent.end(), q);
    known = q * std::accumulate(reversed.begin(), reversed.end(), 0.0) / (1 - present);
}

} // namespace design
