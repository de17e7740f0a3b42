/*
 * Builds the program's printer object on the given backend, or on the system's, and records the
 * default printer's device name in the shared declarations.
 */
#include "printing/CreatePrinter.h"

#include "printing/MPrinters.h"
#include "printing/QtPrinterBackend.h"
#include "printing/UUtimp32.h"
#include "shared/UDeclar.h"

std::shared_ptr<TPrinterBackend> SystemPrinterBackend()
{
    return std::make_shared<TQtPrinterBackend>();
}

bool CreatePrinter(UDeclar& d, std::shared_ptr<TPrinterBackend> backend)
{
    // The name is cleared first, so a failure leaves no stale name.
    d.PrinterName.clear();
    if (!backend) backend = SystemPrinterBackend();
    if (!backend) return false;
    d.ThePrinter = std::make_shared<TPrinter>(std::move(backend));
    d.PrinterName = GetPrinterDeviceName(*d.ThePrinter);
    return true;
}
