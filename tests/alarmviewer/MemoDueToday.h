#pragma once

#include "shared/Records.h"
#include "shared/UtilDate.h"

#include <QByteArray>
#include <QDate>

#include <cstring>

// A one-off memo of 224 bytes, shown, due today: the viewer's window opens
// for it.
inline QByteArray MemoDueToday()
{
    QByteArray bytes(224, '\0');
    const double today = FromQDate(QDate::currentDate());
    bytes[0] = 1;
    std::memcpy(bytes.data() + 8, &today, 8);
    std::memcpy(bytes.data() + 16, &today, 8);
    bytes[214] = static_cast<char>(prUnique);
    bytes[216] = 1;
    return bytes;
}
