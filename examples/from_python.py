import numpy as np
import vum

trumpet = vum.read_bore_list("examples/trumpet.txt", fmin=20, fmax=2000, fstep=2)
result = trumpet.impedance()  # fields "frequency" (Hz) and "impedance" (complex, Pa·s/m³)
magnitude = np.abs(result["impedance"])
peaks = np.flatnonzero((magnitude[1:-1] > magnitude[:-2]) & (magnitude[1:-1] >= magnitude[2:]))
for frequency in result["frequency"][peaks[:5] + 1]:
    print(f"{frequency:.0f} Hz")
