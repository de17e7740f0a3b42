// The printer object over a printing system of known printers.
#include "FakePrinterBackend.h"
#include "TestEnv.h"
#include "printing/CreatePrinter.h"
#include "printing/MPrinters.h"
#include "printing/UUtimp32.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// The test and the printer share one fake backend. The test can change the known printers before
// first use and read back the jobs afterwards. backend is declared first so that it exists when
// printer is built.
class PrinterObject : public ::testing::Test
{
protected:
    std::shared_ptr<TFakePrinterBackend> backend = std::make_shared<TFakePrinterBackend>();
    TPrinter printer{backend};
};

// Runs the call and returns the message of any EPrinterError it throws. Other exceptions are not
// caught. When nothing is thrown, the fixed text "(no failure)" is returned so the comparison
// fails with a readable value.
QString FailureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const EPrinterError& e) {
        return e.Message();
    }
    return QStringLiteral("(no failure)");
}

} // namespace

// The first call to PrinterIndex chooses the default printer. That is index 1 here, with its 300
// dpi and A4 paper given in tenths of a millimetre. The list keeps the backend's order.
TEST_F(PrinterObject, FirstUseSelectsTheDefaultPrinterWithItsOwnSettings)
{
    backend->DefaultName = QStringLiteral("jet couleur"); // the system's spelling may differ
    EXPECT_EQ(printer.PrinterIndex(), 1);
    EXPECT_EQ(GetPrinterDeviceName(printer), QStringLiteral("Jet Couleur"));
    EXPECT_EQ(DotsPerInchX(printer), 300);
    EXPECT_EQ(printer.GetPaperWidth(), 2100);
    EXPECT_EQ(printer.GetPaperLength(), 2970);
    const QStringList names = {printer.Printers().at(0).Name, printer.Printers().at(1).Name,
                               printer.Printers().at(2).Name};
    EXPECT_EQ(names, QStringList({"Laser Bureau", "Jet Couleur", "Enveloppes Pro"}));
}

// Selecting a printer reloads its defaults, so the landscape and 110 mm width set earlier are
// lost. Letter is 215.9 × 279.4 mm, which is 2159 × 2794 tenths.
TEST_F(PrinterObject, SelectingAnotherPrinterResetsOrientationAndPaperToItsDefaults)
{
    printer.SetOrientation(TPrinterOrientation::Landscape);
    printer.SetPaperWidth(1100);
    printer.SetPrinterIndex(2);
    EXPECT_EQ(printer.GetOrientation(), TPrinterOrientation::Portrait);
    EXPECT_EQ(printer.GetPaperWidth(), 2159); // US Letter
    EXPECT_EQ(printer.GetPaperLength(), 2794);
    // Coming back does not bring the changed settings back either.
    printer.SetPrinterIndex(0);
    EXPECT_EQ(printer.GetOrientation(), TPrinterOrientation::Portrait);
    EXPECT_EQ(printer.GetPaperWidth(), 2100);
    // -1 is the default printer.
    printer.SetPrinterIndex(2);
    printer.SetPrinterIndex(-1);
    EXPECT_EQ(printer.PrinterIndex(), 0);
}

// The first call selects the default, index 0. Both 3 (one past the last of three printers) and -2
// (below the -1 default value) are refused, and the selection stays at 0.
TEST_F(PrinterObject, AnIndexOutsideTheListFails)
{
    printer.PrinterIndex();
    EXPECT_EQ(FailureOf([&] { printer.SetPrinterIndex(3); }),
              QStringLiteral("Indice imprimante hors limites"));
    EXPECT_EQ(FailureOf([&] { printer.SetPrinterIndex(-2); }),
              QStringLiteral("Indice imprimante hors limites"));
    EXPECT_EQ(printer.PrinterIndex(), 0);
}

