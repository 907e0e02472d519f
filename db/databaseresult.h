#pragma once

#include <QString>

// How an operation on the attendance database ended. Missing means the record number names no
// record; error is the reason in Czech for the user, detail the driver's own words.
struct DatabaseStatus
{
    enum Code
    {
        Done,
        Missing,
        Failed
    };

    Code code = Done;
    QString error;
    QString detail;
    // A failure to learn the outcome: the write may have been carried out all the same.
    bool inDoubt = false;

    bool ok() const { return code == Done; }
    bool missing() const { return code == Missing; }
    bool failed() const { return code == Failed; }
};

// An outcome with the value it produced; the value is meaningful only when ok().
template <typename T> struct DatabaseResult : DatabaseStatus
{
    T value{};
};
