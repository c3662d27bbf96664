#include "cli/output.h"

#include <QTextCodec>
#include <cstdio>

#include "files/text_file.h"

void write_err(const QString& text) {
    const QByteArray bytes = file_codec()->fromUnicode(text);
    (void)std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

int fail(const QString& what) {
    write_err(QStringLiteral("corvane: ") + what + QLatin1Char('\n'));
    return 2;
}

int refuse(const QString& what) {
    write_err(QStringLiteral("corvane: ") + what +
              QStringLiteral("\nTry 'corvane --help' for more information.\n"));
    return 2;
}

bool write_bytes(const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
           std::fflush(stdout) == 0;
}

int write_out(const QString& text) {
    if (!write_bytes(file_codec()->fromUnicode(text).toStdString()))
        return fail("standard output: the text could not be written whole");
    return 0;
}

void append_text(std::string& out, const QString& row) {
    out += file_codec()->fromUnicode(row).toStdString();
}
