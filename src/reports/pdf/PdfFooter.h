#pragma once

#include <string>

class PdfCanvas;

// The page number and the page count, "3/12", centred under the content of every page.
class PdfFooter {
public:
    static constexpr float kWidth = 571;
    static void draw(const PdfCanvas& canvas, float x, float y, int page, int pageCount);
    static std::string text(int page, int pageCount);
};