// The first copy shows A4 with its form name. Setting either side makes the paper Custom, clears
// the form name and keeps the other side.
TEST_F(PrinterObject, SettingAPaperSideSwitchesToAUserPaperSize)
{
    TDevModeCopy before;
    GetDevModeCopy(printer, before);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->PaperSize, QPageSize::A4);
    EXPECT_EQ(before->FormName, QStringLiteral("A4"));

    printer.SetPaperLength(1100);
    TDevModeCopy after;
    GetDevModeCopy(printer, after);
    EXPECT_EQ(after->PaperSize, QPageSize::Custom);
    EXPECT_TRUE(after->FormName.isEmpty());
    EXPECT_EQ(after->PaperLength, 1100);
    EXPECT_EQ(after->PaperWidth, 2100); // the other side stays

    // At 600 dpi, 220 mm is 5196.85 dots, which gives 5197, and 4 mm is 94.49, which gives 94. The
    // page is the physical size minus an offset on each side.
    printer.SetPaperWidth(2200);
    // 220 x 110 mm at 600 dpi with 4 mm margins.
    EXPECT_EQ(PhysicalWidthMm(printer), 220);
    // 110 mm is 2598 dots, which are 109.98 mm: the fraction is dropped.
    EXPECT_EQ(PhysicalHeightMm(printer), 109);
    EXPECT_EQ(PhysicalOffsetX(printer), 94);
    EXPECT_EQ(printer.PageWidth(), 5197 - 2 * 94);
    EXPECT_EQ(printer.PageHeight(), 2598 - 2 * 94);
}

TEST_F(PrinterObject, LandscapeTurnsThePageAndItsMargins)
{
    // Margins changed on the backend apply only once the printer is selected again, which loads
    // its defaults.
    backend->Printers[0].Defaults->Margins = QMarginsF(1, 2, 3, 4); // left, top, right, bottom
    printer.SetPrinterIndex(0);
    printer.SetOrientation(TPrinterOrientation::Landscape);
    EXPECT_EQ(printer.GetOrientation(), TPrinterOrientation::Landscape);
    EXPECT_EQ(PhysicalWidthMm(printer), 297);
    EXPECT_EQ(PhysicalHeightMm(printer), 210);
    // Turned a quarter to the left: the page's left edge is the paper's top,
    // its top edge the paper's right.
    EXPECT_EQ(PhysicalOffsetX(printer), MmToDotsX(printer, 2));
    EXPECT_EQ(PhysicalOffsetY(printer), MmToDotsY(printer, 3));
    // The landscape page is 7016 × 4961 dots. Its width loses the upright top (2 mm) and bottom (4
    // mm) margins, and its height loses the right (3 mm) and left (1 mm) margins.
    EXPECT_EQ(printer.PageWidth(), 7016 - MmToDotsX(printer, 2) - MmToDotsX(printer, 4));
    EXPECT_EQ(printer.PageHeight(), 4961 - MmToDotsY(printer, 3) - MmToDotsY(printer, 1));
    // Paper sides are those of the upright paper whatever the orientation.
    EXPECT_EQ(printer.GetPaperWidth(), 2100);
}

// A landscape angle of 0 means the printer cannot turn the page. SetOrientation then throws and
// leaves the page in portrait.
TEST_F(PrinterObject, APrinterRefusingLandscapeStaysUpright)
{
    printer.SetPrinterIndex(1);
    EXPECT_EQ(GetLandscapeAngle(printer), 0);
    EXPECT_EQ(FailureOf([&] { printer.SetOrientation(TPrinterOrientation::Landscape); }),
              QStringLiteral("Opération non supportée par l'imprimante sélectionnée"));
    EXPECT_EQ(printer.GetOrientation(), TPrinterOrientation::Portrait);
}

// The default printer gives no maximum length, so -1 is returned. "Enveloppes Pro" gives its
// limits in tenths of a millimetre and turns landscape by 270 degrees.
TEST_F(PrinterObject, PaperLimitsComeFromTheDriver)
{
    EXPECT_EQ(MaxPaperLength(printer), -1);
    printer.SetPrinterIndex(2);
    EXPECT_EQ(MinPaperWidth(printer), 1270);
    EXPECT_EQ(MinPaperLength(printer), 1270);
    EXPECT_EQ(MaxPaperWidth(printer), 2159);
    EXPECT_EQ(MaxPaperLength(printer), 3556);
    EXPECT_EQ(GetLandscapeAngle(printer), 270);
}

