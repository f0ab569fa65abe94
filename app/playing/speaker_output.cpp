// Hearing a WAV file through the default audio output.
#include "playing/speaker_output.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

SpeakerOutput::SpeakerOutput(QObject* parent) : QObject(parent) {}

QString SpeakerOutput::Unavailable() const
{
    if (QMediaDevices::defaultAudioOutput().isNull())
        return QStringLiteral("This machine has no audio output device, so the sound cannot be "
                              "heard here; it is shown and can be saved as WAV.");
    return {};
}

void SpeakerOutput::Play(const QString& wavFile)
{
    // A new effect for every file, since one keeps what it loaded of its source.
    delete Effect;
    Effect = new QSoundEffect(QMediaDevices::defaultAudioOutput(), this);
    connect(Effect, &QSoundEffect::statusChanged, this, [this] {
        if (Effect->status() == QSoundEffect::Error)
            emit Failed(QStringLiteral("The audio output cannot play the sound."));
    });
    Effect->setSource(QUrl::fromLocalFile(wavFile));
    Effect->play();
}

void SpeakerOutput::Stop()
{
    if (Effect)
        Effect->stop();
}
