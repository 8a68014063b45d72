#include "reports/pdf/PdfDataTable.h"

#include "reports/pdf/PdfCanvas.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A column title wider than its column is shown smaller, so that it ends before the next one;
// one that fits keeps its size.
TEST(PdfDataTable, ColumnTitlesFitTheirColumns) {
    HPDF_Doc document = HPDF_New(nullptr, nullptr);
    HPDF_Page page = HPDF_AddPage(document);
    HPDF_Font helvetica = HPDF_GetFont(document, "Helvetica", "WinAnsiEncoding");
    const PdfCanvas canvas(page, {helvetica, helvetica});
    struct Case {
        std::string title;
        float width;
    };
    const Case cases[] = {
        {"No.", 39.2f}, {"Temp[C]", 51.52f}, {"Humidity[%]", 43.2f}, {"Temperature[C]", 51.52f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const float size = PdfDataTable::headerSize(canvas, c.title, c.width);
        EXPECT_LE(canvas.mixedWidth(size, c.title), c.width - 2 + 0.01f);
        if (canvas.mixedWidth(12, c.title) <= c.width - 2)
            EXPECT_EQ(size, 12);
        else
            EXPECT_LT(size, 12);
    }
    HPDF_Free(document);
}

} // namespace
