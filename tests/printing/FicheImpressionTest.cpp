// The print dialog through its widgets, on a fake printing system.
#include "ContactBook.h"
#include "FakePrinterBackend.h"
#include "MessageRecorder.h"
#include "ModalAnswer.h"
#include "printing/CardSettingsPages.h"
#include "printing/CheckListModel.h"
#include "printing/CreatePrinter.h"
#include "printing/Fiche_Impression.h"
#include "printing/MPrinters.h"
#include "shared/widgets/MFontDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PrintDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT stops the test if no printer can be made on the fake backend. Jobs is emptied
        // afterwards so that each test counts only the jobs its own clicks start.
        ASSERT_TRUE(CreatePrinter(d(), backend));
        backend->Jobs.clear();
    }

    // The file names, the printer and the printer name the tests read or change all come from this
    // one declaration object of the environment.
    UDeclar& d() { return env.Decl(); }

    // The book, then the dialog shown on its name list.
    void Show(const QList<TDataPerso>& contacts)
    {
        // The book is built first because the dialog takes the book's Liste as the source of its
        // entries. The dialog member is declared after the book, so it is destroyed before it.
        book = std::make_unique<TContactBook>(d(), contacts);
        dialog = std::make_unique<TFiche_Impression>(d(), book->Liste);
        dialog->show();
        // Lets the events queued by show() run, so the settings read and the widgets filled on
        // opening are in place before any check.
        QCoreApplication::processEvents();
    }
    void ShowBook()
    {
        // The list shows these in name order (Bernard, de Gaulle, Dupont, Émile, Eve, Zoé), which
        // is the order Checked() returns. The lower-case particle and the two accented initials
        // are what the range tests turn on.
        Show({Contact(QStringLiteral("Bernard"), QStringLiteral("Anne")),
              Contact(QStringLiteral("de Gaulle")), Contact(QStringLiteral("Dupont"), QStringLiteral("Jean")),
              Contact(QStringLiteral("Émile")), Contact(QStringLiteral("Eve")),
              Contact(QStringLiteral("Zoé"))});
    }

    // Finds a widget by object name. It uses EXPECT rather than ASSERT because gtest's ASSERT
    // macros need a void function. The name is streamed, so a failure says which widget was not
    // found.
    template <class W> W* Get(const char* name) const
    {
        W* widget = dialog->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QCheckBox* Check(const char* name) const { return Get<QCheckBox>(name); }
    QComboBox* Combo(const char* name) const { return Get<QComboBox>(name); }
    QPushButton* Button(const char* name) const { return Get<QPushButton>(name); }
    QLabel* Label(const char* name) const { return Get<QLabel>(name); }

    // What the user does with a drop-down list: picks a letter.
    void Pick(const char* box, const QString& letter)
    {
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so the signal is emitted by hand to run the dialog's handlers as a real pick would. The
        // ASSERT only leaves Pick, so the test goes on after a letter that is not offered.
        QComboBox* combo = Combo(box);
        const int index = combo->findText(letter);
        ASSERT_GE(index, 0) << letter.toStdString();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
    // click() emits clicked as well as toggled, as a mouse click would; setChecked would not emit
    // clicked.
    static void Click(QCheckBox* box) { box->click(); }

    QStringList Checked() const
    {
        QStringList names;
        for (const TPrintEntry& e : dialog->CheckedEntries())
            names << e.Text;
        return names;
    }
    // Raw bytes of the print settings file; the tests take it as empty while nothing has been
    // saved.
    QByteArray Stored() { return ReadFileBytes(d().PrintFileName); }
    // Texts drawn on one page of the most recent job. Jobs must not be empty, so callers check its
    // size first.
    QStringList JobTexts(int page = 0) const { return backend->Jobs.last().Recording->Texts(page); }

    TTestEnv env;
    TMessageRecorder messages;
    // Shared so the tests can read the jobs, and set failures, on the same backend the printer
    // uses.
    std::shared_ptr<TFakePrinterBackend> backend = std::make_shared<TFakePrinterBackend>();
    std::unique_ptr<TContactBook> book;
    std::unique_ptr<TFiche_Impression> dialog;
};

QColor Background(QWidget* w)
{
    // The Window colour of the palette is how the sample labels show the fill colour.
    return w->palette().color(QPalette::Window);
}

} // namespace

