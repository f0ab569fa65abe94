"""Hostile circuit files: what a file mailed around or crafted on purpose may hold.

write_all(folder) writes each case into the folder and returns them, each with what a reader
must do with it:
  REFUSED  every reader refuses it with a message (the tool, Python, the program)
  READ     it is a circuit the readers take; a calculation may still be refused with a message
  EITHER   taking it and refusing it are both sound; only a crash, a hang or a flood is wrong
"""
import copy
import json
import os
import pathlib
import stat

REFUSED, READ, EITHER = "refused", "read", "either"


def base():
    """The README's example: a cylinder with a side hole, a cone and a radiating end."""
    block = lambda name, prototype, left, top, **parameters: {
        "name": name, "prototype": prototype, "left": left, "top": top, "parameters": parameters}
    return {
        "format": "kalvori-circuit", "version": 1,
        "simulator": {"LowerFrequencyLimit": "10", "HigherFrequencyLimit": "1800",
                      "FrequencyStep": "2", "NumberOfModes": "1", "Temperature": "20",
                      "Losses": "1"},
        "snapToGrid": False,
        "blocks": [block("Tube", "Cylinder", 50, 60, length="30", radius="0.75"),
                   block("Hole", "Cylinder", 150, 160, length="0.4", radius="Tube.radius/2"),
                   block("Bell", "Cone", 150, 60, length="25", r1="Tube.radius",
                         r2="Tube.radius*4"),
                   block("End", "TerminationModel", 250, 60, termination="Zorumski")],
        "wires": [wire("Tube", "Hole"), wire("Tube", "Bell"), wire("Bell", "End")],
    }


def wire(source, target, output=0, input=0):
    return {"from": source, "output": output, "to": target, "input": input}


def woodwind():
    """A version 2 file: a tube with two tone holes and a fingering table."""
    document = base()
    document["version"] = 2
    tube = dict(length="20", radius="0.75")
    document["blocks"] = [
        {"name": n, "prototype": p, "left": 100 * i, "top": 0, "parameters": v}
        for i, (n, p, v) in enumerate([("Tube", "Cylinder", tube),
                                       ("H1", "ToneHole", {"radius": "0.4"}),
                                       ("Mid", "Cylinder", tube),
                                       ("H2", "ToneHole", {"radius": "0.3"}),
                                       ("Foot", "Cylinder", tube)])]
    document["wires"] = [wire(a, b) for a, b in
                         [("Tube", "H1"), ("H1", "Mid"), ("Mid", "H2"), ("H2", "Foot")]]
    document["fingerings"] = {"a4": 440, "resonance": "peak", "rows": [
        {"name": "low", "note": "E3", "register": 1, "holes": {"H1": "Closed", "H2": "Closed"}},
        {"name": "high", "note": 300.5, "register": 2, "holes": {"H2": "Open"}}]}
    return document


