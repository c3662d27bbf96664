#include "files/text_file.h"

#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>
#include <clocale>
#include <cstring>

#include "app/memory_budget.h"

QTextCodec* file_codec() {
    QTextCodec* utf8 = QTextCodec::codecForName("UTF-8");
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    if (!ctype || !std::strcmp(ctype, "C") || !std::strcmp(ctype, "POSIX")) return utf8;
    // the codeset of the locale the C library took from the environment at start-up
    // (zh_CN.GB18030 gives "GB18030", zh_CN gives "GB2312")
    const char* codeset = nl_langinfo(CODESET);
    QTextCodec* codec = codeset && *codeset ? QTextCodec::codecForName(codeset) : nullptr;
    return codec ? codec : utf8;
}

std::optional<QString> read_text_file(const QString& path) {
    // a FIFO would hold the window until someone writes into it, a device may never end
    const QFileInfo info(path);
    if (!info.isFile()) return std::nullopt;
    // reading and parsing cost some thirty times the file's size: what cannot be held is not
    // begun
    if (info.size() > count_that_fits(32)) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    // a byte-order mark in front is taken as such and dropped
    QTextCodec::ConverterState state;
    const QString text = file_codec()->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0) return std::nullopt;
    return text;
}

namespace {

// Writes every byte or says it could not: unbuffered, so a short write (a full disk) shows
// here and not as a silently cut file.
bool write_all(QFileDevice& file, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// A FIFO, a device or a socket: something to write into, never to replace.
bool is_special_file(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode) &&
           !S_ISDIR(st.st_mode);
}

}  // namespace

namespace {
std::optional<QByteArray> encoded(const QString& text, QTextCodec* codec) {
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);  // no byte-order mark
    const QByteArray bytes =
        (codec ? codec : file_codec())->fromUnicode(text.constData(), text.size(), &state);
    if (state.invalidChars > 0) return std::nullopt;
    return bytes;
}

// Replaces a regular file whole through a temporary file in its folder.
bool replace_whole(const QString& path, const QByteArray& bytes, bool in_place_fallback) {
    QSaveFile file(path);
    file.setDirectWriteFallback(in_place_fallback);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (!write_all(file, bytes)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
}  // namespace

bool write_own_file(const QString& path, const QString& text, QTextCodec* codec, bool* replaced) {
    const auto bytes = encoded(text, codec);
    if (!bytes) return false;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode) || ::unlink(name.constData()) != 0) return false;
        *replaced = true;
    }
    // never in place: the temporary file is renamed over the name
    return replace_whole(path, *bytes, false);
}

bool write_text_file(const QString& path, const QString& text, QTextCodec* codec) {
    const auto encoded_bytes = encoded(text, codec);
    if (!encoded_bytes) return false;
    const QByteArray& bytes = *encoded_bytes;
    if (is_special_file(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
        const bool ok = write_all(file, bytes);
        file.close();
        return ok && file.error() == QFileDevice::NoError;
    }
    // a regular file is replaced whole through a temporary file; where its folder takes no
    // new file but the file itself may be written, it is written in place
    return replace_whole(path, bytes, true);
}
