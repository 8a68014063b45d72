/*
 * Works out the printable rectangle of a sheet in tenths of a millimetre and converts rectangles
 * to the page's logical units.
 */
#include "reports/print/PrintPageGeometry.h"

#include <algorithm>
#include <cmath>

namespace PrintPageGeometry {

PrintMargins atLeastUnprintable(const PrintMargins& chosen, const PrintMargins& unprintable) {
    return {std::max(chosen.left, unprintable.left), std::max(chosen.top, unprintable.top),
            std::max(chosen.right, unprintable.right), std::max(chosen.bottom, unprintable.bottom)};
}

QRect printableTenths(QSize paperTenths, const PrintMargins& chosen,
                      const PrintMargins& unprintable) {
    const PrintMargins m = atLeastUnprintable(chosen, unprintable);
    // A sheet of 2100 x 2970 with the start margins gives 1800 x 2470 at (150, 250), if the
    // printer needs no more.
    return QRect(m.left, m.top, paperTenths.width() - m.right - m.left,
                 paperTenths.height() - m.bottom - m.top);
}

QRect toUnits(const QRect& tenths) {
    // Edges are rounded, not sizes, so rectangles that share an edge still meet after conversion.
    // The rectangle above becomes 720 x 988 at (60, 100).
    const auto unit = [](int tenth) { return int(std::lround(tenth / kTenthsPerUnit)); };
    const int left = unit(tenths.x());
    const int top = unit(tenths.y());
    return QRect(left, top, unit(tenths.x() + tenths.width()) - left,
                 unit(tenths.y() + tenths.height()) - top);
}

} // namespace PrintPageGeometry
