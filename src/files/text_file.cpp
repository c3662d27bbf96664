#include "files/text_file.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QTextCodec>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <memory>

#include "files/number_table.h"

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

void use_locale_encoding() {
    QTextCodec::setCodecForLocale(file_codec());
}

QString read_fault_text(ReadFault fault) {
    return fault == ReadFault::undecodable ? QStringLiteral("cannot be decoded")
                                           : QStringLiteral("cannot be read (not a readable file)");
}

namespace {

// A regular file opened for reading, or none. Opened without waiting, so a FIFO put in the
// file's place after any check holds nobody; what fstat finds is what is read.
struct ReadFile {
    int fd = -1;
    explicit ReadFile(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        // a device is not even opened: opening one may act (a tape rewinds, a line hangs up)
        if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return;
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd);
            fd = -1;
        }
    }
    ~ReadFile() {
        if (fd >= 0) ::close(fd);
    }
    // the next bytes; 0 at the end, -1 on a failure
    qint64 next(char* buffer, size_t size) {
        for (;;) {
            const ssize_t n = ::read(fd, buffer, size);
            if (n >= 0 || errno != EINTR) return n;
        }
    }
};

constexpr size_t piece_size = 64 * 1024;

// Checks bytes given piece by piece for UTF-8: no stray or overlong sequence, no surrogate,
// nothing past U+10FFFF.
class Utf8Check {
  public:
    bool feed(const unsigned char* p, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const unsigned char c = p[i];
            if (need_ > 0) {
                if (c < low_ || c > high_) return false;
                low_ = 0x80;
                high_ = 0xBF;
                --need_;
            } else if (c >= 0x80 && !lead(c)) {
                return false;
            }
        }
        return true;
    }
    bool whole() const { return need_ == 0; }

  private:
    bool lead(unsigned char c) {
        // the bytes that may follow a lead byte, the first of them narrowed where needed
        struct Lead {
            unsigned char from, to;
            int need;
            unsigned char low, high;
        };
        static constexpr Lead leads[] = {{0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF},
                                         {0xE1, 0xEC, 2, 0x80, 0xBF}, {0xED, 0xED, 2, 0x80, 0x9F},
                                         {0xEE, 0xEF, 2, 0x80, 0xBF}, {0xF0, 0xF0, 3, 0x90, 0xBF},
                                         {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F}};
        for (const Lead& l : leads)
            if (c >= l.from && c <= l.to) {
                need_ = l.need;
                low_ = l.low;
                high_ = l.high;
                return true;
            }
        return false;
    }
    int need_ = 0;
    unsigned char low_ = 0x80, high_ = 0xBF;
};

bool is_utf8(const QTextCodec* codec) {
    return codec->mibEnum() == 106;
}

// The encoding a file is read in: UTF-8 when all its bytes are, else the locale's.
QTextCodec* reading_codec(const QString& path) {
    QTextCodec* locale = file_codec();
    if (is_utf8(locale)) return locale;
    ReadFile file(path);
    if (file.fd < 0) return locale;
    Utf8Check check;
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[piece_size]);
    for (;;) {
        const qint64 n = file.next(reinterpret_cast<char*>(buffer.get()), piece_size);
        if (n < 0 || !check.feed(buffer.get(), size_t(n))) return locale;
        if (n == 0) break;
    }
    return check.whole() ? QTextCodec::codecForName("UTF-8") : locale;
}

// Decodes a file piece by piece and hands each decoded piece on until `take` says enough.
template <typename Take>
ReadFault read_text_pieces(const QString& path, Take take) {
    ReadFile file(path);
    if (file.fd < 0) return ReadFault::unreadable;
    // a byte-order mark in front is taken as such and dropped
    const std::unique_ptr<QTextDecoder> decoder(reading_codec(path)->makeDecoder());
    std::unique_ptr<char[]> buffer(new char[piece_size]);
    for (;;) {
        const qint64 n = file.next(buffer.get(), piece_size);
        if (n < 0) return ReadFault::unreadable;
        if (n == 0) break;
        const QString text = decoder->toUnicode(buffer.get(), int(n));
        if (decoder->hasFailure()) return ReadFault::undecodable;
        if (!take(text)) return ReadFault::none;
    }
    // a character cut off by the end of the file
    return decoder->needsMoreData() ? ReadFault::undecodable : ReadFault::none;
}

}  // namespace

ReadFault read_table_file(const QString& path, TableReader& reader) {
    return read_text_pieces(path, [&reader](const QString& text) {
        reader.feed(text);
        return !reader.failed();
    });
}

ReadFault read_text_file(const QString& path, const std::function<bool(QStringView)>& take) {
    return read_text_pieces(path, [&take](const QString& text) { return take(text); });
}

std::optional<QStringList> read_head_lines(const QString& path, int n) {
    QStringList lines = {QString()};
    bool cut = false;     // the line being read is longer than is kept
    bool enough = false;  // n lines were read before the end of the file
    const ReadFault fault = read_text_pieces(path, [&](const QString& text) {
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype nl = text.indexOf('\n', i);
            const qsizetype end = nl < 0 ? text.size() : nl;
            QString& line = lines.last();
            if (!cut) line += QStringView(text).mid(i, end - i);
            if (line.size() > TableReader::max_line) {
                line.truncate(TableReader::max_line);
                cut = true;
            }
            if (nl < 0) break;
            if (line.endsWith('\r')) line.chop(1);
            if (lines.size() == n) {
                enough = true;
                return false;
            }
            lines << QString();
            cut = false;
            i = nl + 1;
        }
        return true;
    });
    if (fault != ReadFault::none) return std::nullopt;
    if (lines.last().endsWith('\r')) lines.last().chop(1);
    // the line break at the end of a file begins no line
    if (!enough && lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    return lines.mid(0, n);
}
