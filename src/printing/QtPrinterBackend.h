#pragma once

#include "printing/PrinterBackend.h"

#include <functional>

// The system's printers through Qt: the CUPS queues (QPrinterInfo), each
// with its default paper, margins and resolution, Qt's page set-up dialog as
// the properties dialog. When the system has no printer, one entry, "Imprimer
// dans un fichier PDF", prints into a PDF file whose name is asked when the
// job starts; a job for a queue that Qt cannot reach fails instead of
// falling back to a PDF file unasked.
struct TQtPrinterOptions
{
    // Off: the system's queues are ignored, only the PDF entry is offered.
    bool SystemPrinters = true;
    // The PDF entry's settings.
    QPageSize::PageSizeId PdfPaper = QPageSize::A4;
    QMarginsF PdfMargins{5, 5, 5, 5}; // mm
    int PdfResolution = 600;
    // Asks the PDF file's name for a job titled Title; empty: the user gave
    // up. The default shows a save dialog in the documents folder.
    std::function<QString(const QString& title)> AskPdfFileName;
};

class TQtPrinterBackend : public TPrinterBackend
{
public:
    explicit TQtPrinterBackend(TQtPrinterOptions options = {});

    // Device name of the PDF entry.
    static QString PdfPrinterName();

    QList<TPrinterDevice> EnumPrinters() override;
    QString DefaultPrinterName() override;
    [[nodiscard]] bool OpenPrinter(const QString& device) override;
    std::optional<TDevMode> DefaultDevMode(const QString& device) override;
    TPrinterCaps Capabilities(const QString& device) override;
    int EditDevMode(QWidget* owner, const QString& device, TDevMode& settings) override;
    std::unique_ptr<TPrintJob> StartJob(const QString& device, const TDevMode& settings,
                                        const QString& title) override;

private:
    QStringList SystemQueues() const;
    bool IsPdf(const QString& device) const;
    // A QPrinter for the device with the settings, the whole paper as its
    // page (the canvas places the printable area itself).
    void Configure(QPrinter& printer, const TDevMode& settings) const;

    TQtPrinterOptions m_options;
};
