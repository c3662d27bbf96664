#pragma once

#include <QString>

#include "files/text_file.h"

// What the status line says of a file that could not be written: a link refused in a shared
// folder is named as such, any other failure asks to check the name and the rights.
QString write_failure_text(WriteFault fault);