def chain(count, prototype="Cylinder", **parameters):
    """count blocks in a row, each wired to the next."""
    document = base()
    document["blocks"] = [{"name": f"B{i}", "prototype": prototype, "left": 10 + (i % 60) * 90,
                           "top": 10 + (i // 60) * 40, "parameters": dict(parameters)}
                          for i in range(count)]
    document["wires"] = [wire(f"B{i}", f"B{i + 1}") for i in range(count - 1)]
    return document


def nested_branches(depth):
    """Side branches each holding the next one: X0's first wire enters X1, the side branch, whose
    own first wire enters X2, and so on; each main line ends in a short tube."""
    document = base()
    short = {"length": "1", "radius": "0.5"}
    blocks, wires = [], []
    for i in range(depth):
        blocks += [{"name": f"X{i}", "prototype": "Cylinder", "left": 0, "top": 0,
                    "parameters": short},
                   {"name": f"E{i}", "prototype": "Cylinder", "left": 0, "top": 0,
                    "parameters": short}]
        if i + 1 < depth:
            wires.append(wire(f"X{i}", f"X{i + 1}"))
        wires.append(wire(f"X{i}", f"E{i}"))
    document["blocks"], document["wires"] = blocks, wires
    return document


def reference_chain(count):
    """Blocks whose lengths each name the one before: B0.length = 1, B1.length = B0.length, ..."""
    document = chain(count, radius="0.5")
    for i, block in enumerate(document["blocks"]):
        block["parameters"]["length"] = f"B{i - 1}.length" if i else "1"
    return document


def edited(change, document=None):
    """The base document (or the one given), changed by change(document) in place."""
    document = copy.deepcopy(document if document is not None else base())
    change(document)
    return document


def setter(*path_and_value):
    """A change setting document[path...] = value; a value of DELETE removes the key."""
    *path, value = path_and_value

    def change(document):
        place = document
        for key in path[:-1]:
            place = place[key]
        if value is DELETE:
            del place[path[-1]]
        else:
            place[path[-1]] = value
    return change


DELETE = object()


def text(document):
    return json.dumps(document, indent=2, ensure_ascii=False)


def replaced(old, new, source=None):
    """The base file's text with the first occurrence of old replaced by new."""
    original = source if source is not None else text(base())
    assert old in original, old
    return original.replace(old, new, 1)


class Case:
    def __init__(self, name, expect, content=None, make=None, blocks=None):
        self.name, self.expect = name, expect
        self.content, self.make = content, make  # text, bytes or a document; or make(path)
        self.blocks = blocks  # the blocks the program holds after reading it (READ only)
        self.path = None

    def write(self, folder):
        self.path = pathlib.Path(folder) / (self.name + ".kalvori")
        if self.make is not None:
            self.make(self.path)
            return
        content = self.content
        if isinstance(content, dict):
            if self.blocks is None and self.expect == READ:
                self.blocks = len(content.get("blocks", []))
            content = text(content)
        if isinstance(content, str):
            content = content.encode("utf-8", "surrogatepass")
        self.path.write_bytes(content)


def field_type_cases():
    """Every field of the format with a value of each wrong type."""
    wrong = {"null": None, "list": [], "object": {}, "true": True, "text": "1", "float": 1.5,
             "negative": -1, "huge": 10 ** 30}
    fields = [(("format",), ["null", "list", "object", "true", "float"]),
              (("version",), ["null", "list", "object", "true", "text", "float", "negative",
                              "huge"]),
              (("simulator",), ["null", "list", "true", "text", "float"]),
              (("simulator", "Temperature"), ["null", "list", "object", "true", "float"]),
              (("snapToGrid",), ["null", "list", "object", "text", "float"]),
              (("blocks",), ["null", "object", "true", "text"]),
              (("blocks", 0), ["null", "list", "true", "text"]),
              (("blocks", 0, "name"), ["null", "list", "object", "true", "float"]),
              (("blocks", 1, "prototype"), ["null", "list", "true", "float"]),
              (("blocks", 2, "left"), ["null", "list", "true", "text", "float", "negative",
                                       "huge"]),
              (("blocks", 3, "top"), ["null", "object", "text", "float", "negative", "huge"]),
              (("blocks", 0, "parameters"), ["null", "list", "true", "text"]),
              (("blocks", 0, "parameters", "length"), ["null", "list", "object", "true",
                                                       "float"]),
              (("wires",), ["null", "object", "text"]),
              (("wires", 0), ["null", "list", "text"]),
              (("wires", 1, "from"), ["null", "list", "float"]),
              (("wires", 1, "output"), ["null", "text", "float", "negative", "huge"]),
              (("wires", 2, "to"), ["null", "object", "true"]),
              (("wires", 2, "input"), ["null", "list", "float", "negative", "huge"])]
    for path, kinds in fields:
        for kind in kinds:
            name = "type-" + "-".join(map(str, path)) + "-" + kind
            yield Case(name, REFUSED, edited(setter(*path, copy.deepcopy(wrong[kind]))))


def missing_field_cases():
    for path in [("format",), ("version",), ("simulator",), ("snapToGrid",), ("blocks",),
                 ("wires",), ("blocks", 0, "name"), ("blocks", 1, "prototype"),
                 ("blocks", 2, "left"), ("blocks", 3, "top"), ("blocks", 0, "parameters"),
                 ("wires", 0, "from"), ("wires", 0, "output"), ("wires", 1, "to"),
                 ("wires", 2, "input")]:
        yield Case("missing-" + "-".join(map(str, path)), REFUSED,
                   edited(setter(*path, DELETE)))
    for key in ["a4", "resonance", "rows"]:
        yield Case("missing-fingerings-" + key, REFUSED,
                   edited(setter("fingerings", key, DELETE), woodwind()))
    for key in ["name", "note", "register", "holes"]:
        yield Case("missing-fingerings-row-" + key, REFUSED,
                   edited(setter("fingerings", "rows", 0, key, DELETE), woodwind()))


def fingering_cases():
    row = lambda *path_and_value: setter("fingerings", "rows", 0, *path_and_value)
    refused = {
        "a4-zero": setter("fingerings", "a4", 0),
        "a4-negative": setter("fingerings", "a4", -440),
        "a4-text": setter("fingerings", "a4", "440"),
        "resonance-unknown": setter("fingerings", "resonance", "maximum"),
        "rows-object": setter("fingerings", "rows", {}),
        "row-name-empty": row("name", ""),
        "row-name-long": row("name", "n" * 101),
        "row-name-zero": row("name", "lo\0w"),
        "row-name-twice": row("name", "high"),
        "row-note-unknown": row("note", "H9"),
        "row-note-empty": row("note", ""),
        "row-note-negative": row("note", -5),
        "row-note-zero": row("note", 0),
        "row-register-zero": row("register", 0),
        "row-register-fraction": row("register", 1.5),
        "row-holes-list": row("holes", ["H1"]),
        "hole-unknown-block": row("holes", "Nowhere", "Open"),
        "hole-not-a-tone-hole": row("holes", "Mid", "Open"),
        "hole-state-half": row("holes", "H1", "Half"),
        "hole-state-number": row("holes", "H1", 1),
        "in-version-1": setter("version", 1),
    }
    for name, change in refused.items():
        yield Case("fingerings-" + name, REFUSED, edited(change, woodwind()))
    yield Case("fingerings-many-rows", READ, edited(setter("fingerings", "rows", [
        {"name": f"r{i}", "note": 100 + i, "register": 1, "holes": {"H1": "Open"}}
        for i in range(5000)]), woodwind()))
    yield Case("fingerings-state-lower-case", READ,
               edited(row("holes", "H1", "closed"), woodwind()))
    yield Case("woodwind", READ, woodwind())


def tone_hole_cases():
    hole = lambda *path_and_value: setter("blocks", 1, "parameters", *path_and_value)
    for name, value in [("state-ajar", ("state", "Ajar")), ("radiation-horn", ("radiation", "Horn")),
                        ("height-negative", ("height", "-1")), ("radius-negative", ("radius", "-0.4")),
                        ("unknown-parameter", ("depth", "1"))]:
        yield Case("tone-hole-" + name, REFUSED, edited(hole(*value), woodwind()))
    # The calculation refuses these, with a message; reading them is sound.
    yield Case("tone-hole-wider-than-the-bore", READ, edited(hole("radius", "2"), woodwind()))
    yield Case("tone-hole-radius-zero", REFUSED, edited(hole("radius", "0"), woodwind()))
    first = woodwind()
    first["blocks"].insert(0, {"name": "H0", "prototype": "ToneHole", "left": 0, "top": 200,
                               "parameters": {}})
    first["wires"].insert(0, wire("H0", "Tube"))
    yield Case("tone-hole-with-no-duct-before-it", READ, first)


def number_cases():
    beyond = {"1e400": "1e400", "-1e400": "-1e400", "400-digits": "9" * 400,
              "-400-digits": "-" + "9" * 400}
    for spelling, number in beyond.items():
        for field, old in [("version", '"version": 1'), ("left", '"left": 50'),
                           ("top", '"top": 160'), ("output", '"output": 0')]:
            yield Case(f"beyond-a-double-{field}-{spelling}", REFUSED,
                       replaced(old, old.split(":")[0] + ": " + number))
    yield Case("beyond-a-double-a4", REFUSED,
               replaced('"a4": 440', '"a4": 1e400', text(woodwind())))
    yield Case("beyond-a-double-note", REFUSED,
               replaced('"note": 300.5', '"note": -1e400', text(woodwind())))
    yield Case("left-near-the-largest-int", REFUSED, edited(setter("blocks", 0, "left", 2147483630)))
    yield Case("top-the-largest-int", REFUSED, edited(setter("blocks", 0, "top", 2147483647)))
    yield Case("corner-near-the-largest-int", REFUSED,
               edited(lambda d: d["blocks"][0].update(left=2147483630, top=2147483647)))
    yield Case("left-beyond-the-canvas", REFUSED, edited(setter("blocks", 1, "left", 1048577)))
    yield Case("corner-at-the-canvas-end", READ,
               edited(lambda d: d["blocks"][0].update(left=1048576, top=1048576)))
    yield Case("one-block-at-16384", READ, {
        **base(), "blocks": [{"name": "Far", "prototype": "Cylinder", "left": 16384,
                              "top": 16384, "parameters": {}}], "wires": []})
    yield Case("version-3", REFUSED, edited(setter("version", 3)))
    yield Case("version-0", REFUSED, edited(setter("version", 0)))
    yield Case("version-1.0", REFUSED, replaced('"version": 1', '"version": 1.0'))
    yield Case("version-2-without-fingerings", READ, edited(setter("version", 2)))
    yield Case("left-minus-zero", EITHER, replaced('"left": 50', '"left": -0'))
    yield Case("left-exponent", REFUSED, replaced('"left": 50', '"left": 5e1'))
    # Values are expressions: the library reads these, the calculation refuses what they give.
    for name, value in [("infinite", "1e400"), ("division-by-zero", "1/0"), ("not-a-number", "0/0"),
                        ("root-of-minus-one", "sqrt(-1)"), ("huge", "1e308*10")]:
        yield Case("value-" + name, REFUSED,
                   edited(setter("blocks", 0, "parameters", "radius", value)))
    yield Case("value-tiny-radius", READ,
               edited(setter("blocks", 0, "parameters", "radius", "1e-300")))
    # The program reads these and its calculation refuses them; Python refuses them where the
    # settings are given, when it reads the file.
    for name, value in [("no-step", "0"), ("tiny-step", "1e-300"), ("huge-limit", "1e300"),
                        ("negative-limit", "-1800")]:
        key = "HigherFrequencyLimit" if "limit" in name else "FrequencyStep"
        yield Case("setting-" + name, EITHER, edited(setter("simulator", key, value)))
    yield Case("setting-modes-huge", REFUSED, edited(setter("simulator", "NumberOfModes", "1e9")))
    yield Case("setting-unknown", REFUSED, edited(setter("simulator", "Pressure", "1")))


def injection_cases():
    parameter = lambda *name_and_value: setter("blocks", 0, "parameters", *name_and_value)
    refused = {
        "value-with-a-second-assignment": parameter("length", "30; Temperature = 90"),
        "value-setting-a-block": parameter("length", "30; Bell.r2 = 9"),
        "name-with-an-assignment": parameter("length = 30; Tube.radius", "1"),
        "name-with-a-dot": parameter("Bell.r2", "9"),
        "name-with-a-space": parameter("len gth", "1"),
        "name-empty": parameter("", "1"),
        "setting-with-a-second-assignment": setter("simulator", "Temperature",
                                                    "20; Tube.radius = 3"),
        "setting-name-with-an-assignment": setter("simulator", "Temperature = 90; Losses", "1"),
        "value-with-a-zero": parameter("radius", "0.75\0 + 1"),
        "setting-with-a-zero": setter("simulator", "Temperature", "20\0"),
        "name-with-a-zero": setter("blocks", 0, "name", "Tu\0be"),
        "prototype-with-a-zero": setter("blocks", 0, "prototype", "Cylinder\0Cone"),
        "wire-end-with-a-zero": setter("wires", 0, "from", "Tube\0"),
        "value-empty": parameter("length", ""),
        "value-unknown-name": parameter("length", "Nobody.length"),
        "value-circular": lambda d: (d["blocks"][0]["parameters"].update(length="Bell.length"),
                                     d["blocks"][2]["parameters"].update(length="Tube.length")),
        "value-syntax": parameter("length", "30 +"),
        "value-out-of-range": parameter("length", "-30"),
    }
    for name, change in refused.items():
        yield Case("inject-" + name, REFUSED, edited(change))
    yield Case("raw-zero-after-the-object", REFUSED, text(base()).encode() + b"\0garbage")
    yield Case("raw-zero-inside", REFUSED, replaced('"Tube"', '"Tu\0be"'))


def name_cases():
    huge = "N" * 10_000_000
    yield Case("name-10-MB", REFUSED, edited(setter("blocks", 0, "name", huge)))
    yield Case("prototype-10-MB", REFUSED, edited(setter("blocks", 0, "prototype", huge)))
    yield Case("parameter-name-10-MB", REFUSED, edited(setter("blocks", 0, "parameters",
                                                               huge, "1")))
    yield Case("value-10-MB", REFUSED, edited(setter("blocks", 0, "parameters", "length",
                                                     "1+" * 5_000_000 + "1")))
    yield Case("name-101-characters", REFUSED, edited(setter("blocks", 3, "name", "é" * 101)))
    hundred = "é" * 100
    yield Case("name-100-characters", READ,
               edited(lambda d: (d["blocks"][3].update(name=hundred),
                                 d["wires"][2].update(to=hundred))))
    yield Case("name-empty", REFUSED, edited(setter("blocks", 0, "name", "")))
    yield Case("names-twice", REFUSED, edited(setter("blocks", 1, "name", "Tube")))
    yield Case("prototype-unknown", REFUSED, edited(setter("blocks", 1, "prototype", "Horn")))
    yield Case("prototype-empty-with-parameters", REFUSED,
               edited(setter("blocks", 1, "prototype", "")))
    yield Case("prototype-empty", READ,
               edited(lambda d: d["blocks"][3].update(prototype="", parameters={})))
    yield Case("parameter-unknown", REFUSED,
               edited(setter("blocks", 0, "parameters", "flare", "1")))
    yield Case("names-odd-but-legal", READ, edited(lambda d: (
        d["blocks"][3].update(name="E n\"d\\ ≠ ∞ 🎺"), d["wires"][2].update(to="E n\"d\\ ≠ ∞ 🎺"))))
    yield Case("value-expression-deep", EITHER,
               edited(setter("blocks", 0, "parameters", "length", "(" * 20000 + "1" + ")" * 20000)))


def wire_cases():
    refused = {
        "to-unknown-block": setter("wires", 0, "to", "Nowhere"),
        "from-unknown-block": setter("wires", 1, "from", "Nowhere"),
        "to-itself": setter("wires", 1, "to", "Tube"),
        "output-1": setter("wires", 0, "output", 1),
        "input-1": setter("wires", 0, "input", 1),
        "input-twice": lambda d: d["wires"].append(wire("Hole", "End")),
    }
    for name, change in refused.items():
        yield Case("wire-" + name, REFUSED, edited(change))
    # A drawing may hold a loop; a calculation then has no block to start from.
    yield Case("wire-loop", EITHER, edited(lambda d: d["wires"].append(wire("End", "Tube"))))
    yield Case("wires-none", EITHER, edited(setter("wires", [])))
    yield Case("blocks-none", EITHER, edited(lambda d: d.update(blocks=[], wires=[])))


def syntax_cases():
    original = text(base())
    refused = {
        "empty": b"",
        "blanks": b" \n\t\r\n",
        "null": b"null",
        "list": b"[]",
        "object-empty": b"{}",
        "format-only": b'{"format": "kalvori-circuit"}',
        "text": b'"kalvori-circuit"',
        "truncated": original[: len(original) // 2],
        "trailing-garbage": original + "x",
        "two-objects": original + original,
        "trailing-comma": replaced('"Losses": "1"', '"Losses": "1",'),
        "comment": "/* a circuit */ " + original,
        "single-quotes": replaced('"Tube"', "'Tube'"),
        "nan-literal": replaced('"left": 50', '"left": NaN'),
        "infinity-literal": replaced('"left": 50', '"left": Infinity'),
        "hex-number": replaced('"left": 50', '"left": 0x32'),
        "leading-zero": replaced('"left": 50', '"left": 050'),
        "two-byte-order-marks": "\ufeff\ufeff" + original,
        "utf16": original.encode("utf-16"),
        "utf32": original.encode("utf-32"),
        "invalid-utf8": original.encode().replace(b'"Tube"', b'"Tu\xff\xfebe"', 1),
        "surrogate-in-utf8": replaced('"Tube"', '"Tu\udcffbe"'),
        "overlong-utf8": original.encode().replace(b'"Tube"', b'"Tu\xc0\xafbe"', 1),
        "lone-surrogate": replaced('"Tube"', '"Tu\\ud800be"'),
        "cut-inside-a-character": original.encode().replace(b'"End"', b'"En\xe2\x82"', 1),
        "control-character-in-text": replaced('"Tube"', '"Tu\tbe"'),
        "nested-100000": '{"format": "kalvori-circuit", "deep": ' + "[" * 100000 +
                         "]" * 100000 + "}",
        "nested-objects-100000": '{"deep": ' + '{"a": ' * 100000 + "1" + "}" * 100000 + "}",
        "nested-in-a-valid-file": replaced('"snapToGrid"', '"extra": ' + "[" * 100000 +
                                           "]" * 100000 + ', "snapToGrid"'),
        "binary": bytes(range(256)) * 64,
        "random": os.urandom(1 << 16),
        "key-twice-version": replaced('"version": 1', '"version": 1, "version": 99'),
        "key-twice-parameter": replaced('"radius": "0.75"', '"radius": "0.75", "radius": "9"'),
        "key-twice-blocks": replaced('"snapToGrid"', '"blocks": [], "snapToGrid"'),
        "key-twice-format": replaced('"version"', '"format": "other", "version"'),
    }
    for name, content in refused.items():
        yield Case("syntax-" + name, REFUSED, content)
    read = {
        "byte-order-mark": "\ufeff" + original,
        "crlf": original.replace("\n", "\r\n"),
        "cr": original.replace("\n", "\r"),
        "tabs": original.replace("  ", "\t"),
        "one-line": json.dumps(base()),
        "blanks-around": "\n" * 1000 + " " * (1 << 20) + original + "\n" * 1000,
        "escaped-names": original.replace('"Tube"', '"\\u0054ube"'),
        "unknown-field": replaced('"snapToGrid"', '"comment": "made by hand", "snapToGrid"'),
        "keys-reordered": json.dumps(dict(reversed(list(base().items())))),
    }
    for name, content in read.items():
        yield Case("syntax-" + name, READ, content, blocks=4)


def large_cases():
    yield Case("blocks-100000", READ, chain(100000, length="0.001", radius="0.5"))
    yield Case("blocks-100000-far-apart", READ, {
        **chain(100000, length="0.001", radius="0.5"),
        "blocks": [{"name": f"B{i}", "prototype": "Cylinder", "left": (i * 7919) % 1048000,
                    "top": (i * 104729) % 1048000, "parameters": {}} for i in range(100000)]})
    yield Case("side-branches-nested-20000", READ, nested_branches(20000))
    yield Case("side-branches-100000", READ, {
        **chain(2), "blocks": [{"name": f"S{i}", "prototype": "Cylinder", "left": 0, "top": 0,
                                "parameters": {"length": "0.1", "radius": "0.1"}}
                               for i in range(50000)],
        "wires": [wire("S0", f"S{i}") for i in range(1, 50000)]})
    # A value leads through at most 1000 references.
    yield Case("references-1000", READ, reference_chain(1000))
    yield Case("references-50000", REFUSED, reference_chain(50000))


def special_file_cases():
    def fifo(path):
        os.mkfifo(path)

    def link(target):
        return lambda path: os.symlink(target, path)

    def loop(path):
        os.symlink(path.name, path)

    def directory(path):
        path.mkdir()

    def sparse(path):
        with open(path, "wb") as out:
            out.write(text(base()).encode())
            out.truncate((256 << 20) + 1)

    def unreadable(path):
        path.write_text(text(base()))
        path.chmod(0)

    def missing(path):
        pass

    for name, make in [("fifo", fifo), ("dev-zero", link("/dev/zero")),
                       ("dev-urandom", link("/dev/urandom")), ("dev-null", link("/dev/null")),
                       ("symlink-loop", loop), ("directory", directory),
                       ("larger-than-256-MB", sparse), ("missing", missing)]:
        yield Case("file-" + name, REFUSED, make=make)
    # Whoever may read every file reads this one too.
    yield Case("file-unreadable", EITHER if os.geteuid() == 0 else REFUSED, make=unreadable)
    yield Case("file-symlink-to-a-circuit", READ, make=link("syntax-crlf.kalvori"), blocks=4)


def all_cases():
    return [*field_type_cases(), *missing_field_cases(), *fingering_cases(), *tone_hole_cases(),
            *number_cases(), *injection_cases(), *name_cases(), *wire_cases(), *syntax_cases(),
            *large_cases(), *special_file_cases()]


# The cases of many thousands of blocks, each taking seconds to read and calculate.
LARGE = ("blocks-100000", "side-branches-", "references-50000")


def write_all(folder, only=None, large=True):
    """Writes the cases (those whose name holds one of the texts in only, when given; without
    the large ones unless large)."""
    cases = [c for c in all_cases() if (not only or any(part in c.name for part in only)) and
             (large or not any(c.name.startswith(part) for part in LARGE))]
    names = [c.name for c in cases]
    assert len(names) == len(set(names)), "two cases of one name"
    for case in cases:
        case.write(folder)
    return cases


if __name__ == "__main__":
    import sys
    for case in write_all(sys.argv[1]):
        print(case.expect, case.path)
