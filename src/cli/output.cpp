/*
 * Writes the command line's text to standard output and error and turns failures into exit status
 * 2. Text passes through file_codec() into bytes and is written by length, so a NUL does not end
 * it. A write that fails on a broken pipe goes from write_bytes to end_for_closed_output, which
 * does not return; other failures come back to the caller.
 */
#include "cli/output.h"

#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTextCodec>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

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

bool write_bytes(std::string_view bytes) {
    // Cleared first, so that an EPIPE left by an earlier call is not taken for this write's.
    errno = 0;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
                    std::fflush(stdout) == 0;
    if (!ok && errno == EPIPE) end_for_closed_output();
    return ok;
}

bool output_reader_gone() {
    static const bool pipe = [] {
        struct stat st {};
        return ::fstat(STDOUT_FILENO, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
    }();
    if (!pipe) return false;
    // no event asked for: a pipe without a reader reports an error, a socket a hang-up
    pollfd out{STDOUT_FILENO, 0, 0};
    return ::poll(&out, 1, 0) == 1 && (out.revents & (POLLERR | POLLHUP)) != 0;
}

void end_for_closed_output() {
    struct sigaction was {};
    if (::sigaction(SIGPIPE, nullptr, &was) == 0 && was.sa_handler != SIG_IGN) {
        // The signal ends the process only with its default action and unblocked; while blocked it
        // would stay pending and raise() would return.
        std::signal(SIGPIPE, SIG_DFL);
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_UNBLOCK, &pipe, nullptr);
        std::raise(SIGPIPE);
    }
    // Reached where the signal is ignored: 128 + 13 = 141, without running exit handlers.
    std::_Exit(128 + SIGPIPE);
}

int write_out(const QString& text) {
    if (!write_bytes(file_codec()->fromUnicode(text).toStdString()))
        return fail("standard output: the text could not be written whole");
    return 0;
}

void append_text(std::string& out, const QString& row) {
    out += file_codec()->fromUnicode(row).toStdString();
}
