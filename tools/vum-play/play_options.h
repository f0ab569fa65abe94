// The command line of vum-play.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct PlayOptions
{
    std::string InputFile;
    std::string OutputFile;
    // The block a circuit file is played from; unset: the one block no wire feeds.
    std::optional<std::string> Start;
    std::optional<std::string> Fingering;
    std::optional<std::string> Player; // unset: jet for a flute's fingering table, else reed
    double Pressure = 0;               // Pa; 0: the player's default
    double Seconds = 1;
    double SampleRate = 44100;
    bool Help = false;
};

// The options of the arguments (without the program name); throws std::invalid_argument with
// a message for the user when they are wrong.
PlayOptions ParsePlayOptions(const std::vector<std::string>& arguments);

extern const char* const PlayUsage;
