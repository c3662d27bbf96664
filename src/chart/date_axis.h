#pragma once

#include <QDate>
#include <QString>

// The date axis labels its ticks at a resolution chosen from the visible span, as an automatic
// date axis does. X values on the date axis are seconds since the epoch, UTC.
enum class DateResolution { years, months, days, hours, minutes, seconds };

DateResolution date_resolution(double span_seconds);
QString date_format(DateResolution r);  // "yyyy", "yyyy-MM", "yyyy-MM-dd", "MM-dd HH", ...
QString date_label(double x_seconds, DateResolution r);

double date_x(const QDate& day);  // midnight UTC of the day
// The x of a day: its number, or on the date axis (a valid start) midnight UTC of the day
// that many days after the start.
double day_x(double day, const QDate& start);
QDate date_of_x(double x_seconds);

// The day number the readout takes from a label text: a text with a blank gets the start
// date's year in front of its first part; a text that is then no year-month-day date gives
// day 0.
int readout_day(const QString& label, const QDate& start);
