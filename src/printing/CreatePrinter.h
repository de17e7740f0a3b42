#pragma once

#include <memory>

struct UDeclar;
class TPrinterBackend;

// The printing system of the running program: the system's printers
// through Qt, or the PDF entry when there is none.
std::shared_ptr<TPrinterBackend> SystemPrinterBackend();

// Creates the program's printer object ThePrinter on Backend (the system's
// printers when none is given) and selects the default printer with its own
// settings; PrinterName is that printer's device name, empty when there is
// none. The result, stored by the caller in PrinterOk, is false only when
// the printer object could not be made.
[[nodiscard]] bool CreatePrinter(UDeclar& d, std::shared_ptr<TPrinterBackend> backend = {});
