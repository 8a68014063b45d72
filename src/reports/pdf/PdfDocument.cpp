/*
 * Wraps one libharu document: sets it up, loads fonts and images, adds pages and at the end turns
 * it all into PDF bytes in memory. Errors are kept as state rather than thrown, so a caller asks
 * failed() between the steps.
 */
#include "reports/pdf/PdfDocument.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

PdfDocument::PdfDocument() : doc_(HPDF_New(&PdfDocument::reportError, nullptr)) {
    // The object still exists without a document; failed() then answers true.
    if (!doc_)
        return;
    HPDF_UseJPEncodings(doc_);
    HPDF_UseCNSEncodings(doc_);
    HPDF_UseCNSFonts(doc_);
    HPDF_SetCompressionMode(doc_, HPDF_COMP_ALL);
}

PdfDocument::~PdfDocument() {
    if (doc_)
        HPDF_Free(doc_);
}

// Returns normally, so the libharu call that met the error goes on to return its own failure
// value.
void PdfDocument::reportError(HPDF_STATUS errorNumber, HPDF_STATUS detailNumber, void*) {
    std::fprintf(stderr, "ERROR: error_no=%04X, detail_no=%u\n", unsigned(errorNumber),
                 unsigned(detailNumber));
}

bool PdfDocument::failed() const {
    return !doc_ || HPDF_GetError(doc_) != HPDF_OK;
}

// Also 0 when no document was created, so success has to be asked of failed() and not of this
// number.
unsigned PdfDocument::errorNumber() const {
    return doc_ ? unsigned(HPDF_GetError(doc_)) : 0;
}

unsigned PdfDocument::detailNumber() const {
    return doc_ ? unsigned(HPDF_GetErrorDetail(doc_)) : 0;
}

HPDF_Font PdfDocument::standardFont(const char* name, const char* encoding) {
    return HPDF_GetFont(doc_, name, encoding);
}

HPDF_Font PdfDocument::trueTypeFont(const QString& path, const char* encoding) {
    const QByteArray file = QFile::encodeName(path);
    // Only the suffix decides, in any letter case; a collection needs the loader that takes a face
    // index.
    const bool collection = QFileInfo(path).suffix().compare(u"ttc", Qt::CaseInsensitive) == 0;
    const char* name = collection ? HPDF_LoadTTFontFromFile2(doc_, file.constData(), 0, HPDF_FALSE)
                                  : HPDF_LoadTTFontFromFile(doc_, file.constData(), HPDF_FALSE);
    // The loader returns the name the font is registered under, which HPDF_GetFont needs; a failed
    // load gives null.
    return name ? HPDF_GetFont(doc_, name, encoding) : nullptr;
}

HPDF_Image PdfDocument::jpegImage(const QByteArray& bytes) {
    return HPDF_LoadJpegImageFromMem(doc_, reinterpret_cast<const HPDF_BYTE*>(bytes.constData()),
                                     HPDF_UINT(bytes.size()));
}

HPDF_Page PdfDocument::addPage(float width, float height) {
    HPDF_Page page = HPDF_AddPage(doc_);
    HPDF_Page_SetWidth(page, width);
    HPDF_Page_SetHeight(page, height);
    return page;
}

std::optional<QByteArray> PdfDocument::bytes() {
    if (failed() || HPDF_SaveToStream(doc_) != HPDF_OK)
        return std::nullopt;
    QByteArray bytes(qsizetype(HPDF_GetStreamSize(doc_)), Qt::Uninitialized);
    // Holds the room in the buffer going in and the bytes written coming out, to which the array
    // is then cut.
    HPDF_UINT32 size = HPDF_UINT32(bytes.size());
    if (HPDF_GetContents(doc_, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size) != HPDF_OK ||
        failed())
        return std::nullopt;
    bytes.truncate(qsizetype(size));
    return bytes;
}
