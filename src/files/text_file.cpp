#include "files/text_file.h"

#include <QFile>
#include <QSaveFile>
#include <QTextCodec>
#include <clocale>
#include <cstring>

QTextCodec* file_codec() {
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    if (!ctype || !std::strcmp(ctype, "C") || !std::strcmp(ctype, "POSIX"))
        return QTextCodec::codecForName("UTF-8");
    return QTextCodec::codecForLocale();
}

std::optional<QString> read_text_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    QTextCodec::ConverterState state;
    const QString text = file_codec()->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0) return std::nullopt;
    return text;
}

bool write_text_file(const QString& path, const QString& text) {
    QTextCodec::ConverterState state;
    const QByteArray bytes = file_codec()->fromUnicode(text.constData(), text.size(), &state);
    if (state.invalidChars > 0) return false;
    QSaveFile file(path);
    // unbuffered, so a short write (a full disk) shows here and not as a silently cut file
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            file.cancelWriting();
            return false;
        }
        done += n;
    }
    return file.commit();
}