// With the defaults removed, orientation and paper calls report the operation as not supported.
// Page metrics fail with a different message, and the settings copy stays empty.
TEST_F(PrinterObject, APrinterWithoutSettingsRefusesOrientationPaperAndMetrics)
{
    backend->Printers[2].Defaults.reset();
    printer.SetPrinterIndex(2);
    const QString notSupported = QStringLiteral("Opération non supportée par l'imprimante sélectionnée");
    EXPECT_EQ(FailureOf([&] { printer.GetOrientation(); }), notSupported);
    EXPECT_EQ(FailureOf([&] { printer.SetPaperLength(1000); }), notSupported);
    EXPECT_EQ(FailureOf([&] { printer.PageWidth(); }), QStringLiteral("Imprimante sélectionnée incorrecte"));
    TDevModeCopy copy;
    GetDevModeCopy(printer, copy);
    EXPECT_FALSE(copy);
}

TEST_F(PrinterObject, AnUnknownDeviceJoinsTheListWithItsPort)
{
    // A device whose name matches no printer is added at the end as "<name> sur <port>" and
    // becomes the selection.
    printer.SetDevice(
        TPrinterDevice{QStringLiteral("Pilote"), QStringLiteral("Réseau"), QStringLiteral("lpt1")},
        std::nullopt);
    ASSERT_EQ(printer.Printers().size(), 4);
    EXPECT_EQ(printer.Printers().at(3).Name, QStringLiteral("Réseau sur lpt1"));
    EXPECT_EQ(printer.PrinterIndex(), 3);
    // A known device is found again, not added.
    printer.SetDevice(TPrinterDevice{QString(), QStringLiteral("Jet Couleur"), QString()}, std::nullopt);
    EXPECT_EQ(printer.PrinterIndex(), 1);
    EXPECT_EQ(printer.Printers().size(), 4);
}

// BeginDoc starts the count at page 1, NewPage adds one and EndDoc resets it to 0. The fake
// records a single job with its title, the selected device and one list of drawing operations per
// page, in order.
TEST_F(PrinterObject, AJobNumbersItsPagesAndRecordsThem)
{
    printer.DocumentTitle = QStringLiteral("Répertoire Kestrova");
    EXPECT_FALSE(printer.Printing());
    printer.BeginDoc();
    EXPECT_TRUE(printer.Printing());
    EXPECT_EQ(printer.PageNumber(), 1);
    printer.Canvas().TextOut(10, 20, QStringLiteral("un"));
    printer.NewPage();
    EXPECT_EQ(printer.PageNumber(), 2);
    printer.Canvas().TextOut(30, 40, QStringLiteral("deux"));
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(printer.PageNumber(), 0);

    ASSERT_EQ(backend->Jobs.size(), 1);
    const TFakePrinterBackend::TJob& job = backend->Jobs.first();
    EXPECT_EQ(job.Title, QStringLiteral("Répertoire Kestrova"));
    EXPECT_EQ(job.Device, QStringLiteral("Laser Bureau"));
    EXPECT_TRUE(job.Ended);
    ASSERT_EQ(job.Recording->Pages.size(), 2);
    EXPECT_EQ(job.Recording->Texts(0), QStringList({"un"}));
    EXPECT_EQ(job.Recording->Texts(1), QStringList({"deux"}));
    EXPECT_EQ(job.Recording->Pages[1][0].From, QPoint(30, 40));
}

namespace {

// Name labels the case in test output, and Call is the setter tried while a job is running.
struct TDuringJobCase
{
    const char* Name;
    std::function<void(TPrinter&)> Call;
};

void PrintTo(const TDuringJobCase& c, std::ostream* os)
{
    *os << c.Name;
}

class RefusedDuringAJob : public ::testing::TestWithParam<TDuringJobCase>
{
};

} // namespace

