#pragma once

#include <QtGlobal>

// What a line of the month's listing shows, kept beside its text: a command on a line acts on
// the thing itself and never reads the text back.
struct ListedLine
{
    enum class Kind
    {
        Record,
        Absence,
        Break
    };

    Kind kind = Kind::Record;
    qint64 id = 0; // the record's, the absence's or the break's number

    friend bool operator==(const ListedLine&, const ListedLine&) = default;
};
