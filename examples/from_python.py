import vum

trumpet = vum.read_bore_list("examples/trumpet.txt", fmin=20, fmax=2000, fstep=2)
result = trumpet.impedance()  # fields "frequency" (Hz) and "impedance" (complex, Pa·s/m³)
for peak in vum.peaks(result)[:5]:  # found as the program's resonance table finds them
    print(f"{peak['frequency']:7.2f} Hz  {peak['note']:>3} {peak['cents']:+4.0f} cents"
          f"  Q {peak['q']:4.1f}")
