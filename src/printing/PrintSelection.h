#pragma once

#include <QList>
#include <QString>

#include <functional>

// What the print dialog hands to the list and card runs: its checked
// entries, in the order of its selection list (the main window's name list).
struct TPrintEntry
{
    QString Text;         // as listed: the last name, a blank, the first name
    qint32 RecIndex = -1; // the contact's 0-based record; -1 when unknown
};
using TPrintSelection = QList<TPrintEntry>;

// Told after each entry of a run: Done entries of Total.
using TPrintProgress = std::function<void(qsizetype done, qsizetype total)>;
