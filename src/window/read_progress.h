#pragma once

#include <QString>
#include <functional>

#include "observed/table_import.h"

class QWidget;

// Runs `work` (a reading watched by `watch`) on a thread of its own while a progress dialog
// shows how far it has come of `total` characters, with 取消 to stop it; the window answers
// meanwhile and takes no other input. False when the user cancelled: what `work` gave is then
// to be dropped. A failure of `work` (no memory) is thrown here, on the window's thread.
bool run_watched(QWidget* parent, const QString& label, qint64 total, ReadWatch& watch,
                 const std::function<void()>& work);
