/*
 * Counts the text in stored Windows-1252 characters and returns only Acceptable or Invalid, never
 * Intermediate.
 */
#include "memos/StoredTextValidator.h"

#include "shared/Cp1252.h"

TStoredTextValidator::TStoredTextValidator(int capacity, QObject* parent)
    : QValidator(parent), m_capacity(capacity)
{
}

QValidator::State TStoredTextValidator::validate(QString& input, int&) const
{
    return cp1252::EncodedLength(input) <= m_capacity ? Acceptable : Invalid;
}
