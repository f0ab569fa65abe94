// A circuit played in the time domain from Python: the design library's player, with the GIL
// released while it plays.
#include "circuit.h"
#include "library_text.h"

#include <design/fingering.h>
#include <design/playing.h>

namespace pyvum {

// Gathers the handles of those parts that are single elements, skipping other kinds, and has the
// design library derive the radius from them. Play needs the result for its bore response.
double Circuit::InputRadius() const
{
    const VUMHandle circuit = Handle();
    std::vector<format::CircuitReference> references;
    for (const Part& part : Parts())
        if (const auto* element = std::get_if<std::shared_ptr<Element>>(&part))
            references.push_back({circuit, (*element)->Handle()});
    try {
        return design::InputRadius(circuit, references);
    } catch (const std::exception& error) {
        throw LibraryError(error.what());
    }
}

py::tuple Circuit::Play(const std::optional<std::string>& fingering,
                        const std::optional<std::string>& player, double pressure,
                        double seconds, double sampleRate, int threads) const
{
    const VUMHandle circuit = Handle();
    design::PlayingSetup setup;
    setup.SampleRate = sampleRate;
    setup.Performance.Seconds = seconds;
    setup.Performance.Pressure = pressure;
    setup.Threads = threads;
    // Without a document or its fingerings this is false, and the default player below is the
    // reed.
    const bool flute = document && document->Fingerings &&
                       document->Fingerings->Resonance == format::SoundingExtremum::Minimum;
    // The fingering is applied before the radius and the bore response are calculated, so both see
    // the fingered circuit; with none given, the register keeps its default.
    if (fingering) {
        ApplyFingering(*fingering);
        setup.Register = design::FindFingering(*document->Fingerings, *fingering).Register;
    }
    const double radius = InputRadius();
    design::PlayedSound sound;
    try {
        // A named player wins over the default. The lookup sits inside the try so that its
        // exceptions also become LibraryError.
        setup.Kind = player ? design::PlayerNamed(*player)
                            : flute ? design::Player::Jet : design::Player::Reed;
        // The GIL stays released to the end of the try block, through both the response
        // calculation and the playing, so nothing there may touch Python objects. On an exception
        // the destructor takes it back before the handler runs.
        py::gil_scoped_release released;
        sound = design::PlayBore(
            design::CalculateBoreResponse(simulator->Handle(), circuit, radius, sampleRate, threads),
            setup);
    } catch (const std::exception& error) {
        throw LibraryError(error.what());
    }
    // Creating the array needs the GIL, hence the plain C++ result declared outside the try and
    // copied here.
    py::array_t<double> signal(static_cast<py::ssize_t>(sound.Pressure.size()));
    std::copy(sound.Pressure.begin(), sound.Pressure.end(), signal.mutable_data());
    return py::make_tuple(signal, sound.SampleRate, sound.Frequency);
}

} // namespace pyvum
