#include "app/command_line.h"

#include <QCoreApplication>
#include <QTextCodec>
#include <cstdio>
#include <cstring>

#include "files/replay_core.h"
#include "files/text_file.h"

namespace {

const char* const version = "2.53";

const char* const usage =
    "Usage: corvane [--replay HISTORY [--export FILE|-] [--columns LIST]]\n"
    "       corvane --help | --version\n"
    "Without options the window opens.\n"
    "  --replay HISTORY  replay a parameter history file (as \"导入参数\" does) on the model\n"
    "  --export FILE|-   write the data table (as \"导出\" does; CSV when FILE ends in .csv);\n"
    "                    - writes it to standard output; without --export it goes there too\n"
    "  --columns LIST    the series, comma-separated, of S, E, I, I', R, H, D\n"
    "                    (default E,I',H,D: the window's columns after a replay)\n"
    "  --help            this text\n"
    "  --version         the program's version\n";

int fail(const QString& what) {
    std::fprintf(stderr, "corvane: %s\n", what.toLocal8Bit().constData());
    return 2;
}

std::optional<QVector<ExportColumn>> parse_columns(const QString& list) {
    QVector<ExportColumn> out;
    for (const QString& name : list.split(',')) {
        const QString n = name.trimmed();
        if (n == "S")
            out << ExportColumn::S;
        else if (n == "E")
            out << ExportColumn::E;
        else if (n == "I")
            out << ExportColumn::I;
        else if (n == "I'")
            out << ExportColumn::I_cumulative;
        else if (n == "R")
            out << ExportColumn::R;
        else if (n == "H")
            out << ExportColumn::H;
        else if (n == "D")
            out << ExportColumn::D;
        else
            return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<int> run_command_line(int argc, char** argv) {
    if (argc < 2 || std::strncmp(argv[1], "--", 2) != 0) return std::nullopt;
    QCoreApplication app(argc, argv);
    QString replay, export_to = "-", columns_text = "E,I',H,D";
    bool exported = false;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const auto value = [&](QString* into) {
            if (i + 1 >= args.size()) return false;
            *into = args[++i];
            return true;
        };
        if (a == "--help") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("corvane %s\n", version);
            return 0;
        }
        if (a == "--replay") {
            if (!value(&replay)) return fail("--replay needs a history file");
        } else if (a == "--export") {
            if (!value(&export_to)) return fail("--export needs a file name or -");
            exported = true;
        } else if (a == "--columns") {
            if (!value(&columns_text)) return fail("--columns needs a list such as E,I',H,D");
        } else {
            return fail(QString("unknown option %1 (see --help)").arg(a));
        }
    }
    if (replay.isEmpty()) return fail("nothing to do: give --replay HISTORY (see --help)");
    const auto columns = parse_columns(columns_text);
    if (!columns)
        return fail(
            QString("--columns: \"%1\" is not a list of S, E, I, I', R, H, D").arg(columns_text));
    const auto text = read_text_file(replay);
    if (!text) return fail(QString("%1: cannot be read or decoded").arg(replay));
    const Replay r = replay_history(*text);
    if (!r.error.isEmpty()) return fail(QString("%1: %2").arg(replay, r.error));
    const bool csv = exported && export_to.endsWith(".csv", Qt::CaseInsensitive);
    const QString table = data_table_text(r.state, *columns, csv);
    if (export_to == "-") {
        const QByteArray bytes =
            (csv ? QTextCodec::codecForName("UTF-8") : file_codec())->fromUnicode(table);
        if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) !=
                size_t(bytes.size()) ||
            std::fflush(stdout) != 0)
            return fail("standard output: the table could not be written whole");
    } else if (!write_text_file(export_to, table,
                                csv ? QTextCodec::codecForName("UTF-8") : nullptr)) {
        return fail(QString("%1: cannot be written (nothing of it was kept)").arg(export_to));
    }
    if (r.cut_short)
        return fail(QString("%1: the replay stopped on day %2, the file records %3 days; the "
                            "table holds the days replayed")
                        .arg(replay)
                        .arg(r.state.day_cnt)
                        .arg(r.file_days));
    return 0;
}
