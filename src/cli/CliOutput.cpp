#include "CliOutput.h"

#include <QByteArray>

bool CliOutput::flush() {
    const bool outOk = std::fflush(out_) == 0 && !std::ferror(out_);
    std::fflush(err_);
    return outOk;
}

void CliOutput::write(std::FILE* file, const QString& text) {
    QByteArray bytes = text.toUtf8();
    bytes.append('\n');
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file);
}
