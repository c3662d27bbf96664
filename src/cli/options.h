#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The command line's options: one table of what each takes, needs and conflicts with, read by
// Qt's own parser of command lines.

struct OptionRule {
    const char* name;     // "--replay"
    const char* missing;  // what a missing value says; nothing: a flag, which takes none
    const char* needs;    // the option without which it takes no effect, or nothing
    const char* conflicts = nullptr;  // an option it cannot be given with, or nothing
    const char* conflict = nullptr;   // what that says (%1 its own name)
};

struct GivenOptions {
    QMap<QString, QString> values;  // by name, "--replay", each option given with its value
    QStringList merge;              // the files of --merge
    QStringList scenarios;          // the files of every --scenario, in their order
    bool has(const char* name) const { return values.contains(QLatin1String(name)); }
    QString value(const char* name, const QString& otherwise = QString()) const {
        return values.value(QLatin1String(name), otherwise);
    }
};

// The options in `args` (the program's name first). Nothing when they cannot be taken: the
// fault is then said, and `status` holds 2.
std::optional<GivenOptions> read_options(const QStringList& args, int* status);

extern const char* const usage;
extern const char* const version;
