// The command line of vum-play.
#include "play_options.h"

#include "option_values.h"

#include <stdexcept>

// Holds the help text and turns the arguments into a PlayOptions. The parser goes through the
// arguments once, collecting the options and the plain file names, and checks what is required
// only afterwards, so options and the input file may come in any order. Errors are thrown as
// std::invalid_argument, which main answers with exit code 2.
const char* const PlayUsage =
    R"(Usage: vum-play FILE [options] -o OUT.wav

Plays the bore of a circuit file saved by Kalvori (*.kalvori), an instrument file (*.ins) or a
bore list (any other file) in the time domain: the reflection function of its input impedance
coupled to a reed, lips or a flute's jet at its input. Writes the sound at the input as a 16-bit
WAV file, faded in and out and scaled to 90 % of full scale, and prints the frequency it plays
(the fundamental of its steady part) and the fingering's target when there is one.

Options:
  --fingering NAME    for a circuit file with a fingering table: play with the holes of the
                      fingering NAME set as it sets them
  --start NAME        the block of a circuit file to play from, its mouthpiece (default: the
                      one block that no wire feeds)
  --player KIND       reed, lips or jet (default: jet for a flute's fingering table, whose
                      notes sound at the minima of |Z|; reed otherwise)
  --pressure PA       the blowing pressure in pascals (default: reed 2000, lips 5000, jet 300)
  --seconds S         the length of the sound (default 1)
  --sample-rate HZ    (default 44100)
  -o, --output FILE   the WAV file to write (required)
  -h, --help          show this help
)";

// When an option is repeated, the last value counts. A lone "-" is taken as a file name, not as an
// unknown option.
PlayOptions ParsePlayOptions(const std::vector<std::string>& arguments)
{
    PlayOptions options;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The index is captured by reference, so that fetching a value can move the loop past it;
        // call it once per option.
        const auto value = [&]() -> const std::string& { return tool::OptionValue(arguments, i); };
        if (argument == "-h" || argument == "--help")
            options.Help = true;
        else if (argument == "--start")
            options.Start = value();
        else if (argument == "--fingering")
            options.Fingering = value();
        else if (argument == "--player")
            options.Player = value();
        else if (argument == "--pressure")
            options.Pressure = tool::ParsePositive(argument, value());
        else if (argument == "--seconds")
            options.Seconds = tool::ParsePositive(argument, value());
        else if (argument == "--sample-rate")
            options.SampleRate = tool::ParsePositive(argument, value());
        else if (argument == "-o" || argument == "--output")
            options.OutputFile = value();
        else if (argument.size() > 1 && argument[0] == '-')
            throw std::invalid_argument("unknown option " + argument);
        else
            files.push_back(argument);
    }
    // Help returns before the required files are checked, so "vum-play --help" works alone. A
    // wrong option next to it is still an error.
    if (options.Help)
        return options;
    options.InputFile = tool::TheInputFile(files);
    // An empty name given with -o is refused in the same way as a missing one.
    if (options.OutputFile.empty())
        throw std::invalid_argument("no output file given (-o OUT.wav)");
    // Bounds the size of the sound: 600 seconds at the default 44100 Hz are 26460000 samples.
    // Exactly 600 is still accepted.
    if (options.Seconds > 600)
        throw std::invalid_argument("the value of --seconds must be at most 600");
    return options;
}
