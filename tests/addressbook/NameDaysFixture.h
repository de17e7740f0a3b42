#pragma once

// A small Fetes.dat written by hand.
#include "RecordBytes.h"
#include "TestEnv.h"

#include <QByteArray>

// 0 ELODIE 22 October, 1 a free slot, 2 MARC 25 April, 3 ÉLODIE 19 February,
// 4 JEAN 24 June.
inline QByteArray SmallFetes()
{
    return FeteImage("ELODIE", 236) + FeteImage("?LODIE", 307) + FeteImage("MARC", 56) +
           FeteImage("\xC9LODIE", 356) + FeteImage("JEAN", 116);
}
