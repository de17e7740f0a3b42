#pragma once

#include "platform/FileJournal.h"
#include "shared/Records.h"
#include "shared/TypedFile.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TPrinter;

// Colours are 24-bit values in blue-green-red order ($00BBGGRR), as stored
// in the settings file.
// QColor conversions: shared/gui/Colors.h.
using TColor = quint32;

// The user's date and number format settings, read once from the locale.
struct TFormatSettings
{
    QChar DateSeparator = QLatin1Char('/');
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QChar(0x00A0);
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QStringList ShortMonthNames; // 12 entries, January first
    QStringList LongMonthNames;  // 12 entries, January first
    QStringList ShortDayNames;   // 7 entries, Monday first
    QStringList LongDayNames;    // 7 entries, Monday first

    static TFormatSettings FromLocale(const QLocale& locale);
};

// "Today" and the millisecond tick. Every routine asks this clock, never the
// system, so that tests can set the date and drive the tick.
class TClock
{
public:
    QDateTime Now() const;
    QDate Today() const { return m_fixed ? m_today : Now().date(); }
    // Milliseconds, wrapping in unsigned 32-bit arithmetic like a tick count.
    quint32 TickCount() const;

    // This clock stopped at its present moment (the tick goes on): a pass
    // over a whole file sees one "today", even across midnight, and asks the
    // system, whose local time costs a look at the time zone, only once.
    TClock Frozen() const;

    void SetNow(const QDateTime& now);
    void SetToday(const QDate& today) { SetNow(QDateTime(today, QTime(12, 0))); }
    void SetNowSource(std::function<QDateTime()> source)
    {
        m_now = std::move(source);
        m_fixed = false;
    }
    void SetTickSource(std::function<quint32()> source) { m_tick = std::move(source); }
    // Waits Ms milliseconds. A test that drives the tick moves it instead of
    // sleeping, so that waits on this clock take no real time.
    void Sleep(quint32 ms) const;
    void SetSleeper(std::function<void(quint32)> sleeper) { m_sleep = std::move(sleeper); }
    void UseSystem();

private:
    std::function<QDateTime()> m_now;
    std::function<quint32()> m_tick;
    std::function<void(quint32)> m_sleep;
    // A clock set to one moment keeps its date: whole-file passes ask for
    // "today" once or twice per record.
    bool m_fixed = false;
    QDate m_today;
};

// The folder of the data shipped with the programs (Prgdat/, Sons/, Email/,
// Aide/), ending in "/": beside the programs in a build tree, the installed
// share folder (/usr/share/kestrova5/ beside /usr/lib/kestrova5/) when the
// program folder holds no Prgdat/ and that folder does.
QString ShippedDataFolder(const QString& exeDir);

// The shared declarations of one program: folders, file names, open data
// files, record buffers, options, password state and the shared working
// values. main() creates one and passes it to every form and routine; tests
// build their own pointing at a temporary data root.
struct UDeclar
{
    UDeclar();
    ~UDeclar();
    UDeclar(const UDeclar&) = delete;
    UDeclar& operator=(const UDeclar&) = delete;

    // The most records the contact file and the memo file may hold.
    static constexpr qint32 MaxRecords = 32500;

    TClock Clock;

    // Folders, each ending in "/".
    QString ExeDir;      // program folder
    QString ShippedDir;  // the shipped data: ShippedDataFolder(ExeDir)
    QString AideDir;     // ShippedDir + "Aide/"
    QString PrgdatDir;   // ShippedDir + "Prgdat/"
    QString SonsDir;     // ShippedDir + "Sons/"
    QString DataRoot;    // user data root
    QString PersodatDir; // DataRoot + "Persodat/", in the spelling the root holds
    QString EmailDir;    // DataRoot + "Email/", likewise

    // Full paths of the data files, all set by SetFolders. PhotoFileName is
    // the photo a purge is erasing, set by the purge.
    QString IniFileName;
    QString PersoFileName;
    QString OldPersoFileName;
    QString TmpPersoFileName;
    QString BirthDayFileName;
    QString FetesFileName;
    QString SecurityFileName;
    QString MemoFileName;
    QString AstucesFileName;
    QString EnveloppeFileName;
    QString ExpFileName;
    QString PrintFileName;
    QString PhotoFileName;
    QString AlarmBirthDayFileName; // the viewer's path of the date index

    // One open handle per data file.
    TFileOf<TDataPerso> PersoFile;
    TFileOf<TOldDataPerso> OldPersoFile;
    TFileOf<TDataPerso> TmpPersoFile;
    TFileOf<TDataBirthDay> BirthDayFile;
    TFileOf<TDataFete> FetesFile;
    TFileOf<TDataPassWord> SecurityFile;
    TFileOf<TDataRdv> MemoFile;
    TFileOf<TDataCPostal> CPostalFile;
    TFileOf<TDataAstuce> AstucesFile;
    TFileOf<TDataEnveloppe> EnveloppeFile;
    TFileOf<TPrintCfg> PrintFile;
    TFileOf<TDataAdresse> ExpFile;

