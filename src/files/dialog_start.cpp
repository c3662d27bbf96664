/*
 * Takes the folder from a chosen file and joins it with only the file-name part of a default, if
 * the folder still exists.
 */
#include "files/dialog_start.h"

#include <QDir>
#include <QFileInfo>

QString folder_of(const QString& chosen) {
    if (chosen.isEmpty()) return {};
    return QFileInfo(chosen).absolutePath();
}

QString dialog_start(const QString& folder, const QString& default_name) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return default_name;
    if (default_name.isEmpty()) return folder;
    return QDir(folder).filePath(QFileInfo(default_name).fileName());
}
