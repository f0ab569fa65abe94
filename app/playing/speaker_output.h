// The machine's default audio output, through Qt Multimedia.
#pragma once

#include "playing/sound_output.h"

#include <QObject>

class QSoundEffect;

class SpeakerOutput : public QObject, public SoundOutput
{
    Q_OBJECT
public:
    explicit SpeakerOutput(QObject* parent = nullptr);

    QString Unavailable() const override;
    void Play(const QString& wavFile) override;
    void Stop() override;

signals:
    // The sound could not be heard after all (the device refused it), with the reason.
    void Failed(const QString& reason);

private:
    QSoundEffect* Effect = nullptr;
};
