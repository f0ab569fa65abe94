/* The first resonance of a 50 cm tube of radius 0.75 cm with a radiating open end, from VUM. */
#include <math.h>
#include <stdio.h>
#include <vum/vum.h>

/* Builds a tube with a radiating end, reads its input impedance and prints the first local maximum
   of the magnitude. If no curve results, it prints the library's message and returns 1. */
int main(void)
{
    VUMHandle simulator = VUMCreateSimulator("Example", "FrequencyDomain", "MultiModal");
    VUMHandle tube = VUMCreateElement(simulator, "Tube", "Cylinder");
    VUMHandle end = VUMCreateElement(simulator, "End", "TerminationModel");
    VUMHandle circuit = VUMCreateCircuit(simulator, "Instrument");
    VUMHandle curve = NULL;
    if (VUMSetParameter(simulator, "Tube.length = 50; Tube.radius = 0.75; End.termination = Zorumski")
        && VUMAppendReference(circuit, tube) && VUMAppendReference(circuit, end))
        curve = VUMGetValue(VUMInputImpedance(circuit)); /* 10-1800 Hz in steps of 2 Hz */
    if (!curve) {
        fprintf(stderr, "VUM: %s\n", VUMGetLastErrorMessage());
        return 1;
    }
    /* The end samples are skipped because each needs two neighbours; a curve without a peak prints
       nothing and still returns 0. */
    for (int i = 1; i + 1 < VUMGetLength(curve); ++i) {
        VUMTriple below = VUMGetTriple(curve, i - 1), at = VUMGetTriple(curve, i),
                  above = VUMGetTriple(curve, i + 1);
        double magnitude = hypot(at.re, at.im);
        /* On a flat top the earlier sample wins: magnitudes 1, 3, 3, 2 report the first 3. */
        if (magnitude > hypot(below.re, below.im) && magnitude >= hypot(above.re, above.im)) {
            printf("first resonance: %.0f Hz, |Z| = %.2f MOhm\n", at.frequency, magnitude / 1e6);
            break;
        }
    }
    VUMRootDestroy();
    return 0;
}
