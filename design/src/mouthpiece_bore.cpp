// The convolution of the reflection function with the wave sent into the bore, one sample at a
// time: a dot product of the reversed function with a contiguous window of the past.
#include <design/mouthpiece_bore.h>
#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace design {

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
    known = std::inner_product(reversed.begin(), reversed.end(), window, 0.0) / (1 - present);
}

void MouthpieceBore::Rest(double q)
{
    std::fill(sent.begin(), sent.end(), q);
    known = q * std::accumulate(reversed.begin(), reversed.end(), 0.0) / (1 - present);
}

} // namespace design
