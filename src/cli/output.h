#pragma once

#include <QString>
#include <string>

// What the command line writes: standard output and error in the locale's encoding, every
// byte.

// The text on standard error, a NUL in it too.
void write_err(const QString& text);
// "corvane: WHAT" on standard error; gives 2, the status of a failure.
int fail(const QString& what);
// A fault of the command line itself: the line that names it, then the line that points to
// the help; gives 2.
int refuse(const QString& what);
// The bytes written to standard output whole, or false.
bool write_bytes(const std::string& bytes);
// The text on standard output; 0, or the status of the failure, said.
int write_out(const QString& text);

// A row with text beyond plain characters (a rate's symbol), in the locale's encoding.
void append_text(std::string& out, const QString& row);
