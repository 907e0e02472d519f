#pragma once

#include "common/datum.h"

#include <QString>

// One row of tabPd: a working day with its arrival, departure, length and overtime.
struct AttendanceRecord
{
    qint64 ID = 0; // assigned by the database
    QString polMes;
    Datum polDat;
    QString polDen;
    Datum polPCas;
    Datum polOCas;
    Datum polDpd;
    Datum polPre;
    // The computer that wrote the record, where the records are shared; empty in pd.mdb.
    QString polPc;
};
