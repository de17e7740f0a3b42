/*
 * Keeps a UTF-8 copy of the message so that what() returns a pointer valid for as long as the
 * exception lives.
 */
#include "printing/PrinterError.h"

EPrinterError::EPrinterError(const QString& message, bool cancelled)
    : m_message(message), m_utf8(message.toUtf8()), m_cancelled(cancelled)
{
}
