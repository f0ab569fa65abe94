// Circuit files: writing a document as JSON and reading one back with every field checked.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <formats/circuit_file.h>
#include <formats/impedance_csv.h>
#include <formats/note_names.h>
#include <formats/text_input.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

namespace format {

namespace {

// Keys stay in the order written, so that a file reads top-down like the circuit it holds.
using Json = nlohmann::ordered_json;

// A list that holds a name twice gives one field, since object[...] finds the field already there:
// it stays at the first one's place with the last one's value.
Json ParametersObject(const std::vector<CircuitParameter>& parameters)
{
    // Made an object before the loop, so that an empty list is written as {}. A default Json is
    // null, which FieldReader::Parameters refuses on reading.
    Json object = Json::object();
    for (const CircuitParameter& parameter : parameters)
        object[parameter.Name] = parameter.Value;
    return object;
}

// A parameter's or a setting's name as the library spells one: letters, digits and "_".
bool IsParameterName(const std::string& name)
{
    // The test for an empty name is needed because all_of is true of an empty range.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        // Spelled out as ranges, not isalnum, so that the locale has no say and a byte of a
        // non-ASCII character is refused. A digit may come first.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

// Reads the fields of one JSON object, naming it in every refusal ("blocks[3] (\"C1\")").
class FieldReader
{
public:
    // Keeps a reference to the object, not a copy, so the object must outlive the reader. Where is
    // set before the body runs, so the refusal below can already name its place.
    FieldReader(const Json& object, std::string where) : Object(object), Where(std::move(where))
    {
        if (!Object.is_object())
            Fail("is not a JSON object");
    }

    // Readers start with the index alone and call this once the name is read: a missing name is
    // refused as blocks[3], a later fault of the same block with its name as well.
    void Rename(std::string where) { Where = std::move(where); }

    // Does not return, which the methods below rely on: they dereference the field they looked up
    // right after the check, with no other way out.
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw CircuitFileError("circuit file: " + Where + " " + what);
    }

    // The reference returned points into the object, so it lives as long as the parsed file does.
    // Types must match exactly, with nothing converted: true is not taken for 1, nor 5.0 for a
    // whole number.
    const Json& Field(const char* key, Json::value_t type, const char* typeName) const
    {
        const auto found = Object.find(key);
        if (found == Object.end())
            Fail("has no field \"" + std::string(key) + "\"");
        // The parser stores 5 as number_unsigned and -5 as number_integer. Asking for a whole
        // number must take both, or a plain 5 would be refused.
        const bool typeMatches =
            found->type() == type || (type == Json::value_t::number_integer &&
                                      found->type() == Json::value_t::number_unsigned);
        if (!typeMatches)
            Fail("has a field \"" + std::string(key) + "\" that is not " + typeName);
        return *found;
    }

    // Names reach the library as C texts, which a zero character would cut short.
    std::string Text(const char* key) const
    {
        std::string text = Field(key, Json::value_t::string, "a text").get<std::string>();
        if (text.find('\0') != std::string::npos)
            Fail("has a field \"" + std::string(key) + "\" that holds a zero character");
        return text;
    }

    // Only the JSON words true and false pass; 0, 1 or "true" in quotes are refused by their type.
    bool Flag(const char* key) const
    {
        return Field(key, Json::value_t::boolean, "true or false").get<bool>();
    }

    // A whole number from 0 up to largest.
    int Count(const char* key, int largest = std::numeric_limits<int>::max()) const
    {
        // The range is tested in the type the parser stored, before any narrowing. 4294967296
        // would become 0 in a 32-bit int, and 18446744073709551615 would become -1 as an int64_t;
        // compared unsigned, both are above largest and refused. The largest passed in must not be
        // negative, since it is cast to unsigned here.
        const Json& field = Field(key, Json::value_t::number_integer, "a whole number");
        if (field.is_number_unsigned()
                ? field.get<std::uint64_t>() > static_cast<std::uint64_t>(largest)
                : field.get<std::int64_t>() < 0 || field.get<std::int64_t>() > largest)
            Fail("has a field \"" + std::string(key) + "\" out of the range 0 to " +
                 std::to_string(largest));
        // Cannot lose anything: the value is from 0 to largest by now, which fits both types.
        return static_cast<int>(field.get<std::int64_t>());
    }

    const Json& Array(const char* key) const { return Field(key, Json::value_t::array, "a list"); }

    // A field of any type.
    const Json& Member(const char* key) const
    {
        // Gives the field whatever its type; callers must test the type before get, which throws
        // the library's own exception on a mismatch, not a CircuitFileError.
        const auto found = Object.find(key);
        if (found == Object.end())
            Fail("has no field \"" + std::string(key) + "\"");
        return *found;
    }

    // A number greater than 0.
    double Positive(const char* key) const
    {
        const Json& field = Member(key);
        // Whole and fractional numbers both pass, so 440 and 440.0 read alike. The comparison is
        // negated so that anything not above 0 fails, 0 itself included.
        if (!field.is_number() || !(field.get<double>() > 0))
            Fail("has a field \"" + std::string(key) + "\" that is not a number greater than 0");
        return field.get<double>();
    }

    std::vector<CircuitParameter> Parameters(const char* key) const
    {
        std::vector<CircuitParameter> parameters;
        // The fields come in the order of the file, as ordered_json keeps them, so the list has
        // that order too. Names are distinct here: Parse has already refused an object with the
        // same field twice.
        for (const auto& [name, value] : Field(key, Json::value_t::object, "an object").items()) {
            const std::string where = "a value of \"" + std::string(key) + "\" . " + Quoted(name);
            if (!IsParameterName(name))
                Fail("has in \"" + std::string(key) + "\" " + Quoted(name) +
                     ", which is not a parameter name (letters, digits and \"_\")");
            // Values are texts even when they are numbers: "12.5" passes and a bare 12.5 is
            // refused. They may be expressions, so they are kept as written and not evaluated.
            if (!value.is_string())
                Fail("has " + where + " that is not a text");
            // Each value becomes one assignment of the library's text: a ";" would start
            // another, and a zero character would end the text there.
            const std::string text = value.get<std::string>();
            if (text.find('\0') != std::string::npos)
                Fail("has " + where + " that holds a zero character");
            if (text.find(';') != std::string::npos)
                Fail("has " + where + " that is more than one expression (it holds \";\")");
            parameters.push_back({name, text});
        }
        return parameters;
    }

private:
    const Json& Object;
    std::string Where;
};

// Counts UTF-8 code points by leaving out continuation bytes, those of the form 10xxxxxx. "é" is
// the bytes C3 A9: C3 & C0 is C0 and counts, A9 & C0 is 80 and does not, so it is one character. A
// letter followed by a separate combining accent counts as two.
std::size_t CharacterCount(const std::string& utf8)
{
    std::size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Checks what one block can tell by itself; whether its name is distinct waits for
// CheckNamesAndWires, which sees them all. The first fault met is thrown, so the order of the
// reads decides which one a user hears of.
CircuitBlock ReadBlock(const Json& object, std::size_t index)
{
    FieldReader fields(object, "blocks[" + std::to_string(index) + "]");
    CircuitBlock block;
    block.Name = fields.Text("name");
    fields.Rename("blocks[" + std::to_string(index) + "] (" + Quoted(block.Name) + ")");
    if (block.Name.empty())
        fields.Fail("has an empty name");
    // The limit is in characters, not bytes, so a name in accented letters may be as long as a
    // plain one.
    if (CharacterCount(block.Name) > MaxCircuitNameLength)
        fields.Fail("has a name longer than " + std::to_string(MaxCircuitNameLength) +
                    " characters");
    block.Prototype = fields.Text("prototype");
    block.Left = fields.Count("left", MaxCircuitCoordinate);
    block.Top = fields.Count("top", MaxCircuitCoordinate);
    block.Parameters = fields.Parameters("parameters");
    // An empty prototype is allowed by itself; only parameters that would belong to no prototype
    // are refused.
    if (block.Prototype.empty() && !block.Parameters.empty())
        fields.Fail("has parameters but no prototype");
    return block;
}

CircuitWire ReadWire(const Json& object, std::size_t index)
{
    const FieldReader fields(object, "wires[" + std::to_string(index) + "]");
    // Elements of a braced list are evaluated from left to right, so the fields are read, and
    // refused, in this order. The upper limit of the ports and the names of the blocks are checked
    // later, in CheckNamesAndWires.
    return {fields.Text("from"), fields.Count("output"), fields.Text("to"), fields.Count("input")};
}

// "Open" or "Closed" for a state written in any letter case; empty for another text.
std::string HoleStateName(const std::string& text)
{
    // The result is the spelling of this list, not that of the text: "oPEN" gives "Open".
    // Documents read from files therefore hold one spelling per state, and HoleSetting can compare
    // states exactly.
    for (const char* state : {"Open", "Closed"}) {
        const std::string name = state;
        // The sizes must be compared first: std::equal takes the length from text alone and would
        // read past the end of a shorter name.
        if (text.size() == name.size() &&
            std::equal(text.begin(), text.end(), name.begin(), [](char a, char b) {
                // tolower is undefined for a negative argument, and a char of a non-ASCII byte may
                // be negative; hence the casts.
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return name;
    }
    return {};
}

// Reads one row without knowing the blocks. That its holes exist and that its name is not used
// twice is for CheckFingerings, once the whole table is read.
Fingering ReadFingering(const Json& object, std::size_t index)
{
    const std::string where = "fingerings.rows[" + std::to_string(index) + "]";
    FieldReader fields(object, where);
    Fingering row;
    row.Name = fields.Text("name");
    fields.Rename(where + " (" + Quoted(row.Name) + ")");
    if (row.Name.empty())
        fields.Fail("has an empty name");
    if (CharacterCount(row.Name) > MaxCircuitNameLength)
        fields.Fail("has a name longer than " + std::to_string(MaxCircuitNameLength) +
                    " characters");
    const Json& note = fields.Member("note");
    // A note is kept in the form it was given, as a name or as hertz, and only one of the two is
    // set. FingeringsObject tells them apart by whether Name is empty, so a name is not to be
    // turned into a frequency here.
    if (note.is_string() && NoteFrequency(note.get<std::string>()))
        row.Note.Name = note.get<std::string>();
    else if (note.is_number() && note.get<double>() > 0)
        row.Note.Frequency = note.get<double>();
    else
        fields.Fail("has a note that is neither a note name (such as \"E3\", \"F#4\" or "
                    "\"Bb3\") nor a frequency in hertz greater than 0");
    row.Register = fields.Count("register");
    // Count takes 0 as well, and registers start at 1, so 0 needs this test of its own.
    if (row.Register < 1)
        fields.Fail("has a register below 1 (1 plays at the first resonance)");
    // The weight is optional, and a missing one leaves the value Fingering starts with.
    // FingeringsObject leaves out a weight of 1, so that starting value has to be 1 for a row to
    // read back equal. The lookup below is on a const object, where [] needs a key that exists.
    if (object.contains("weight")) {
        const Json& weight = object["weight"];
        if (!weight.is_number() || !(weight.get<double>() >= 0))
            fields.Fail("has a weight that is not a number of 0 or more");
        row.Weight = weight.get<double>();
    }
    for (const auto& [block, state] :
         fields.Field("holes", Json::value_t::object, "an object").items()) {
        // A state that is not a text becomes an empty name, so it meets the same refusal as an
        // unknown word.
        const std::string name = state.is_string() ? HoleStateName(state.get<std::string>()) : "";
        if (name.empty())
            fields.Fail("gives the hole " + Quoted(block) +
                        " a state that is neither \"Open\" nor \"Closed\"");
        row.Holes.push_back({block, name});
    }
    return row;
}

// The rows are read in order and keep their place, since refusals name a row by its index.
FingeringTable ReadFingerings(const Json& object)
{
    const FieldReader fields(object, "fingerings");
    FingeringTable table;
    table.A4 = fields.Positive("a4");
    const std::string resonance = fields.Text("resonance");
    // Matched exactly, unlike the states of holes: "Peak" is refused.
    if (resonance != "peak" && resonance != "minimum")
        fields.Fail("has a field \"resonance\" that is neither \"peak\" nor \"minimum\"");
    table.Resonance = resonance == "peak" ? SoundingExtremum::Peak : SoundingExtremum::Minimum;
    const Json& rows = fields.Array("rows");
    for (std::size_t i = 0; i < rows.size(); ++i)
        table.Rows.push_back(ReadFingering(rows[i], i));
    return table;
}

// Rows of distinct names, each hole a ToneHole block of the circuit.
void CheckFingerings(const CircuitDocument& document)
{
    // Needs document.Fingerings to be set, and block names already found distinct by
    // CheckNamesAndWires: emplace would keep only the first of two equal names. The pointers go
    // into document.Blocks, which must not change while the map is in use.
    std::unordered_map<std::string, const CircuitBlock*> blocks;
    for (const CircuitBlock& block : document.Blocks)
        blocks.emplace(block.Name, &block);
    std::unordered_map<std::string, std::size_t> rowIndex;
    const std::vector<Fingering>& rows = document.Fingerings->Rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string where =
            "circuit file: fingerings.rows[" + std::to_string(i) + "] (" + Quoted(rows[i].Name) + ")";
        // When the name is already there, emplace adds nothing and found is the earlier entry.
        // With rows 0 and 2 of one name, the refusal at i = 2 is about rows[2] and points back to
        // rows[0].
        const auto [found, added] = rowIndex.emplace(rows[i].Name, i);
        if (!added)
            throw CircuitFileError(where + " has the name of fingerings.rows[" +
                                   std::to_string(found->second) + "]");
        for (const HoleSetting& hole : rows[i].Holes) {
            const auto block = blocks.find(hole.Block);
            if (block == blocks.end())
                throw CircuitFileError(where + " names the hole " + Quoted(hole.Block) +
                                       ", which is no block of the circuit");
            if (block->second->Prototype != ToneHolePrototype)
                throw CircuitFileError(where + " names the hole " + Quoted(hole.Block) +
                                       ", which is not a ToneHole block");
        }
    }
}

// The counterpart of ReadFingerings: what is left out or spelled here must be what that function
// takes.
Json FingeringsObject(const FingeringTable& table)
{
    Json rows = Json::array();
    for (const Fingering& row : table.Rows) {
        // Starts as an object so that a row without holes writes {}, not null, which ReadFingering
        // would refuse.
        Json holes = Json::object();
        for (const HoleSetting& hole : row.Holes)
            holes[hole.Block] = hole.State;
        // The library makes an object of a braced list when each element is a pair that starts
        // with a text. Both branches of the note are wrapped in Json because a conditional needs
        // one type.
        Json written = {{"name", row.Name},
                        {"note", row.Note.Name.empty() ? Json(row.Note.Frequency)
                                                       : Json(row.Note.Name)},
                        {"register", row.Register}};
        if (row.Weight != 1)
            written["weight"] = row.Weight;
        // Added after the weight on purpose: fields are written in the order they are added, so
        // the weight, when there is one, stands before the holes.
        written["holes"] = holes;
        rows.push_back(written);
    }
    return {{"a4", table.A4},
            {"resonance", table.Resonance == SoundingExtremum::Peak ? "peak" : "minimum"},
            {"rows", rows}};
}

// Tests only what the entry says by itself. Whether the block gives such a parameter, with a value
// inside the bounds, is for CheckOptimisationProblem.
FreeParameter ReadFreeParameter(const Json& object, std::size_t index)
{
    const std::string where = "optimise.free[" + std::to_string(index) + "]";
    FieldReader fields(object, where);
    FreeParameter free;
    free.Block = fields.Text("block");
    free.Parameter = fields.Text("parameter");
    fields.Rename(where + " (" + Quoted(free.Block + "." + free.Parameter) + ")");
    // Pairs each key with the member it fills, so that both bounds go through one check. Whole
    // numbers and negative ones pass.
    for (const auto& [key, bound] : {std::pair{"min", &free.Min}, std::pair{"max", &free.Max}}) {
        const Json& field = fields.Member(key);
        if (!field.is_number())
            fields.Fail("has a field \"" + std::string(key) + "\" that is not a number");
        *bound = field.get<double>();
    }
    // Equal bounds are refused too, as they would leave the parameter nothing to vary over.
    if (!(free.Min < free.Max))
        fields.Fail("has a min that is not below its max");
    return free;
}

OptimisationProblem ReadOptimise(const Json& object)
{
    const FieldReader fields(object, "optimise");
    OptimisationProblem problem;
    const Json& free = fields.Array("free");
    for (std::size_t i = 0; i < free.size(); ++i)
        problem.Free.push_back(ReadFreeParameter(free[i], i));
    return problem;
}

} // namespace

// Tests the free parameters against the blocks of the document and throws CircuitFileError at the
// first that does not fit. It takes any document, not only one just read, so it assumes nothing
// that ReadFreeParameter has checked. A document without a problem, or with an empty list, passes.
void CheckOptimisationProblem(const CircuitDocument& document)
{
    if (!document.Optimise)
        return;
    std::unordered_map<std::string, const CircuitBlock*> blocks;
    for (const CircuitBlock& block : document.Blocks)
        blocks.emplace(block.Name, &block);
    std::unordered_map<std::string, std::size_t> named;
    const std::vector<FreeParameter>& free = document.Optimise->Free;
    for (std::size_t i = 0; i < free.size(); ++i) {
        const std::string target = free[i].Block + "." + free[i].Parameter;
        const std::string where = "circuit file: optimise.free[" + std::to_string(i) + "] (" +
                                  Quoted(target) + ")";
        // The index stored is that of the first entry for a target, so a repeat can name the entry
        // it repeats.
        const auto [earlier, first] = named.emplace(target, i);
        if (!first)
            throw CircuitFileError(where + " names the parameter of optimise.free[" +
                                   std::to_string(earlier->second) + "]");
        const auto block = blocks.find(free[i].Block);
        if (block == blocks.end())
            throw CircuitFileError(where + " names the block " + Quoted(free[i].Block) +
                                   ", which is no block of the circuit");
        const std::vector<CircuitParameter>& parameters = block->second->Parameters;
        const auto parameter =
            std::find_if(parameters.begin(), parameters.end(), [&](const CircuitParameter& p) {
                return p.Name == free[i].Parameter;
            });
        if (parameter == parameters.end())
            throw CircuitFileError(where + " names the parameter " + Quoted(free[i].Parameter) +
                                   ", which the block " + Quoted(free[i].Block) +
                                   " does not give");
        // A free parameter must be given as a number to start from: "12.5" passes, while an
        // expression such as "2*3" gives nullopt and is refused.
        const std::optional<double> value = PlainNumber(parameter->Value);
        if (!value)
            throw CircuitFileError(where + " is " + Quoted(parameter->Value) +
                                   ", not a number: a parameter given by an expression follows "
                                   "the others and cannot be free");
        // Repeated from ReadFreeParameter for documents that did not come from a file. Negating
        // the comparison also catches a bound that is NaN, for which every comparison is false.
        if (!(free[i].Min < free[i].Max))
            throw CircuitFileError(where + " has a min that is not below its max");
        // The bounds themselves are allowed: with 5 to 10, a value of 5 passes and 4.9 is refused.
        // The message shows the value as the text the block holds, not as a reformatted number.
        if (!(*value >= free[i].Min && *value <= free[i].Max))
            throw CircuitFileError(where + " is " + parameter->Value +
                                   ", outside its bounds " + CsvNumber(free[i].Min) + " to " +
                                   CsvNumber(free[i].Max));
    }
}

namespace {

Json OptimiseObject(const OptimisationProblem& problem)
{
    // An array from the start, so that a problem with nothing free writes [] and not null, which
    // ReadOptimise would refuse.
    Json free = Json::array();
    for (const FreeParameter& parameter : problem.Free)
        free.push_back({{"block", parameter.Block},
                        {"parameter", parameter.Parameter},
                        {"min", parameter.Min},
                        {"max", parameter.Max}});
    return {{"free", free}};
}

// Gives, for example, wires[2] ("A" output 0 to "B" input 0). The index is the wire's place in the
// file, which finds it even when Quoted has shortened the names.
std::string WireText(const CircuitWire& wire, std::size_t index)
{
    return "wires[" + std::to_string(index) + "] (" + Quoted(wire.From) + " output " +
           std::to_string(wire.Output) + " to " + Quoted(wire.To) + " input " +
           std::to_string(wire.Input) + ")";
}

// Runs after all blocks and wires are read, since a wire may name any block. Names are compared
// byte for byte, so "c1" and "C1" are two blocks.
void CheckNamesAndWires(const CircuitDocument& document)
{
    std::unordered_map<std::string, std::size_t> blockIndex;
    for (std::size_t i = 0; i < document.Blocks.size(); ++i) {
        const auto [found, added] = blockIndex.emplace(document.Blocks[i].Name, i);
        if (!added)
            throw CircuitFileError("circuit file: blocks[" + std::to_string(found->second) +
                                   "] and blocks[" + std::to_string(i) + "] are both named " +
                                   Quoted(document.Blocks[i].Name));
    }
    std::unordered_map<std::string, std::size_t> wiredInputs; // block name, by its wire
    for (std::size_t i = 0; i < document.Wires.size(); ++i) {
        const CircuitWire& wire = document.Wires[i];
        // Each call throws, so the checks below stand in sequence: each may rely on those before
        // it having passed.
        const auto fail = [&](const std::string& what) {
            throw CircuitFileError("circuit file: " + WireText(wire, i) + " " + what);
        };
        for (const std::string* name : {&wire.From, &wire.To})
            if (blockIndex.count(*name) == 0)
                fail("names no block of the circuit: " + Quoted(*name));
        if (wire.Output >= CircuitPortsPerSide)
            fail("names an output port that blocks do not have (they have output 0)");
        if (wire.Input >= CircuitPortsPerSide)
            fail("names an input port that blocks do not have (they have input 0)");
        if (wire.From == wire.To)
            fail("joins a block to itself");
        // The zero character keeps name and number apart, and no name read from a file holds one.
        // Without it, input 10 of a block "B" and input 0 of a block "B1" would both give "B10".
        const std::string input = wire.To + '\0' + std::to_string(wire.Input);
        // Only inputs are recorded, so one output may feed several wires while an input takes one.
        const auto [earlier, first] = wiredInputs.emplace(input, i);
        if (!first)
            fail("wires an input port already wired by wires[" + std::to_string(earlier->second) +
                 "]; an input port takes one wire");
    }
}

// "line 3, column 14", counted as the parser's own messages count.
std::string LineAndColumn(std::string_view text, std::size_t position)
{
    const std::string_view before = text.substr(0, position);
    // Without a line feed rfind gives npos, the largest size_t, and adding 1 wraps it round to 0.
    const std::size_t lineStart = before.rfind('\n') + 1; // 0 on the first line
    return "line " + std::to_string(std::count(before.begin(), before.end(), '\n') + 1) +
           ", column " + std::to_string(position - lineStart);
}

// A text that does not start as a JSON object is no circuit file, whatever else is wrong in it.
void RefuseAllButAnObject(std::string_view text)
{
    // Returns quietly when the text starts with "{", so callers run it just before throwing a more
    // precise message. The trimming also takes off zero bytes, so a text of nothing else counts as
    // empty.
    const std::string_view start = TrimControl(SkipByteOrderMark(text));
    if (start.empty() || start.front() != '{')
        throw CircuitFileError("not a Kalvori circuit file: the text is not a JSON object");
}

// A circuit file nests five deep; a copy or destruction of a value recurses once per level, so
// that a few hundred thousand levels would overflow the stack.
constexpr int MaxNesting = 64;

// A pass over the text before the parser builds its values. It finds what the parser would take
// without a word: nesting beyond MaxNesting, and a field written twice in one object (the parser
// keeps one of them). And it keeps where and on what it stopped at a syntax error, which the
// parser's exception for a number beyond a double's range does not say.
class StructureCheck final : public nlohmann::json_sax<Json>
{
public:
    // A handler that returns true lets the pass go on, and false ends it at once. Single values
    // have nothing to check here, so their handlers just go on.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override
    {
        // Each object gets its own set of keys, and end_object drops it again. In {"a": {"b": 1},
        // "b": 2} the inner "b" is gone when the outer one comes, so it is no repeat. Arrays need
        // no set: keys come only inside objects, and those push their own.
        Keys.emplace_back();
        return Enter();
    }
    bool key(string_t& name) override
    {
        if (Keys.back().insert(name).second)
            return true;
        Problem = "has the field " + Quoted(name) + " twice in one object";
        return false;
    }
    bool end_object() override
    {
        Keys.pop_back();
        --Depth;
        return true;
    }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override
    {
        --Depth;
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const Json::exception&) override
    {
        // Returning false leaves Problem empty: a syntax error is not reported from here but by
        // Json::parse, which meets it again in Parse.
        Position = position;
        Token = token;
        return false;
    }

    std::string Problem;      // empty: none found
    std::size_t Position = 0; // characters read up to a syntax error
    std::string Token;        // the token read last then

private:
    bool Enter()
    {
        // The outermost value is level 1, so 64 levels pass and the 65th stops the pass.
        if (++Depth <= MaxNesting)
            return true;
        Problem = "nests lists and objects more than " + std::to_string(MaxNesting) + " deep";
        return false;
    }

    int Depth = 0;
    std::vector<std::unordered_set<std::string>> Keys; // of each object being read
};

// Goes over the text twice, first with StructureCheck and then to build the values. Each failure
// first asks RefuseAllButAnObject, so that a picture or a plain text is called no circuit file
// instead of a broken one. Valid JSON that is not an object, such as [1], does come back from
// here; ReadCircuitFile refuses it.
Json Parse(std::string_view text)
{
    // The parser would take a zero byte for the end of the text and ignore what follows; JSON
    // holds none outside its strings, where it is written \u0000.
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        RefuseAllButAnObject(text);
        throw CircuitFileError("the circuit file is truncated or malformed: a zero byte at " +
                               LineAndColumn(text, zero));
    }
    StructureCheck check;
    Json::sax_parse(text, &check);
    // The result of sax_parse is not needed: false with an empty Problem means a syntax error,
    // which the parser below throws with its own wording. This test must come before that parse,
    // which would build any depth of nesting.
    if (!check.Problem.empty()) {
        RefuseAllButAnObject(text);
        throw CircuitFileError("the circuit file " + check.Problem);
    }
    try {
        return Json::parse(text);
    } catch (const Json::out_of_range&) { // the parser throws it for a number alone
        // For a number such as 1e999 the first pass stopped at the same place, so check still
        // holds its position and its digits.
        RefuseAllButAnObject(text);
        throw CircuitFileError("the circuit file has a number beyond the range of a double at " +
                               LineAndColumn(text, check.Position) + ": " + check.Token);
    } catch (const Json::parse_error& error) {
        RefuseAllButAnObject(text);
        // Without the library's tag "[json.exception.parse_error.101] ", which tells a user
        // nothing.
        const std::string reason = error.what();
        // The tag holds no blank, so the first "] " is its end; adding 2 skips the bracket and the
        // blank, and the message starts at the parser's own words. A message without a tag is
        // shown whole.
        const std::size_t tagEnd = reason.find("] ");
        throw CircuitFileError("the circuit file is truncated or malformed: " +
                               (tagEnd == std::string::npos ? reason : reason.substr(tagEnd + 2)));
    }
}

} // namespace

bool CircuitParameter::operator==(const CircuitParameter& other) const
{
    return Name == other.Name && Value == other.Value;
}

bool CircuitBlock::operator==(const CircuitBlock& other) const
{
    // The parameters compare as a list, so the same ones in another order make two blocks unequal.
    return Name == other.Name && Prototype == other.Prototype && Left == other.Left &&
           Top == other.Top && Parameters == other.Parameters;
}

bool CircuitWire::operator==(const CircuitWire& other) const
{
    return From == other.From && Output == other.Output && To == other.To && Input == other.Input;
}

bool TargetNote::operator==(const TargetNote& other) const
{
    // Frequencies compare exactly, without a tolerance.
    return Name == other.Name && Frequency == other.Frequency;
}

bool HoleSetting::operator==(const HoleSetting& other) const
{
    return Block == other.Block && State == other.State;
}

bool Fingering::operator==(const Fingering& other) const
{
    return Name == other.Name && Note == other.Note && Register == other.Register &&
           Holes == other.Holes && Weight == other.Weight;
}

bool FreeParameter::operator==(const FreeParameter& other) const
{
    return Block == other.Block && Parameter == other.Parameter && Min == other.Min &&
           Max == other.Max;
}

bool OptimisationProblem::operator==(const OptimisationProblem& other) const
{
    return Free == other.Free;
}

bool FingeringTable::operator==(const FingeringTable& other) const
{
    return A4 == other.A4 && Resonance == other.Resonance && Rows == other.Rows;
}

bool CircuitDocument::operator==(const CircuitDocument& other) const
{
    return Settings == other.Settings &&
           SnapToGrid == other.SnapToGrid && Blocks == other.Blocks && Wires == other.Wires &&
           Fingerings == other.Fingerings && Optimise == other.Optimise;
}

// Gives the lowest version whose readers take the content: ReadCircuitFile refuses both fields in
// files below the newest version. A table or problem that is present but empty still counts,
// because it is written too.
int CircuitVersionOf(const CircuitDocument& document)
{
    return document.Fingerings || document.Optimise ? NewestCircuitFormatVersion
                                                    : CircuitFormatVersion;
}

// The whole text, blanks at its ends aside, must be one finite number. " 12.5 " gives 12.5, while
// "12.5mm" stops before the end, "inf" is not finite, 1e999 is out of range, and an empty text has
// no digits: these give nullopt. from_chars takes no leading "+" and uses "." in every locale.
std::optional<double> PlainNumber(const std::string& text)
{
    const std::string_view trimmed = TrimControl(text);
    double value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto result = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The version written comes from the content, not from document.Version, so a file of an older
// version that has gained a fingering table is saved as the newest.
std::string WriteCircuitFile(const CircuitDocument& document)
{
    Json file = Json::object();
    file["format"] = CircuitFormatName;
    file["version"] = CircuitVersionOf(document);
    file["simulator"] = ParametersObject(document.Settings);
    file["snapToGrid"] = document.SnapToGrid;
    // The reference holds only until the next field is added to file: ordered_json keeps its
    // fields in a vector, and adding one can move them. The blocks must therefore all be in before
    // file["wires"] is made, and the same goes for wires below.
    Json& blocks = file["blocks"] = Json::array();
    for (const CircuitBlock& block : document.Blocks)
        blocks.push_back({{"name", block.Name},
                          {"prototype", block.Prototype},
                          {"left", block.Left},
                          {"top", block.Top},
                          {"parameters", ParametersObject(block.Parameters)}});
    Json& wires = file["wires"] = Json::array();
    for (const CircuitWire& wire : document.Wires)
        wires.push_back(
            {{"from", wire.From}, {"output", wire.Output}, {"to", wire.To}, {"input", wire.Input}});
    if (document.Fingerings)
        file["fingerings"] = FingeringsObject(*document.Fingerings);
    if (document.Optimise)
        file["optimise"] = OptimiseObject(*document.Optimise);
    // The library checks the texts for UTF-8 only when it dumps them, so a bad name shows up here
    // and not where it was added.
    try {
        return file.dump(2) + "\n";
    } catch (const Json::type_error& error) {
        throw CircuitFileError("the circuit cannot be written: a name or value is not UTF-8 (" +
                               std::string(error.what()) + ")");
    }
}

// Reads in stages, each relying on the one before: syntax, format and version, fields, then the
// checks across blocks, wires and tables. The first fault throws CircuitFileError, and no partly
// read document gets out. Top-level fields it does not know are passed over.
CircuitDocument ReadCircuitFile(std::string_view text)
{
    // Must live to the end of the function, as the readers and the lists below refer into it.
    const Json file = Parse(text);
    // A "format" that is not a text just compares unequal, so it gets this message too and not a
    // library exception.
    if (!file.is_object() || !file.contains("format") || file["format"] != CircuitFormatName)
        throw CircuitFileError(std::string("not a Kalvori circuit file: it has no \"format\": \"") +
                               CircuitFormatName + "\"");
    const FieldReader fields(file, "(top level)");
    CircuitDocument document;
    document.Version = fields.Count("version");
    // Tested before the other fields are read, so that a newer file is refused for its version and
    // not for some field that has changed since.
    if (document.Version > NewestCircuitFormatVersion)
        throw CircuitFileError("the circuit file has format version " +
                               std::to_string(document.Version) +
                               ", written by a newer Kalvori; this one reads versions up to " +
                               std::to_string(NewestCircuitFormatVersion));
    // Count has already refused negative numbers, so this catches 0.
    if (document.Version < 1)
        fields.Fail("has version " + std::to_string(document.Version) + "; versions start at 1");
    document.Settings = fields.Parameters("simulator");
    document.SnapToGrid = fields.Flag("snapToGrid");
    const Json& blocks = fields.Array("blocks");
    for (std::size_t i = 0; i < blocks.size(); ++i)
        document.Blocks.push_back(ReadBlock(blocks[i], i));
    const Json& wires = fields.Array("wires");
    for (std::size_t i = 0; i < wires.size(); ++i)
        document.Wires.push_back(ReadWire(wires[i], i));
    // Has to come before the two checks below, which look blocks up by name and need the names to
    // be distinct.
    CheckNamesAndWires(document);
    if (file.contains("fingerings")) {
        // An older version with this field is refused, not read without it, which would lose the
        // table at the next save.
        if (document.Version < NewestCircuitFormatVersion)
            fields.Fail("has a fingering table, which files of version " +
                        std::to_string(document.Version) + " do not hold");
        document.Fingerings = ReadFingerings(file["fingerings"]);
        CheckFingerings(document);
    }
    if (file.contains("optimise")) {
        if (document.Version < NewestCircuitFormatVersion)
            fields.Fail("has an optimisation problem, which files of version " +
                        std::to_string(document.Version) + " do not hold");
        document.Optimise = ReadOptimise(file["optimise"]);
        // Comes after the blocks are read, since the values to hold against the bounds are theirs.
        CheckOptimisationProblem(document);
    }
    return document;
}

} // namespace format
