/* VUM: acoustic simulation library of Kalvori — the C interface.
 *
 * Handles are opaque; nil (NULL) means failure or the end of an iteration, and the reason is
 * read with VUMGetLastErrorMessage. Texts are zero-terminated 8-bit strings. Units: lengths and
 * radii in centimetres, frequencies in hertz, temperature in degrees Celsius, impedance in SI
 * acoustic ohms (Pa·s/m³). Every entry point is thread-safe. */
#ifndef VUM_VUM_H
#define VUM_VUM_H

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VUMObject* VUMHandle;                 /* nil (NULL): failure or end */
typedef bool (*VUMProgressFunction)(double fraction, const char* message); /* false: stop */
typedef struct { double frequency, re, im; } VUMTriple;

VUMHandle   VUMRootObject(void);
bool        VUMRootDestroy(void);
bool        VUMSetProgressFunction(VUMProgressFunction function);
VUMHandle   VUMCreateSimulator(const char* name, const char* domain, const char* waveType);
VUMHandle   VUMCreateElement(VUMHandle simulator, const char* name, const char* prototype);
VUMHandle   VUMChangeElementModel(VUMHandle simulator, VUMHandle element, const char* prototype);
bool        VUMChangeName(VUMHandle element, const char* name);
VUMHandle   VUMSetParameter(VUMHandle simulator, const char* assignments);
VUMHandle   VUMCreateCircuit(VUMHandle simulator, const char* name);
bool        VUMDestroySimulator(VUMHandle simulator);
bool        VUMDestroyElement(VUMHandle simulator, VUMHandle element);
bool        VUMDestroyCircuit(VUMHandle simulator, VUMHandle circuit);
bool        VUMAppendReference(VUMHandle circuit, VUMHandle elementOrCircuit);
bool        VUMRemoveAllReferences(VUMHandle circuit);
VUMHandle   VUMInputImpedance(VUMHandle circuit);      /* curve property, or nil */
VUMHandle   VUMFindProperty(VUMHandle object, const char* name);
VUMHandle   VUMFindDataProperty(VUMHandle object, const char* name, VUMHandle reserved);
VUMHandle   VUMGetObjects(VUMHandle listProperty, VUMHandle previous);
VUMHandle   VUMGetDataProperties(VUMHandle object, VUMHandle previous);
VUMHandle   VUMGetModel(VUMHandle element);
const char* VUMGetName(VUMHandle object);
const char* VUMGetShortDescription(VUMHandle object);
const char* VUMGetDefinitionString(VUMHandle dataProperty);
VUMHandle   VUMGetRange(VUMHandle dataProperty);
int         VUMGetDatatype(VUMHandle range);            /* 9: list of strings */
int         VUMGetLength(VUMHandle rangeOrValue);
const char* VUMGetString(VUMHandle range, int index);
VUMHandle   VUMGetValue(VUMHandle property);
double      VUMGetDouble(VUMHandle value);
VUMTriple   VUMGetTriple(VUMHandle value, int index);   /* frequency (Hz), Re Z, Im Z */
const char* VUMGetLastErrorMessage(void);

/* Behaviour worth knowing:
 * - VUMAppendReference(circuit, nil) records an empty place (a block without a model) and
 *   succeeds; VUMInputImpedance then refuses the circuit, naming the place.
 * - VUMInputImpedance reads the circuit and its elements before it reports any progress: its
 *   first report, at fraction 0, means that later changes no longer reach the calculation.
 * - VUMInputImpedance's curve property belongs to the circuit and lives until the circuit's next
 *   successful calculation or its destruction; a failed calculation keeps the previous curve.
 * - VUMGetDouble of a value chosen from a list (datatype 9) gives the index of its text.
 * - VUMGetRange gives nil without an error for a property that has no range.
 * - VUMGetLength of a number or text value is 1, of a curve its count of points. */

/* Extras beyond the operations above. */

/* The library's name and version, e.g. "VUM 1.0"; a static text. */
const char* VUMGetVersion(void);
/* Copies up to capacity points of a curve value into buffer and returns how many it copied;
 * with buffer nil it returns the curve's length. 0 with the last error set on failure. */
int         VUMGetTriples(VUMHandle value, VUMTriple* buffer, int capacity);

#ifdef __cplusplus
}
#endif

#endif /* VUM_VUM_H */
