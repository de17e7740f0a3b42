#pragma once

#include "printing/PrinterBackend.h"
#include "printing/RecordingCanvas.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// A printing system of known printers for tests: jobs are recorded on a
// TRecordingSurface, nothing reaches a real printer. By default it holds
// three printers:
//   "Laser Bureau"   the default: A4, 600 dpi, 4 mm margins, landscape at 90°;
//   "Jet Couleur"    A4, 300 dpi, 5 mm margins, no landscape (reports angle 0
//                    and refuses landscape settings);
//   "Enveloppes Pro" US Letter, 300 dpi, 3 mm margins, landscape at 270°,
//                    paper from 1270 x 1270 to 2159 x 3556 tenths of mm.
struct TFakePrinter
{
    QString Name;
    QString Driver;
    std::optional<TDevMode> Defaults; // none: the driver gives no settings
    TPrinterCaps Caps;
    bool Openable = true;
};

class TFakePrinterBackend : public TPrinterBackend
{
public:
    TFakePrinterBackend();

    static TFakePrinter LaserBureau();
    static TFakePrinter JetCouleur();
    static TFakePrinter EnveloppesPro();

    QList<TFakePrinter> Printers;
    QString DefaultName = QStringLiteral("Laser Bureau");

    // What the printer's properties dialog does with the settings: its
    // result (1 OK, 2 cancelled). Unset: the dialog is cancelled.
    std::function<int(TDevMode& settings)> PropertiesDialog;
    int PropertiesShown = 0;

    // When set, a job does not start and raises this message (a cancelled
    // one when Cancel is set).
    QString FailStart;
    bool CancelStart = false;
    // When set, ending a job fails with this message.
    QString FailEnd;

    struct TJob
    {
        QString Device;
        TDevMode Settings;
        QString Title;
        std::shared_ptr<TRecordingSurface> Recording;
        bool Ended = false;
    };
    // Every job started, in order.
    QList<TJob> Jobs;

    QList<TPrinterDevice> EnumPrinters() override;
    QString DefaultPrinterName() override;
    bool OpenPrinter(const QString& device) override;
    std::optional<TDevMode> DefaultDevMode(const QString& device) override;
    TPrinterCaps Capabilities(const QString& device) override;
    int EditDevMode(QWidget* owner, const QString& device, TDevMode& settings) override;
    std::unique_ptr<TPrintJob> StartJob(const QString& device, const TDevMode& settings,
                                        const QString& title) override;

private:
    const TFakePrinter* Find(const QString& device) const;
};
