#pragma once

#include <QRect>
#include <QSize>

// Margins of a printed page in tenths of a millimetre.
struct PrintMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const PrintMargins&) const = default;
};

// Where a report page may be drawn: the printable rectangle from the paper size, the chosen
// margins and the printer's unprintable margins, and the page's logical units of 0.25 mm.
namespace PrintPageGeometry {

inline constexpr PrintMargins kStartMargins{150, 250, 150, 250};
// A logical unit is 2.5 tenths of a millimetre; 101.6 of them make an inch.
inline constexpr double kTenthsPerUnit = 2.5;
inline constexpr double kUnitsPerInch = 254.0 / kTenthsPerUnit;

// Each margin at least the printer's unprintable margin on that side.
PrintMargins atLeastUnprintable(const PrintMargins& chosen, const PrintMargins& unprintable);
// The printable rectangle in tenths of a millimetre from the paper's top-left corner.
QRect printableTenths(QSize paperTenths, const PrintMargins& chosen,
                      const PrintMargins& unprintable);
// A rectangle in tenths of a millimetre in logical units.
QRect toUnits(const QRect& tenths);

} // namespace PrintPageGeometry
