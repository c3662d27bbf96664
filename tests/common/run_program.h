#pragma once

#include <QProcess>
#include <QStringList>

// The program itself, run as a script runs it, and the histories it is given.

// The example history: 10,000 persons, 10 exposed, six days with isolation from day 4.
inline constexpr char example_history[] =
    "# total:10000;easy_infect:9990;dog_num:10;wolf_num:0.000;lion_num:0;death_num:0\n"
    "# 天数,感染率,发病率,移除率,治愈率,返易感率,隔离度,收容提升,治愈提升\n"
    "0.000 0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n"
    "1.000 0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n"
    "2.000 0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n"
    "3.000 0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n"
    "4.000 0.231 0.200 0.100 0.800 0.000 0.700 1.000 1.000\n"
    "5.000 0.231 0.200 0.100 0.800 0.000 0.700 1.000 1.000\n";

// The program itself, run with arguments; its exit status, standard output and error.
struct Run {
    int status;
    QByteArray out, err;
};
inline Run run_corvane(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");  // batch work needs no display at all
    p.setProcessEnvironment(env);
    p.start(CORVANE_PROGRAM, args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// A history with the header and the rows given, each row "λ σ γ α μ k1 k2 k3".
inline QString history_with(const QStringList& rows) {
    QString text = QString(example_history).section('\n', 0, 1) + '\n';
    for (int d = 0; d < rows.size(); ++d) text += QString("%1.000 %2\n").arg(d).arg(rows[d]);
    return text;
}