TEST_F(PrintDialog, AFirstShowingOffersTheDefaults)
{
    ShowBook();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Imprimer le répertoire..."));
    EXPECT_EQ(Get<QGroupBox>("GB_Imprimer")->title(), QStringLiteral("Imprimer avec : Laser Bureau"));
    EXPECT_TRUE(Get<QRadioButton>("RB_Liste")->isChecked());
    EXPECT_TRUE(Check("CB_UneParPage")->isChecked());
    EXPECT_FALSE(Check("CB_UneParPage")->isEnabled());
    EXPECT_TRUE(Check("CB_Tout")->isChecked());
    EXPECT_EQ(Combo("E_Debut")->currentText(), QStringLiteral("A"));
    // E_Fin offers the letters from E_Debut's letter to Z; with A chosen, that is all 26.
    EXPECT_EQ(Combo("E_Fin")->count(), 26);
    EXPECT_EQ(Combo("E_Fin")->currentText(), QStringLiteral("Z")); // the stored 26
    // While CB_Tout is checked, the range boxes, the list and the clear button are off, and every
    // entry is checked.
    for (const char* name : {"E_Debut", "E_Fin", "CkListBox", "B_Deselection"})
        EXPECT_FALSE(dialog->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_EQ(Checked(), (QStringList{"Bernard Anne", "de Gaulle", "Dupont Jean", "Émile", "Eve", "Zoé"}));

    EXPECT_EQ(Label("L_FontTitre")->text(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(Label("L_SizeTitre")->text(), QStringLiteral("11"));
    EXPECT_TRUE(Label("P_FontTitre")->font().bold());
    EXPECT_EQ(Label("P_FontTitre")->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(Label("L_FontText")->text(), QStringLiteral("Arial"));
    EXPECT_EQ(Label("L_SizeText")->text(), QStringLiteral("10"));
    EXPECT_TRUE(Check("CB_Photo")->isChecked());
    EXPECT_TRUE(Check("CB_Ctl3D")->isChecked());
    EXPECT_FALSE(Check("CB_NotFill")->isChecked());
    EXPECT_TRUE(Button("Bouton_FillColor")->isEnabled());
    EXPECT_EQ(Background(Label("L_Sample")), QColor(0xFF, 0xFF, 0xE1));
    // Default states of CB_Print0 to CB_Print4, in that order.
    const bool options[] = {false, true, false, true, true};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Check(QStringLiteral("CB_Print%1").arg(i).toLatin1().constData())->isChecked(), options[i])
            << i;
    EXPECT_EQ(Get<QTabWidget>("Classeur")->currentIndex(), 0);
    // Nothing is written before "Imprimer".
    EXPECT_FALSE(QFile::exists(d().PrintFileName));
}

TEST_F(PrintDialog, StoredChoicesAreShownAgain)
{
    // Fin is stored as an index into E_Fin, whose list starts at the Debut letter. With Debut 1
    // (B) the list is B..Z, so Fin 2 is D, and itemText(0) below is B.
    TPrintCfg cfg;
    cfg.Liste = false;
    cfg.UneParPage = false;
    cfg.Tout = false;
    cfg.Debut = 1; // B
    cfg.Fin = 2;   // D
    cfg.Fill = false;
    // Written before ShowBook so the dialog reads these choices as it opens.
    ASSERT_TRUE(WriteFileBytes(d().PrintFileName, cfg.encode()));
    ShowBook();
    EXPECT_TRUE(Get<QRadioButton>("RB_Fiche")->isChecked());
    EXPECT_TRUE(Check("CB_UneParPage")->isEnabled());
    EXPECT_FALSE(Check("CB_UneParPage")->isChecked());
    EXPECT_TRUE(Combo("E_Debut")->isEnabled());
    EXPECT_EQ(Combo("E_Debut")->currentText(), QStringLiteral("B"));
    EXPECT_EQ(Combo("E_Fin")->currentText(), QStringLiteral("D"));
    EXPECT_EQ(Combo("E_Fin")->itemText(0), QStringLiteral("B"));
    // Fill false shows as CB_NotFill checked, with the fill button off and the sample on white.
    EXPECT_TRUE(Check("CB_NotFill")->isChecked());
    EXPECT_FALSE(Button("Bouton_FillColor")->isEnabled());
    EXPECT_EQ(Background(Label("L_Sample")), QColor(Qt::white));
    // "de Gaulle" is a D, as the main window's tabs take it.
    EXPECT_EQ(Checked(), (QStringList{"Bernard Anne", "de Gaulle", "Dupont Jean"}));
}

TEST_F(PrintDialog, TheLastInitialKeepsItsLetterWhileItIsOffered)
{
    ShowBook();
    // CB_Tout is cleared first, because the range boxes stay disabled while it is checked.
    Click(Check("CB_Tout"));
    ASSERT_FALSE(Check("CB_Tout")->isChecked());
    Pick("E_Fin", QStringLiteral("E"));
    // Each pick in E_Debut rebuilds E_Fin with the letters from that letter to Z, so its count is
    // 26 minus the letter's position: C (2) gives 24, G (6) gives 20, Z gives 1. The shown letter
    // stays if it is still offered; otherwise the first offered letter is shown.
    const struct
    {
        const char* First;
        const char* Shown;
        int Count;
    } steps[] = {
        {"C", "E", 24}, // E still offered: kept
        {"G", "G", 20}, // E gone: the first letter offered
        {"A", "G", 26}, // G still offered
        {"Z", "Z", 1},
    };
    // The steps run in order, and each depends on the letter the step before left shown: A keeps G
    // only because G was shown before it.
    for (const auto& s : steps) {
        Pick("E_Debut", QString::fromLatin1(s.First));
        EXPECT_EQ(Combo("E_Fin")->currentText(), QString::fromLatin1(s.Shown)) << s.First;
        EXPECT_EQ(Combo("E_Fin")->count(), s.Count) << s.First;
        EXPECT_EQ(Combo("E_Fin")->itemText(0), QString::fromLatin1(s.First)) << s.First;
        EXPECT_EQ(Combo("E_Fin")->itemText(s.Count - 1), QStringLiteral("Z")) << s.First;
    }
}

TEST_F(PrintDialog, TheRangeTheWholeBookAndTheClearButtonCheckTheEntries)
{
    ShowBook();
    Click(Check("CB_Tout"));
    EXPECT_TRUE(Get<QListView>("CkListBox")->isEnabled());
    const struct
    {
        const char* First;
        const char* Last;
        QStringList Checked;
    } ranges[] = {
        {"B", "D", {"Bernard Anne", "de Gaulle", "Dupont Jean"}},
        // An accented initial is in no range.
        {"D", "E", {"de Gaulle", "Dupont Jean", "Eve"}},
        {"F", "Y", {}},
        {"A", "Z", {"Bernard Anne", "de Gaulle", "Dupont Jean", "Eve", "Zoé"}},
    };
    // Each pick checks the entries afresh, so the checked set is exactly the current range and not
    // added to the last one. A to Z gives five, because Émile falls in no letter range.
    for (const auto& r : ranges) {
        Pick("E_Debut", QString::fromLatin1(r.First));
        Pick("E_Fin", QString::fromLatin1(r.Last));
        EXPECT_EQ(Checked(), r.Checked) << r.First << r.Last;
    }
    Button("B_Deselection")->click();
    EXPECT_TRUE(Checked().isEmpty());
    // A hand-picked entry.
    dialog->SelectionModel()->setData(dialog->SelectionModel()->index(4), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(Checked(), QStringList{"Eve"});
    // Checking CB_Tout again checks all six, Émile included, and disables the list.
    Click(Check("CB_Tout"));
    EXPECT_EQ(Checked().size(), 6);
    EXPECT_FALSE(Get<QListView>("CkListBox")->isEnabled());
}

TEST_F(PrintDialog, EachEntryNamesItsContactsRecord)
{
    ShowBook();
    // CB_Tout is checked by default, so all six entries are returned.
    const TPrintSelection entries = dialog->CheckedEntries();
    ASSERT_EQ(entries.size(), 6);
    // Contact i is record i; the list is in name order.
    EXPECT_EQ(entries[0].RecIndex, 0);
    EXPECT_EQ(entries[3].Text, QStringLiteral("Émile"));
    EXPECT_EQ(entries[3].RecIndex, 3);
    // A list position past the end gives -1 rather than a record index.
    EXPECT_EQ(dialog->GetListRecIndex(99), -1);

    // A record number that is no number.
    TListeNoms odd;
    // A negative field width in QString::arg left-aligns and pads with spaces on the right, so the
    // name fills 30 characters and the first name 25. The entry text still comes back as "Martin
    // Paul", without the padding or the leading spaces.
    odd.Add(QStringLiteral("%1\n%2\n\n\nabc\n")
                .arg(QStringLiteral("  Martin"), -30)
                .arg(QStringLiteral("Paul"), -25));
    TFiche_Impression other(d(), odd);
    other.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(other.SelectionModel()->Text(0), QStringLiteral("Martin Paul"));
    EXPECT_EQ(other.GetListRecIndex(0), -1);
}

TEST_F(PrintDialog, NothingCheckedIsSaidAndNothingIsSaved)
{
    ShowBook();
    Click(Check("CB_Tout"));
    Button("B_Deselection")->click();
    Get<QRadioButton>("RB_Fiche")->click();
    // With no entry checked, OK stops at a warning: the dialog stays open, the settings file is
    // not written and no job starts.
    Button("Bouton_Ok")->click();
    EXPECT_EQ(messages.Texts(), QStringList{"ShowWarning:Il n'y a aucune fiche à imprimer !"});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(Get<QRadioButton>("RB_Fiche")->isChecked());
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_TRUE(backend->Jobs.isEmpty());
}

TEST_F(PrintDialog, TheListIsPrintedAndTheChoicesKept)
{
    ShowBook();
    Click(Check("CB_Tout"));
    // D to D checks de Gaulle and Dupont Jean.
    Pick("E_Debut", QStringLiteral("D"));
    Pick("E_Fin", QStringLiteral("D"));
    // CB_Print0 starts unchecked, so this click turns it on and it is stored as true.
    Click(Check("CB_Print0"));
    Button("Bouton_Ok")->click();
    EXPECT_TRUE(messages.Boxes.isEmpty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(d().PrintFile.IsOpen());
    ASSERT_EQ(backend->Jobs.size(), 1);
    EXPECT_EQ(backend->Jobs[0].Title, QStringLiteral("Répertoire Kestrova"));
    EXPECT_TRUE(backend->Jobs[0].Ended);
    // One page holds the letter heading, one line per entry, then the footer. The empty first name
    // leaves "de Gaulle" followed by the two spaces of the separator.
    EXPECT_EQ(JobTexts(), (QStringList{"D", "de Gaulle  ", "Dupont  Jean", "Page 1"}));

    // Defaults except what the test changed. Debut 3 is D, and Fin 0 is the first letter of
    // E_Fin's list, which starts at D.
    TPrintCfg expected;
    expected.Tout = false;
    expected.Debut = 3;
    expected.Fin = 0;
    expected.Print0 = true;
    EXPECT_EQ(TPrintCfg::decode(Stored().constData()), expected);
}

TEST_F(PrintDialog, CardsArePrintedOnePerPage)
{
    ShowBook();
    Get<QRadioButton>("RB_Fiche")->click();
    EXPECT_TRUE(Check("CB_UneParPage")->isEnabled());
    Button("Bouton_Ok")->click();
    ASSERT_EQ(backend->Jobs.size(), 1);
    EXPECT_EQ(backend->Jobs[0].Title, QStringLiteral("Fiches Kestrova"));
    // One page per card for six contacts; page 3 holds Émile, the fourth in name order.
    EXPECT_EQ(backend->Jobs[0].Recording->Pages.size(), 6);
    EXPECT_TRUE(JobTexts(3).contains(QStringLiteral("Émile")));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PrintDialog, AJobThatFailsKeepsTheDialogOpenAndSaysSo)
{
    const struct
    {
        const char* Name;
        const char* FailStart;
        bool CancelStart;
        const char* FailEnd;
        QStringList Messages;
        bool Started;
    } cases[] = {
        {"start", "Imprimante hors ligne", false, "", {"ShowWarning:Imprimante hors ligne"}, false},
        {"end",
         "",
         false,
         "L'impression n'a pas pu être terminée",
         {"ShowWarning:L'impression n'a pas pu être terminée"},
         true},
        {"no file chosen", "Annulé", true, "", {}, false},
    };
    // Each case sets fresh backend failures, empties the job list and the recorded messages, then
    // rebuilds the dialog. Started is true only where the start succeeds and the end fails,
    // because the job has then been recorded. A cancelled start shows no message.
    for (const auto& c : cases) {
        backend->FailStart = QString::fromUtf8(c.FailStart);
        backend->CancelStart = c.CancelStart;
        backend->FailEnd = QString::fromUtf8(c.FailEnd);
        backend->Jobs.clear();
        messages.Boxes.clear();
        ShowBook();
        Get<QRadioButton>("RB_Fiche")->click();
        Button("Bouton_Ok")->click();
        EXPECT_EQ(messages.Texts(), c.Messages) << c.Name;
        EXPECT_TRUE(dialog->isVisible()) << c.Name;
        EXPECT_EQ(backend->Jobs.size(), c.Started ? 1 : 0) << c.Name;
        // Whatever the failure, the printer is not left in its printing state.
        EXPECT_FALSE(d().ThePrinter->Printing()) << c.Name;
        // The choices were stored before the job.
        EXPECT_FALSE(TPrintCfg::decode(Stored().constData()).Liste) << c.Name;
        // Closes this case's dialog before the next ShowBook replaces it.
        dialog->reject();
    }
}

TEST_F(PrintDialog, APaperTooSmallForTheListIsSaid)
{
    // The paper length is set so the list no longer fits, which the dialog must report before
    // starting any job.
    d().ThePrinter->SetPaperLength(990);
    ShowBook();
    Button("Bouton_Ok")->click();
    EXPECT_EQ(messages.Texts(),
              QStringList{"ShowWarning:Le papier de l'imprimante est trop petit pour imprimer le "
                          "carnet d'adresse :\ril doit mesurer au moins 100 mm de haut."});
    EXPECT_TRUE(backend->Jobs.isEmpty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PrintDialog, AnnulerKeepsThePreviousSettings)
{
    // Default settings are stored first so the file's bytes can be compared after cancelling.
    const QByteArray stored = TPrintCfg().encode();
    ASSERT_TRUE(WriteFileBytes(d().PrintFileName, stored));
    ShowBook();
    Get<QRadioButton>("RB_Fiche")->click();
    Click(Check("CB_Photo"));
    // Annuler must leave the file as it was and the print file closed, dropping the card choice
    // and the photo box change.
    Button("Bouton_Annuler")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(d().PrintFile.IsOpen());
    EXPECT_EQ(Stored(), stored);
    // The next showing reads the file again.
    dialog->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Get<QRadioButton>("RB_Liste")->isChecked());
    EXPECT_TRUE(Check("CB_Photo")->isChecked());
}

TEST_F(PrintDialog, TranslucentCellsShowTheSampleOnWhite)
{
    ShowBook();
    // The third tab is made current so that its widgets are shown and isVisible can report on
    // them.
    Get<QTabWidget>("Classeur")->setCurrentIndex(2);
    Click(Check("CB_NotFill"));
    EXPECT_FALSE(Button("Bouton_FillColor")->isEnabled());
    EXPECT_EQ(Background(Label("L_Sample")), QColor(Qt::white));
    EXPECT_EQ(Background(Label("P_FontText")), QColor(Qt::white));
    Click(Check("CB_NotFill"));
    EXPECT_TRUE(Button("Bouton_FillColor")->isEnabled());
    EXPECT_EQ(Background(Label("L_Sample")), QColor(0xFF, 0xFF, 0xE1));

    // The relief frames follow "Effet 3D sur données".
    EXPECT_TRUE(dialog->findChild<QWidget*>(QStringLiteral("S_CTL3D"))->isVisible());
    Click(Check("CB_Ctl3D"));
    EXPECT_FALSE(dialog->findChild<QWidget*>(QStringLiteral("S_CTL3D"))->isVisible());
    // isVisibleTo(dialog) asks whether the widget would show with the dialog, whichever tab is
    // current.
    EXPECT_FALSE(dialog->findChild<QWidget*>(QStringLiteral("S_FontText"))->isVisibleTo(dialog.get()));
}

TEST_F(PrintDialog, WithoutAPrinterTheCaptionSaysSo)
{
    // Clearing the name is enough for the caption to lose the printer part.
    d().PrinterName.clear();
    ShowBook();
    EXPECT_EQ(Get<QGroupBox>("GB_Imprimer")->title(), QStringLiteral("Imprimer :"));
}

TEST_F(PrintDialog, TheFourTabsFitWhole)
{
    ShowBook();
    auto* tabs = Get<QTabWidget>("Classeur");
    ASSERT_EQ(tabs->count(), 4);
    QTabBar* bar = tabs->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
        // Each tab must end inside the bar and be at least as wide as its label. The '&' is
        // removed because it only marks the shortcut letter and is not drawn.
        EXPECT_LE(bar->tabRect(i).right(), bar->rect().right()) << i;
        EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(tabs->tabText(i).remove('&')))
            << i;
    }
    // A visible scroll button would mean the bar cannot show all the tabs at once.
    for (QToolButton* scroll : bar->findChildren<QToolButton*>())
        EXPECT_FALSE(scroll->isVisible());
}

TEST_F(PrintDialog, ItOpensInsideTheScreensWorkArea)
{
    ShowBook();
    const QRect area = dialog->screen()->availableGeometry();
    // Hidden so the next show() runs the dialog's opening steps again, now with the longer printer
    // name.
    dialog->hide();
    // The printer's name, put in the caption as the dialog opens, widens it.
    d().PrinterName = QStringLiteral("Imprimante laser du bureau");
    // Placed 10 pixels in from the right edge and 50 above the bottom of the work area. Unless the
    // dialog moves itself on showing, most of it would lie outside the area.
    dialog->move(area.right() - dialog->width() - 10, area.bottom() - 50);
    dialog->show();
    QCoreApplication::processEvents();
    const QRect placed = dialog->geometry();
    EXPECT_GE(placed.left(), area.left());
    EXPECT_GE(placed.top(), area.top());
    // ASSERT on the size, because a dialog larger than the area could not pass the edge checks
    // below.
    ASSERT_LE(placed.width(), area.width());
    ASSERT_LE(placed.height(), area.height());
    EXPECT_LE(placed.right(), area.right());
    EXPECT_LE(placed.bottom(), area.bottom());
}

TEST_F(PrintDialog, TheListReopensOnTheFirstCheckedEntry)
{
    QList<TDataPerso> contacts;
    // Twenty-six initials with four contacts each make 104 entries in name order. T to Z checks
    // entry 76 onward, since ('T' - 'A') × 4 = 19 × 4 = 76.
    for (char initial = 'A'; initial <= 'Z'; ++initial)
        for (int i = 0; i < 4; ++i)
            contacts << Contact(QString(QLatin1Char(initial)) + QStringLiteral("nom%1").arg(i));
    Show(contacts);
    Click(Check("CB_Tout"));
    Pick("E_Debut", QStringLiteral("T"));
    Pick("E_Fin", QStringLiteral("Z"));
    Button("Bouton_Ok")->click();
    ASSERT_FALSE(dialog->isVisible());

    auto* list = Get<QListView>("CkListBox");
    list->scrollToTop(); // where a former showing left it
    dialog->show();
    QCoreApplication::processEvents();
    const int first = ('T' - 'A') * 4;
    ASSERT_TRUE(dialog->SelectionModel()->Checked(first));
    ASSERT_FALSE(dialog->SelectionModel()->Checked(first - 1));
    // After reopening, the first checked entry, not the top of the list, must lie inside the
    // viewport.
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(dialog->SelectionModel()->index(first))));
}
