# Draws docs/played-examples.png: the waveform and the spectrum of the steady part of WAV files
# written by vum-play. Needs matplotlib (python3-matplotlib), which nothing else here uses.
#   python3 docs/played_examples.py OUT.png NAME.wav...   (titles from NAME)
import sys
import wave

import matplotlib
import numpy as np

matplotlib.use("Agg")
import matplotlib.pyplot as plt

out, files = sys.argv[1], sys.argv[2:]
figure, axes = plt.subplots(len(files), 2, figsize=(12, 1.9 * len(files)), squeeze=False)
for (waveform, spectrum), path in zip(axes, files):
    with wave.open(path) as sound:
        rate = sound.getframerate()
        x = np.frombuffer(sound.readframes(sound.getnframes()), dtype="<i2") / 32768.0
    t = np.arange(len(x)) / rate
    waveform.plot(t, x, lw=0.4)
    middle, periods = len(x) // 2, int(0.02 * rate)
    inset = waveform.inset_axes([0.62, 0.55, 0.36, 0.42])
    inset.plot(t[middle:middle + periods], x[middle:middle + periods], lw=0.8)
    inset.set_xticks([])
    inset.set_yticks([])
    waveform.set(xlim=(0, t[-1]), ylim=(-1, 1), xlabel="s")
    waveform.set_title(path.rsplit("/", 1)[-1][:-4], fontsize=8)
    steady = x[middle:middle + 8192]
    magnitude = np.abs(np.fft.rfft(steady * np.hanning(len(steady))))
    spectrum.plot(np.fft.rfftfreq(len(steady), 1 / rate),
                  20 * np.log10(magnitude / magnitude.max() + 1e-9), lw=0.6, color="tab:red")
    spectrum.set(xlim=(0, 5000), ylim=(-90, 3), xlabel="Hz", ylabel="dB")
    spectrum.set_title("spectrum of the steady part", fontsize=8)
    for axis in (waveform, spectrum):
        axis.tick_params(labelsize=6)
        axis.xaxis.label.set_size(7)
        axis.yaxis.label.set_size(7)
figure.tight_layout()
figure.savefig(out, dpi=60)
