#pragma once

// Where a file dialog starts: the folder of the last file chosen in any of them. Plain: names
// of files and folders only, no widgets, no window, no settings.

#include <QString>

// The folder of a file chosen in a dialog, absolute; empty when none was chosen.
QString folder_of(const QString& chosen);

// The path a dialog is given to start at: the default file name in the folder last used, or
// that folder alone where there is no default name; the default name alone while no folder is
// known, or when the folder is gone.
QString dialog_start(const QString& folder, const QString& default_name);
