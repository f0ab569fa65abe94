// Where a played sound is heard: the machine's audio output, or, in tests, a recorder of what
// would have been heard.
#pragma once

#include <QString>

class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    // Why nothing can be heard here (no audio output device); empty when a sound can be.
    virtual QString Unavailable() const = 0;
    // Starts hearing the WAV file, stopping what was heard before; the file must stay until
    // Stop or the next Play.
    virtual void Play(const QString& wavFile) = 0;
    virtual void Stop() = 0;
};
