#pragma once

#include "common/datum.h"

#include <QStringView>
#include <optional>

// Texts are read in the order they were written (day, month, year, hour, minute),
// never through the system locale, so "05.03.2002 07:32" is always 5 March.
namespace StoredText {

// "h:mm", "hh:mm" or "hh:mm:ss" as that time of day on the zero date.
std::optional<Datum> readTime(QStringView text);

// A date ("d.m.yyyy", "d.m.yy", "d.m." in defaultYear), a time, or a date followed by a time.
// A time alone lands on the zero date, a date alone at 00:00.
std::optional<Datum> readDateTime(QStringView text, int defaultYear = 0);

// A text the program stored itself: "dd.mm.yyyy" or "dd.mm.yyyy hh:mm" with a four-digit
// year, so that a text cut short is refused rather than misread.
std::optional<Datum> readStoredDateTime(QStringView text);

// An arrival as the program stores it ("dd.mm.yyyy hh:mm"), or a time alone. One on the zero
// date (a time alone, as a correction by hand may give) means that time on `day`.
std::optional<Datum> readArrival(QStringView text, Datum day);

} // namespace StoredText
