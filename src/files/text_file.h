#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

class QTextCodec;
class TableReader;

// Text files are written in the locale's encoding (its codeset, GB18030 under zh_CN.GB18030);
// under the C or POSIX locale, which can hold no Chinese text, in UTF-8. A file read is taken
// as UTF-8 when all its bytes are UTF-8 (as the program's own CSV export always is, and any
// file with a UTF-8 byte-order mark), else in the locale's encoding. Files are written without
// a byte-order mark; one in front of a file read is dropped.
QTextCodec* file_codec();
// Makes the locale's encoding the toolkit's own, for the arguments and for file names: the
// toolkit would take UTF-8 whatever the locale says. Once the locale is taken from the
// environment, before the arguments are read.
void use_locale_encoding();

// Why a file gave no text: it is no regular file (a FIFO, a device, a folder) or cannot be
// opened or read, or its bytes are no text in the locale's encoding.
enum class ReadFault { none, unreadable, undecodable };
QString read_fault_text(ReadFault fault);  // for a trace line or a message

// Feeds a regular file to the reader as its text arrives, in pieces, so that only the numbers
// are kept; the reading ends at the reader's first fault. The caller then asks the reader
// for its table.
ReadFault read_table_file(const QString& path, TableReader& reader);
// The same for any reader: `take` gets each decoded piece and says whether to go on.
ReadFault read_text_file(const QString& path, const std::function<bool(QStringView)>& take);

// The first n lines of a regular file without their line ends (fewer when it has fewer), each
// cut after TableReader::max_line characters; nothing when the part read cannot be read or
// decoded.
std::optional<QStringList> read_head_lines(const QString& path, int n);

// Why a write did not happen: it failed (errno says why), or the name is, or leads through, a
// link that another user made in a folder that is sticky and that others may write (such as
// /tmp), which is not followed (errno EACCES, as the kernel's fs.protected_symlinks answers).
enum class WriteFault { none, failed, foreign_link, foreign_link_on_path };

// Writes the whole text. A regular file (a link's target, where the name is a link) is replaced
// through a temporary file beside it (a name the folder takes, however long the file's own) only
// once all is written, so a failed write leaves an existing file as it was and no partial file
// behind; a signal that ends the program meanwhile removes the temporary file first. The replaced
// file keeps its mode and owner. One its owner may not write is refused as read-only, even for
// root. In a folder that takes no new file (or where the owner cannot be kept), a writable file is
// written in place: room for the whole text is made sure of first, and a write that fails all the
// same puts the old bytes back. A FIFO or a device is written into as such, never replaced; a FIFO
// that no reader opens within half a second is a failed write. Links are followed as the kernel
// follows them under fs.protected_symlinks, whether or not the system sets it: one that lies in a
// sticky folder others may write is followed only when it is the runner's own (its effective user)
// or the folder owner's, and that for every link on the way, the folders' and each one a link leads
// to; where one is not, nothing is written. A link that leads to no file is itself replaced by the
// file. False when the text cannot be encoded, a link is not followed or not every byte could be
// written; an existing file then holds what it held.
// codec: the encoding, the locale's when none is given; fault: why not, where it is wanted.
bool write_text_file(const QString& path, const QString& text, QTextCodec* codec = nullptr,
                     WriteFault* fault = nullptr);

// Writes a file the program names itself in a folder of its own: a new file beside the name,
// renamed over it once written whole, which replaces whatever stood there (a link, FIFO,
// device or socket; replaced is then set) and never writes through it. Its folders are
// followed under the same rule for links as above. False when that cannot be, a folder
// stands there among them.
bool write_own_file(const QString& path, const QString& text, QTextCodec* codec, bool* replaced);
