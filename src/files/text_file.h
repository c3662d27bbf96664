#pragma once

#include <QString>
#include <optional>

class QTextCodec;

// Text files are read and written in the locale's encoding (its codeset, GB18030 under
// zh_CN.GB18030); under the C or POSIX locale, which can hold no Chinese text, in UTF-8.
// Files are written without a byte-order mark; one in front of a file read is dropped.
QTextCodec* file_codec();

// The whole file decoded, or nothing when it cannot be read or decoded, or is not a regular
// file (a FIFO, a device, a folder).
std::optional<QString> read_text_file(const QString& path);

// Writes the whole text. A regular file is replaced through a temporary file only once all
// is written, so a failed write leaves an existing file as it was and no partial file
// behind; in a folder that takes no new file, a writable file is written in place. A FIFO or
// a device is written into as such, never replaced. False when the text cannot be encoded or
// not every byte could be written.
// codec: the encoding, the locale's when none is given.
bool write_text_file(const QString& path, const QString& text, QTextCodec* codec = nullptr);

// Writes a file the program names itself in a folder of its own. A link, FIFO, device or socket
// planted in its place is removed first (replaced is then set) and a regular file written
// through a temporary file, so the write never goes through it; false when that cannot be.
bool write_own_file(const QString& path, const QString& text, QTextCodec* codec, bool* replaced);
