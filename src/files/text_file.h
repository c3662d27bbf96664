#pragma once

#include <QString>
#include <optional>

class QTextCodec;

// Text files are read and written in the locale's encoding; under the C or POSIX locale,
// which can hold no Chinese text, in UTF-8.
QTextCodec* file_codec();

// The whole file decoded, or nothing when it cannot be read or decoded.
std::optional<QString> read_text_file(const QString& path);

// Writes the whole text through a temporary file that replaces the target only once all is
// written, so a failed write leaves an existing file as it was and no partial file behind.
// False when the text cannot be encoded or the file cannot be written.
bool write_text_file(const QString& path, const QString& text);
