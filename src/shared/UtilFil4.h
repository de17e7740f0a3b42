#pragma once

#include <QString>

// List entries: a sequence of fields, each ended by one line feed.

// Field N (1-based) of Entry: the text between the (N-1)-th and N-th LF.
// When the entry holds fewer fields the last LF-ended field is returned; the
// result is empty only when the entry holds no LF. Text after the last LF is
// never returned.
QString ExtractField(const QString& entry, quint8 n);

// The same with a 0-based index: field Index + 1.
QString ExtractFieldAt(const QString& entry, quint8 index);
