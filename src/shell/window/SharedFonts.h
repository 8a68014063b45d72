#pragma once

#include <QFont>
#include <array>

// The five fonts the windows, the chart and the printed report share, made once at start-up:
// the face "Tahoma" where the system has it, else the system's sans face, at pixel heights 15,
// 13, 21 (drawn turned by 90 degrees), 21 and 30.
class SharedFonts {
public:
    static constexpr int kCount = 5;
    static constexpr std::array<int, kCount> kPixelHeights{15, 13, 21, 21, 30};
    // Font 3 is the one for text turned by 90 degrees (a vertical axis caption).
    static constexpr int kRotatedFont = 3;

    // Creates the fonts; safe to call again.
    static void create();
    // Font n, 1 to 5.
    static const QFont& font(int n);
    static QString faceName();

private:
    static std::array<QFont, kCount>& fonts();
};
