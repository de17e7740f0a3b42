#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The failure of a printer operation, carrying the French message the user
// may be shown. The printer object raises it: a print job is a run of many
// steps (printer, orientation, paper, start, pages, drawing), any of which may
// fail, and every job ends in the same final step whatever happened, so one
// exception caught around the job serves better than a result per call.
// Callers decide whether the message is shown; none lets it leave an event
// handler.
class EPrinterError : public std::exception
{
public:
    explicit EPrinterError(const QString& message, bool cancelled = false);

    const QString& Message() const { return m_message; }
    // The user gave up (no output file chosen): there is nothing to report.
    bool Cancelled() const { return m_cancelled; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
    bool m_cancelled;
};

// The printer object's messages.
namespace PrinterMessages {
inline QString NoDefaultPrinter()
{
    return QStringLiteral("Aucune imprimante par défaut sélectionnée");
}
inline QString IndexOutOfRange()
{
    return QStringLiteral("Indice imprimante hors limites");
}
inline QString NotSupported()
{
    return QStringLiteral("Opération non supportée par l'imprimante sélectionnée");
}
inline QString InvalidPrinter()
{
    return QStringLiteral("Imprimante sélectionnée incorrecte");
}
inline QString Printing()
{
    return QStringLiteral("Impression en cours");
}
inline QString NotPrinting()
{
    return QStringLiteral("L'imprimante n'imprime pas pour l'instant");
}
// A job the printing system could not finish (spooler or file error).
inline QString JobFailed()
{
    return QStringLiteral("L'impression n'a pas pu être terminée");
}
} // namespace PrinterMessages
