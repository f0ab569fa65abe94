// The part of muParser's C interface the expressions use, loaded from the shared muParser when
// the first parser is created. A program linking libvum's objects statically with this file
// (vum-impedance) starts without muParser and the C++ runtime and OpenMP it brings, which runs
// whose values are plain numbers never need. Linked in place of muParser, never beside it.
#include <dlfcn.h>
#include <muParserDLL.h>

namespace {

struct MuParserFunctions
{
    bool loaded = false;
    decltype(&mupCreate) create = nullptr;
    decltype(&mupRelease) release = nullptr;
    decltype(&mupDefineNameChars) defineNameChars = nullptr;
    decltype(&mupClearVar) clearVar = nullptr;
    decltype(&mupSetVarFactory) setVarFactory = nullptr;
    decltype(&mupSetExpr) setExpr = nullptr;
    decltype(&mupGetExprVarNum) getExprVarNum = nullptr;
    decltype(&mupGetExprVar) getExprVar = nullptr;
    decltype(&mupEval) eval = nullptr;
    decltype(&mupError) error = nullptr;
    decltype(&mupErrorReset) errorReset = nullptr;
    decltype(&mupGetErrorMsg) getErrorMsg = nullptr;
};

template <class Function> bool Find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Loaded once, privately (RTLD_LOCAL), so that its C++ runtime serves muParser alone.
MuParserFunctions Load()
{
    MuParserFunctions f;
    void* library = dlopen(VUM_MUPARSER_SONAME, RTLD_NOW | RTLD_LOCAL);
    f.loaded = library != nullptr && Find(library, "mupCreate", f.create) &&
               Find(library, "mupRelease", f.release) &&
               Find(library, "mupDefineNameChars", f.defineNameChars) &&
               Find(library, "mupClearVar", f.clearVar) &&
               Find(library, "mupSetVarFactory", f.setVarFactory) &&
               Find(library, "mupSetExpr", f.setExpr) &&
               Find(library, "mupGetExprVarNum", f.getExprVarNum) &&
               Find(library, "mupGetExprVar", f.getExprVar) && Find(library, "mupEval", f.eval) &&
               Find(library, "mupError", f.error) && Find(library, "mupErrorReset", f.errorReset) &&
               Find(library, "mupGetErrorMsg", f.getErrorMsg);
    return f;
}

const MuParserFunctions& MuParser()
{
    static const MuParserFunctions functions = Load();
    return functions;
}

} // namespace

// Nil when muParser cannot be loaded; every other call comes with a parser this one created.
muParserHandle_t mupCreate(int baseType)
{
    return MuParser().loaded ? MuParser().create(baseType) : nullptr;
}

void mupRelease(muParserHandle_t parser)
{
    MuParser().release(parser);
}

void mupDefineNameChars(muParserHandle_t parser, const muChar_t* characters)
{
    MuParser().defineNameChars(parser, characters);
}

void mupClearVar(muParserHandle_t parser)
{
    MuParser().clearVar(parser);
}

void mupSetVarFactory(muParserHandle_t parser, muFacFun_t factory, void* userData)
{
    MuParser().setVarFactory(parser, factory, userData);
}

void mupSetExpr(muParserHandle_t parser, const muChar_t* expression)
{
    MuParser().setExpr(parser, expression);
}

int mupGetExprVarNum(muParserHandle_t parser)
{
    return MuParser().getExprVarNum(parser);
}

void mupGetExprVar(muParserHandle_t parser, unsigned index, const muChar_t** name, muFloat_t** slot)
{
    MuParser().getExprVar(parser, index, name, slot);
}

muFloat_t mupEval(muParserHandle_t parser)
{
    return MuParser().eval(parser);
}

muBool_t mupError(muParserHandle_t parser)
{
    return MuParser().error(parser);
}

void mupErrorReset(muParserHandle_t parser)
{
    MuParser().errorReset(parser);
}

const muChar_t* mupGetErrorMsg(muParserHandle_t parser)
{
    return MuParser().getErrorMsg(parser);
}
