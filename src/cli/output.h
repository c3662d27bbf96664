#pragma once

#include <QString>
#include <string>
#include <string_view>

// What the command line writes: standard output and error in the locale's encoding, every
// byte.

// The text on standard error, a NUL in it too.
void write_err(const QString& text);
// "corvane: WHAT" on standard error; gives 2, the status of a failure.
int fail(const QString& what);
// A fault of the command line itself: the line that names it, then the line that points to
// the help; gives 2.
int refuse(const QString& what);
// The bytes written to standard output whole, or false. A reader that went away (a closed
// pipe) ends the program at once, quietly, as the broken pipe's signal ends other tools.
bool write_bytes(std::string_view bytes);
// Standard output is a pipe or socket whose reader has gone away.
bool output_reader_gone();
// Ends the program as a broken pipe does: by its signal (status 141), or with that status where
// the signal is ignored.
[[noreturn]] void end_for_closed_output();
// The text on standard output; 0, or the status of the failure, said.
int write_out(const QString& text);

// A row with text beyond plain characters (a rate's symbol), in the locale's encoding.
void append_text(std::string& out, const QString& row);