// Each call must throw "Impression en cours" and leave the settings, the selection and the running
// job untouched. A second BeginDoc must not open a second job either, so exactly one job is
// recorded.
TEST_P(RefusedDuringAJob, WithImpressionEnCours)
{
    auto backend = std::make_shared<TFakePrinterBackend>();
    TPrinter printer(backend);
    printer.BeginDoc();
    const TDevModeCopy before = printer.DevModeCopy();
    EXPECT_EQ(FailureOf([&] { GetParam().Call(printer); }), QStringLiteral("Impression en cours"));
    EXPECT_EQ(printer.DevModeCopy(), before);
    EXPECT_EQ(printer.PrinterIndex(), 0);
    EXPECT_TRUE(printer.Printing());
    printer.EndDoc();
    EXPECT_EQ(backend->Jobs.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, RefusedDuringAJob,
    ::testing::Values(TDuringJobCase{"SetOrientation",
                                     [](TPrinter& p) { p.SetOrientation(TPrinterOrientation::Landscape); }},
                      TDuringJobCase{"SetPaperLength", [](TPrinter& p) { p.SetPaperLength(1100); }},
                      TDuringJobCase{"SetPaperWidth", [](TPrinter& p) { p.SetPaperWidth(2200); }},
                      TDuringJobCase{"SetPrinterIndex", [](TPrinter& p) { p.SetPrinterIndex(1); }},
                      TDuringJobCase{"SetToDefaultPrinter", [](TPrinter& p) { p.SetToDefaultPrinter(); }},
                      TDuringJobCase{"BeginDoc", [](TPrinter& p) { p.BeginDoc(); }}));

// Starting a page, ending a document and drawing all need a running job, but measuring text works
// at any time.
TEST_F(PrinterObject, OutsideAJobPagesAndDrawingAreRefusedButMeasuringIsNot)
{
    const QString notPrinting = QStringLiteral("L'imprimante n'imprime pas pour l'instant");
    EXPECT_EQ(FailureOf([&] { printer.NewPage(); }), notPrinting);
    EXPECT_EQ(FailureOf([&] { printer.EndDoc(); }), notPrinting);
    EXPECT_EQ(FailureOf([&] { printer.Canvas().TextOut(0, 0, QStringLiteral("x")); }), notPrinting);
    EXPECT_EQ(FailureOf([&] { printer.Canvas().LineTo(10, 10); }), notPrinting);
    EXPECT_GT(printer.Canvas().TextHeight(QStringLiteral("Ip")), 0);
    EXPECT_GT(TextWidthMm(printer, QStringLiteral("AAAAAAAAAAAAAA")), 0);
}

// Text height is measured in printer dots, so halving the resolution halves it. The 2-dot
// tolerance covers rounding on each side.
TEST_F(PrinterObject, TextIsMeasuredAtThePrinterResolution)
{
    printer.Canvas().Font.Size = 10;
    const int at600 = printer.Canvas().TextHeight(QStringLiteral("Ip"));
    printer.SetPrinterIndex(1); // 300 dpi
    const int at300 = printer.Canvas().TextHeight(QStringLiteral("Ip"));
    EXPECT_NEAR(at600, 2 * at300, 2);
    // A 10-point line is about 4 to 5 mm whatever the resolution.
    EXPECT_GE(TextHeightMm(printer, QStringLiteral("Ip")), 4);
    EXPECT_LE(TextHeightMm(printer, QStringLiteral("Ip")), 5);
}

// With no printers and no default, CreatePrinter still succeeds and clears the stored name. A
// print job then fails with a message and never reaches the backend, so no job is recorded and
// nothing is left printing.
TEST(PrinterWithoutPrinters, CreatePrinterSucceedsWithAnEmptyNameAndNothingIsPrinted)
{
    TTestEnv env;
    auto backend = std::make_shared<TFakePrinterBackend>();
    backend->Printers.clear();
    backend->DefaultName.clear();
    UDeclar& d = env.Decl();
    d.PrinterName = QStringLiteral("avant");
    EXPECT_TRUE(CreatePrinter(d, backend));
    ASSERT_TRUE(d.ThePrinter);
    EXPECT_TRUE(d.PrinterName.isEmpty());
    EXPECT_EQ(GetPrinterDisplayName(*d.ThePrinter), QString());

    const TPrintResult result = RunPrintJob(*d.ThePrinter, QStringLiteral("Essai"), [](TPrinter&) {});
    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(result.Cancelled);
    EXPECT_EQ(result.Error, QStringLiteral("Aucune imprimante par défaut sélectionnée"));
    EXPECT_TRUE(backend->Jobs.isEmpty());
    EXPECT_FALSE(d.ThePrinter->Printing());
}

// A default name that no printer bears counts as no default: the index cannot be resolved and the
// device name is empty.
TEST(PrinterWithoutPrinters, ADefaultNameThatNoPrinterBearsIsNoDefault)
{
    auto backend = std::make_shared<TFakePrinterBackend>();
    backend->DefaultName = QStringLiteral("Disparue");
    TPrinter printer(backend);
    EXPECT_EQ(FailureOf([&] { printer.PrinterIndex(); }),
              QStringLiteral("Aucune imprimante par défaut sélectionnée"));
    EXPECT_EQ(GetPrinterDeviceName(printer), QString());
    // Choosing by index starts from the default printer too.
    EXPECT_EQ(FailureOf([&] { printer.SetPrinterIndex(2); }),
              QStringLiteral("Aucune imprimante par défaut sélectionnée"));
}

// CreatePrinter stores the default printer's name in the declarations, and the default is at index
// 0 here.
TEST_F(PrinterObject, CreatePrinterNamesTheDefaultPrinter)
{
    TTestEnv env;
    EXPECT_TRUE(CreatePrinter(env.Decl(), backend));
    EXPECT_EQ(env.Decl().PrinterName, QStringLiteral("Laser Bureau"));
    EXPECT_EQ(env.Decl().ThePrinter->PrinterIndex(), 0);
}

// RunPrintJob returns its failures instead of throwing them. One thrown while drawing still ends
// the job; one from EndDoc is returned with the printer stopped; a failed start never calls draw
// and records no job, so only the first two jobs remain. A start cancelled by the user is
// Cancelled, and a clean run is Ok with an empty error.
TEST_F(PrinterObject, AJobThatFailsIsReportedAndStillEnded)
{
    printer.Canvas().Font.Size = 10;
    // A failure while drawing: the job is ended, the failure returned.
    TPrintResult result = RunPrintJob(printer, QStringLiteral("Un"), [](TPrinter& p) {
        p.Canvas().TextOut(0, 0, QStringLiteral("avant"));
        throw EPrinterError(QStringLiteral("Papier coincé"));
    });
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Error, QStringLiteral("Papier coincé"));
    EXPECT_FALSE(printer.Printing());
    ASSERT_EQ(backend->Jobs.size(), 1);
    EXPECT_TRUE(backend->Jobs[0].Ended);

    // A failure to end the job.
    backend->FailEnd = QStringLiteral("Spouleur arrêté");
    result = RunPrintJob(printer, QStringLiteral("Deux"), [](TPrinter&) {});
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Error, QStringLiteral("Spouleur arrêté"));
    EXPECT_FALSE(printer.Printing());

    // A job that cannot start.
    backend->FailEnd.clear();
    backend->FailStart = QStringLiteral("Imprimante hors ligne");
    result = RunPrintJob(printer, QStringLiteral("Trois"), [](TPrinter&) { FAIL() << "nothing is drawn"; });
    EXPECT_EQ(result.Error, QStringLiteral("Imprimante hors ligne"));
    EXPECT_EQ(backend->Jobs.size(), 2);

    // A start the user gave up: nothing to report.
    backend->FailStart.clear();
    backend->CancelStart = true;
    result = RunPrintJob(printer, QStringLiteral("Quatre"), [](TPrinter&) {});
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Cancelled);

    backend->CancelStart = false;
    result = RunPrintJob(printer, QStringLiteral("Cinq"), [](TPrinter&) {});
    EXPECT_TRUE(result.Ok);
    EXPECT_TRUE(result.Error.isEmpty());
}

// Destroying a printer during a job ends the job in the backend.
TEST(PrinterLifetime, FreeingThePrinterEndsARunningJob)
{
    auto backend = std::make_shared<TFakePrinterBackend>();
    {
        TPrinter printer(backend);
        printer.BeginDoc();
    }
    ASSERT_EQ(backend->Jobs.size(), 1);
    EXPECT_TRUE(backend->Jobs[0].Ended);
}
