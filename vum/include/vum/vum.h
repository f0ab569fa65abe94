/* VUM: acoustic simulation library of Kalvori — the C interface.
 *
 * Handles are opaque; nil (NULL) means failure or the end of an iteration, and the reason is
 * read with VUMGetLastErrorMessage. Texts are zero-terminated 8-bit strings. Units: lengths and
 * radii in centimetres, frequencies in hertz, temperature in degrees Celsius, impedance in SI
 * acoustic ohms (Pa·s/m³).
 *
 * Threads: every entry point may be called from any thread. The last error belongs to the
 * thread that failed, as errno does: a thread reads its own failure, never another's, and
 * VUMClearLastError empties only its own. A text returned by VUMGetName, VUMGetShortDescription,
 * VUMGetDefinitionString or VUMGetString is the calling thread's own copy, which no other
 * thread's call changes or frees; it stays valid until the same thread reads the same text of
 * the same object again after it changed, calls the library after the object was destroyed,
 * or ends. */
#ifndef VUM_VUM_H
#define VUM_VUM_H

#include <stdbool.h>
#include <vum/version.h>

/* Marks the functions of this interface: they are all that libvum exports. */
#if defined(__GNUC__)
#define VUM_API __attribute__((visibility("default")))
#else
#define VUM_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VUMObject* VUMHandle;                 /* nil (NULL): failure or end */
typedef bool (*VUMProgressFunction)(double fraction, const char* message); /* false: stop */
typedef struct { double frequency, re, im; } VUMTriple;

/* The library. */
/* The root object (created on the first call); its list property "prototypeModels" holds one
 * prototype per model, each with its data properties and their defaults. */
VUM_API VUMHandle   VUMRootObject(void);
/* Destroys every simulator and the root object, and forgets the progress function. */
VUM_API bool        VUMRootDestroy(void);
/* The function every calculation reports to (nil: none); answering false stops the work. */
VUM_API bool        VUMSetProgressFunction(VUMProgressFunction function);

/* Simulators, elements and circuits. */
/* A simulator; "FrequencyDomain", "MultiModal" is the kind the program creates. Its data
 * properties: LowerFrequencyLimit, HigherFrequencyLimit, FrequencyStep (Hz), NumberOfModes
 * (1: plane waves), Temperature (°C), Losses (1: visco-thermal losses, 0: lossless). */
VUM_API VUMHandle   VUMCreateSimulator(const char* name, const char* domain, const char* waveType);
/* An element of a prototype ("Cylinder", "Cone", "Besselhorn", "BentCylinder", "BentCone",
 * "BoreJump", "TerminationModel"), with the prototype's default parameters; names are unique
 * within a simulator. */
VUM_API VUMHandle   VUMCreateElement(VUMHandle simulator, const char* name, const char* prototype);
/* Gives the element a new model with the prototype's defaults and returns the same handle; on
 * failure nil, and the element keeps its model. Expressions that named its old parameters
 * become their values, written as numbers. */
VUM_API VUMHandle   VUMChangeElementModel(VUMHandle simulator, VUMHandle element, const char* prototype);
/* Renames an element; refused when another element of its simulator has the name. */
VUM_API bool        VUMChangeName(VUMHandle element, const char* name);
/* Applies "target = expression; ..." as a whole or not at all. A target is Element.parameter or a
 * simulator parameter's bare name; expressions may name other targets. Returns the simulator. */
VUM_API VUMHandle   VUMSetParameter(VUMHandle simulator, const char* assignments);
/* An empty circuit: an ordered chain of elements and circuits (side branches). */
VUM_API VUMHandle   VUMCreateCircuit(VUMHandle simulator, const char* name);
/* Destroys a simulator with its elements and circuits. */
VUM_API bool        VUMDestroySimulator(VUMHandle simulator);
/* Destroys an element and removes it from every circuit that refers to it. Expressions of other
 * parameters that name its parameters become their values, as numbers that read back exactly. */
VUM_API bool        VUMDestroyElement(VUMHandle simulator, VUMHandle element);
/* Destroys a circuit, removing it from every circuit that refers to it. */
VUM_API bool        VUMDestroyCircuit(VUMHandle simulator, VUMHandle circuit);
/* Appends an element, or a circuit joined as a side branch, to the end of a circuit. */
VUM_API bool        VUMAppendReference(VUMHandle circuit, VUMHandle elementOrCircuit);
/* Empties a circuit; the elements and circuits it referred to live on. */
VUM_API bool        VUMRemoveAllReferences(VUMHandle circuit);

/* Calculation. */
/* Calculates the input impedance over the simulator's frequency range, reporting progress;
 * returns the circuit's curve property "InputImpedance", or nil with the reason. It computes on
 * the calling thread and on as many more as the process may run on (its CPU affinity), but a
 * calculation too short to share (a few thousand element-frequencies) on the calling thread
 * alone; see VUMInputImpedanceOnThreads. */
VUM_API VUMHandle   VUMInputImpedance(VUMHandle circuit);      /* curve property, or nil */

/* Reading objects and properties. */
/* A property by name: a list property of the root, "InputImpedance" of a circuit (after a
 * calculation), or a data property of a simulator, element or model. */
VUM_API VUMHandle   VUMFindProperty(VUMHandle object, const char* name);
/* A data property of a simulator, element or model (a prototype is a model) by name; reserved
 * is unused. */
