// Turning a bore list's (position, diameter) pairs into cone segments.
#include "import/format/bore_list.h"

#include "import/format/bore_number_reader.h"
#include "import/format/byte_order_mark.h"

#include <cmath>
#include <optional>

namespace format {

// Pulls numbers from a BoreNumberReader two at a time and hands a cone to addCone for each pair
// that moves the bore forward. The loop body runs at least once, so an empty text compares (0, 0)
// with (0, 0) and makes nothing.
BoreListEnd ReadBoreList(std::string_view text,
                         const std::function<void(const ConeSegment&)>& addCone)
{
    BoreNumberReader reader(SkipByteOrderMark(text));
    std::optional<double> referencePosition = reader.Next();
    std::optional<double> referenceDiameter = reader.Next();
    if (!referencePosition || !referenceDiameter)
        return BoreListEnd::Overflow;
    do {
        const std::optional<double> position = reader.Next();
        const std::optional<double> diameter = reader.Next();
        if (!position || !diameter)
            return BoreListEnd::Overflow;
        if (*position > *referencePosition && *diameter > 0) {
            const double length = *position - *referencePosition;
            // Two finite positions can still differ by infinity, as 1e308 and -1e308 do.
            if (!std::isfinite(length))
                return BoreListEnd::Overflow;
            addCone({length, *referenceDiameter / 2, *diameter / 2});
            // The reference moves only with an accepted pair: (0, 10), (50, 0), (100, 12) gives
            // one cone of length 100 with radii 5 and 6.
            referencePosition = position;
            referenceDiameter = diameter;
        }
    } while (!reader.AtEnd());
    return BoreListEnd::EndOfText;
}

} // namespace format
