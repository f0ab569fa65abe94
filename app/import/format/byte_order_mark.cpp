// The UTF-8 byte order mark some editors put at the start of text files.
#include "import/format/byte_order_mark.h"

namespace format {

std::string_view SkipByteOrderMark(std::string_view text)
{
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    return text.substr(0, Mark.size()) == Mark ? text.substr(Mark.size()) : text;
}

} // namespace format