VUM_API VUMHandle   VUMFindDataProperty(VUMHandle object, const char* name, VUMHandle reserved);
/* Iterates a list property: the first object for previous nil, then the one after previous;
 * nil at the end. */
VUM_API VUMHandle   VUMGetObjects(VUMHandle listProperty, VUMHandle previous);
/* Iterates the data properties of a simulator, element or model, like VUMGetObjects. */
VUM_API VUMHandle   VUMGetDataProperties(VUMHandle object, VUMHandle previous);
/* The model of an element: the object holding its data properties. */
VUM_API VUMHandle   VUMGetModel(VUMHandle element);
/* The name of an object, e.g. a prototype's "Cone" or a data property's "length". */
VUM_API const char* VUMGetName(VUMHandle object);
/* One line saying what an object is; for a data property it states the unit. */
VUM_API const char* VUMGetShortDescription(VUMHandle object);
/* A data property's assignment as written, e.g. "Cone.r2 = Cyl.radius*1.5". */
VUM_API const char* VUMGetDefinitionString(VUMHandle dataProperty);
/* The range of a data property's values, or nil (without an error) when it has none. */
VUM_API VUMHandle   VUMGetRange(VUMHandle dataProperty);
/* The datatype of a range; 9 is a list of strings (read with VUMGetLength and VUMGetString). */
VUM_API int         VUMGetDatatype(VUMHandle range);            /* 9: list of strings */
/* The count of strings of a range, of points of a curve value; 1 for a number or text value. */
VUM_API int         VUMGetLength(VUMHandle rangeOrValue);
/* The index-th string of a range, from 0. */
VUM_API const char* VUMGetString(VUMHandle range, int index);
/* The value of a data property or of a curve property. */
VUM_API VUMHandle   VUMGetValue(VUMHandle property);
/* A number value; for a value chosen from a list, the index of its text. */
VUM_API double      VUMGetDouble(VUMHandle value);
/* The index-th point of a curve value, from 0. */
VUM_API VUMTriple   VUMGetTriple(VUMHandle value, int index);   /* frequency (Hz), Re Z, Im Z */

/* Errors. */
/* The message of the last failure (empty when none since the last VUMClearLastError); the text
 * stays valid until the next call of this function on the same thread. */
VUM_API const char* VUMGetLastErrorMessage(void);

/* Behaviour worth knowing:
 * - VUMAppendReference(circuit, nil) records an empty place (a block without a model) and
 *   succeeds; VUMInputImpedance then refuses the circuit, naming the place.
 * - VUMInputImpedance reads the circuit and its elements before it reports any progress: its
 *   first report, at fraction 0, means that later changes no longer reach the calculation.
 * - VUMInputImpedance's curve property belongs to the circuit and lives until the circuit's next
 *   successful calculation or its destruction; a failed calculation keeps the previous curve.
 * - A value that is an expression holds at most 1000 characters and leads through at most 1000
 *   references, and circuits nest at most 1000 deep: VUMSetParameter refuses a longer value or
 *   a deeper chain of references, VUMInputImpedance a deeper nesting.
 * - VUMGetDouble of a value chosen from a list (datatype 9) gives the index of its text.
 * - VUMGetRange gives nil without an error for a property that has no range.
 * - VUMGetLength of a number or text value is 1, of a curve its count of points.
 * - Failures of calls whose failure value is also a real result (0 from VUMGetDouble,
 *   VUMGetLength or VUMGetDatatype, a zero triple) are told apart by the last error:
 *       VUMClearLastError();
 *       double length = VUMGetDouble(value);
 *       if (*VUMGetLastErrorMessage()) ... failed ...
 *   Other threads' failures never reach this thread's last error. */

/* Extras beyond the operations above. */

/* The library's name and version, "VUM " followed by VUM_VERSION_STRING; a static text. */
VUM_API const char* VUMGetVersion(void);
/* Copies up to capacity points of a curve value into buffer and returns how many it copied;
 * with buffer nil it returns the curve's length. 0 with the last error set on failure. */
VUM_API int         VUMGetTriples(VUMHandle value, VUMTriple* buffer, int capacity);
/* Empties the calling thread's last error, so that a following failure is seen as new (see
 * above). */
VUM_API void        VUMClearLastError(void);
/* VUMInputImpedance on at most threads threads, the calling thread among them: 1 computes on
 * the calling thread alone, 0 on as many as the process may run on, as VUMInputImpedance does;
 * a calculation too short to share still takes the calling thread alone. Refused for a count
 * below 0 or above 4096. Progress is reported on the calling thread, between its own work. */
VUM_API VUMHandle   VUMInputImpedanceOnThreads(VUMHandle circuit, int threads);
/* VUMInputImpedanceOnThreads at the count frequencies given (Hz) instead of the simulator's
 * range: for a measurement's grid, a logarithmic grid, or the few points a search needs. The
 * frequencies must increase, each finite, not negative and at most 100000 Hz, and count be 1 to
 * 1000000; otherwise nil, naming the first that is not. Returns the same curve property
 * "InputImpedance", its points at those frequencies in that order. It reports no progress, so
 * that a search calling it from a thread of its own leaves the progress function to the
 * calculations it watches. */
VUM_API VUMHandle   VUMInputImpedanceAt(VUMHandle circuit, const double* frequencies, int count,
                                        int threads);

#ifdef __cplusplus
}
#endif

#endif /* VUM_VUM_H */
