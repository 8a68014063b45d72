#pragma once

#include <QByteArray>
#include <QString>
#include <hpdf.h>
#include <optional>

// One libharu document for the length of one report. libharu reports every error to the
// handler, which writes it to standard error; the document keeps the first error, and the
// writer asks failed() after each step rather than jumping out of C++ frames. The document is
// freed with this object, whatever happened.
class PdfDocument {
public:
    // Creates the document with the encodings and fonts for Chinese text and every stream
    // compressed.
    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    bool isCreated() const { return doc_ != nullptr; }
    HPDF_Doc handle() const { return doc_; }
    // libharu has reported an error.
    bool failed() const;
    unsigned errorNumber() const;
    unsigned detailNumber() const;

    // A standard font in an encoding ("Helvetica", "WinAnsiEncoding").
    HPDF_Font standardFont(const char* name, const char* encoding);
    // A TrueType font file (the first face of a collection), not embedded, in an encoding. The
    // file must have passed ChineseReportFont::isReadable.
    HPDF_Font trueTypeFont(const QString& path, const char* encoding);
    HPDF_Image jpegImage(const QByteArray& bytes);
    HPDF_Page addPage(float width, float height);
    // The whole document as the bytes of a PDF file; none when libharu failed.
    std::optional<QByteArray> bytes();

    // The handler that libharu calls: one line per error on standard error.
    static void reportError(HPDF_STATUS errorNumber, HPDF_STATUS detailNumber, void* userData);

private:
    HPDF_Doc doc_;
};
