#pragma once

#include "printing/Canvas.h"
#include "printing/PrinterBackend.h"
#include "printing/PrinterError.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The program's printer object: the list of printers, the current printer
// with its settings (its device mode), the canvas and the print job. Every
// printed page of the program is drawn through it.
//
// A print job: set DocumentTitle, BeginDoc, draw on Canvas() (NewPage
// between pages), and EndDoc in every case; RunPrintJob does exactly that.
// Orientation, paper and printer are changed only outside jobs.
//
// Failures raise EPrinterError with the messages of PrinterMessages.

struct TPrinterEntry
{
    QString Name; // as shown in printer lists
    TPrinterDevice Device;
};

class TPrinter
{
public:
    explicit TPrinter(std::shared_ptr<TPrinterBackend> backend);
    // Ends a running job.
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    TPrinterBackend& Backend() { return *m_backend; }

    // The printers, listed on first use.
    const QList<TPrinterEntry>& Printers();

    // The current printer's index; selects the default printer first when
    // none is selected yet.
    int PrinterIndex();
    // Selects the printer at Index (-1: the default printer) with its own
    // default settings: orientation and paper are not carried over.
    void SetPrinterIndex(int index);
    void SetToDefaultPrinter();
    // The current printer (the default one selected first when needed) and
    // its settings; none when its driver gives none.
    void GetDevice(TPrinterDevice& device, std::optional<TDevMode>& settings);
    // Makes the printer current with Settings, or with its driver's defaults
    // when there are none. An unknown printer is added to the list.
    void SetDevice(const TPrinterDevice& device, std::optional<TDevMode> settings);

    TPrinterOrientation GetOrientation();
    void SetOrientation(TPrinterOrientation orientation);
    // Paper length and width in tenths of mm (the paper held upright).
    qint16 GetPaperLength();
    qint16 GetPaperWidth();
    // Switch the paper to a size of the user's, then set one side.
    void SetPaperLength(qint16 value);
    void SetPaperWidth(qint16 value);
    void SetUserPaper();

    // Printable width and height of the page, in dots.
    int PageWidth();
    int PageHeight();
    // The geometry of the current printer with its current settings.
    const TPageMetrics& Metrics();
    // What the current printer's driver reports it can do.
    TPrinterCaps Capabilities();

    TCanvas& Canvas() { return m_canvas; }

    QString DocumentTitle;
    void BeginDoc();
    void NewPage();
    // Ends the job; when ending fails the job is over all the same and the
    // failure is raised.
    void EndDoc();
    bool Printing() const { return m_job != nullptr; }
    // 1 on the first page of a job, 0 outside jobs.
    int PageNumber() const { return m_pageNumber; }

    // Device name of the current printer; empty when there is none (never raises).
    QString CurrentDeviceName();
    // The current printer's settings as they are now; none without a
    // printer or without settings (never raises).
    std::optional<TDevMode> DevModeCopy();

private:
    void CheckNotPrinting() const;
    TDevMode& RequireDevMode();
    // Forgets the metrics: the next use reads them for the new settings.
    void DropHandle();
    void PrepareCanvas();

    std::shared_ptr<TPrinterBackend> m_backend;
    std::optional<QList<TPrinterEntry>> m_printers;
    int m_index = -1;
    std::optional<TDevMode> m_devMode;
    std::optional<TPageMetrics> m_metrics;
    TCanvas m_canvas;
    std::unique_ptr<TPrintJob> m_job;
    int m_pageNumber = 0;
};

// The outcome of a print job, for the caller to report.
struct TPrintResult
{
    bool Ok = false;
    bool Cancelled = false; // the user gave up: nothing to report
    QString Error;          // the failure's message
};

// One print job: the title, BeginDoc, Draw, and EndDoc in every case once
// the job has begun. A failure anywhere ends the job and is returned; the
// caller shows it (ShowWarning), so no failed job passes for a success.
[[nodiscard]] TPrintResult RunPrintJob(TPrinter& printer, const QString& title,
                                       const std::function<void(TPrinter&)>& draw);