    // Record buffers: the working copy of each record type.
    TDataPerso DataPerso;
    TOldDataPerso OldDataPerso;
    TDataBirthDay DataBirthDay;
    TDataFete DataFete;
    TDataPassWord DataPassWord;
    TDataRdv DataRdv;
    TDataCPostal DataCPostal;
    TDataAstuce DataAstuce;
    // The current envelope layout; while the layout editor is open, the state
    // it compares the form with.
    TDataEnveloppe DataEnveloppe;
    // Where the layout being edited will be saved: its index, the record
    // count for a new one, -1 after a failed read (saved as a new one).
    qint32 EnveloppeIndex = -1;
    TPrintCfg PrintCfg;
    // The envelope's sender as stored in Exp.fic, and both addresses as the
    // envelope dialog prints them.
    TDataAdresse DataExp;
    TDataAdresse DataExpPrint;
    TDataAdresse DataDestPrint;

    // Options of the settings file.
    bool OptFormatTel = false;
    bool OptFormatName = false;
    bool OptFormatFirstName = false;
    bool OptShowHelp = false;
    bool OptPlaySound = false;
    bool AlarmShowOnDesk = false;
    quint8 AlarmBirthDay = 0;
    quint8 AlarmSaintsDay = 0;
    quint8 AlarmOther = 0;
    quint8 AlarmDelay = 0;
    quint8 OptMenuColors = 0;
    qint32 MailsNumber = 0;
    bool MailsUpperCase = false;
    QString LandCountry;
    QString WWWUrl;
    TColor OptBackColor = 0;
    TColor OptTextColor = 0;
    QString OnDeskTitle;
    QString OnDeskFontName;
    TColor OnDeskBirthColor = 0;
    TColor OnDeskDaysColor = 0;
    TColor OnDeskOtherColor = 0;
    TColor OnDeskMemoColor = 0;
    TColor OnDeskMemoBkColor = 0;
    qint32 OnDeskLeft = 0;
    qint32 OnDeskTop = 0;
    qint32 OnDeskStepHz = 0;
    qint32 OnDeskStepVert = 0;
    quint8 OnDeskMemoPos = 0;
    // The viewer's window: opened centred, else at Left, Top.
    bool AlarmCenter = false;
    qint32 AlarmLeft = 0;
    qint32 AlarmTop = 0;

    // Password state. CurrentPassWord holds the clear text only in memory,
    // after a successful entry; it is never logged nor written.
    bool PassWordActive = false;
    bool PrivateAccess = false;
    QString CurrentPassWord;

    // Printing state.
    bool PrinterOk = false;
    // The program's only printer object (made by the printing library at
    // start, freed with the declarations).
    std::shared_ptr<TPrinter> ThePrinter;
    QString PrinterName;
    bool PrintPhoto = false;
    bool PrintListe = false;
    bool PrintTout = false;
    bool PrintUneParPage = false;
    bool PrintFill = false;
    bool PrintCtl3D = false;
    qint32 PrintOptions = 0;
    qint32 PrintDebut = 0;
    qint32 PrintFin = 0;
    QString PrintTitleFontName;
    QString PrintDataFontName;
    qint32 PrintTitleSize = 0;
    qint32 PrintDataSize = 0;
    TColor PrintTitleColor = 0;
    TColor PrintDataColor = 0;
    TColor PrintFillColor = 0;
    quint8 PrintTitleStyle = 0;
    quint8 PrintDataStyle = 0;

    // Other shared state.
    // What the start did with the commands a kill or a power cut left
    // unfinished in the data folder (SetDataFolders).
    platform::TJournalRecovery Recovery;
    bool RecupChanged = false;
    qint32 ImportOptions = 0;
    bool ImprimerPays = false;
    QString ExpLand;
    QString DestLand;
    TColor GridSelColor = 0;
    TColor GridSelFontColor = 0;
    TColor OnDeskLineColor = 0;
    TColor OnDeskTitleColor = 0;
    TColor OnDeskCustomColor = 0;
    qint32 OnDeskFontSize = 0;
    qint32 OnDeskWidth = 0;
    qint32 OnDeskCurPos = 0;

    // The user's format settings, read once when the main window is created.
    TFormatSettings UserFormatSettings;

    // Sets the folders from a program folder and a data root (both ending
    // in "/"), the way the start-up derives them, and every data file's
    // path from them: the one place where a data file is named.
    void SetFolders(const QString& exeDir, const QString& dataRoot);
};
