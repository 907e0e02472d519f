#pragma once

#include <QtGlobal>

// What a line of the month's listing shows, kept beside its text: a command on a line acts on
// the thing itself and never reads the text back.
struct ListedLine
{
    // A break will be a kind of its own, listed and removed like an absence.
    enum class Kind
    {
        Record,
        Absence
    };

    Kind kind = Kind::Record;
    qint64 id = 0; // the record's or the absence's number

    friend bool operator==(const ListedLine&, const ListedLine&) = default;
};
