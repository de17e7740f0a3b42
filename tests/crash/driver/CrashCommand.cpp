// One command of the programs run on a data root, for the tests that stop
// it at each of its file changes (a shim preloaded in this process kills it
// there): k5_crash_command <program folder> <test folder> <command>. The
// data root is <test folder>/Kestrova5/, a backup folder <test folder>/Cle/.
// "start-book" and "start-viewer" start as the programs do, which applies
// what a command cut short left; the other commands are set up first, then
// the shim is armed, then the command runs.
#include "alarmviewer/AlarmItems.h"
#include "alarmviewer/logon/ViewerStart.h"
#include "exchange/CsvColumns.h"
#include "exchange/CsvImport.h"
#include "memos/MemoList.h"
#include "shared/BackupSet.h"
#include "shared/ContactLifecycle.h"
#include "shared/ContactSave.h"
#include "shared/DataFolders.h"
#include "shared/FilePerso.h"
#include "shared/ListeNoms.h"
#include "shared/UDeclar.h"
#include "shared/UIndex.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil4.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>
#include <dlfcn.h>
#include <functional>
#include <map>

namespace {

// Looks up k5_kill_arm among the symbols already loaded. Every file change after this call is
// counted, and may be the kill point, while everything before it (opening files, reading records)
// is set-up.
void Arm()
{
    using TArm = void (*)();
    // When the shim is not preloaded, the lookup yields null and nothing is armed, so the command
    // runs with no counting and no kill.
    if (auto arm = reinterpret_cast<TArm>(::dlsym(RTLD_DEFAULT, "k5_kill_arm"))) arm();
}

// Builds a day-and-month code with no year, the same kind the contacts' date fields hold.
NumDate Code(int day, int month)
{
    return DayMonthToNumDate(day, static_cast<quint16>(month));
}

// Both file names are assigned before either file is opened. The && stops at the first file that
// fails to open, and main then returns 4 without running the command.
bool OpenBook(UDeclar& d)
{
    d.PersoFile.Assign(d.PersoFileName);
    d.BirthDayFile.Assign(d.BirthDayFileName);
    return d.PersoFile.OpenOrCreate() && d.BirthDayFile.OpenOrCreate() && OpenMemoFile(d);
}

// Yields 66 bytes: "BM" followed by 64 copies of fill. Each command passes its own fill ('n',
// 'e'), so the bytes of the photo it writes differ from any other command's.
QByteArray Photo(char fill)
{
    return QByteArray("BM") + QByteArray(64, fill);
}

// The commands, each run once the files are open as the address book opens them.
const std::map<std::string, std::function<bool(UDeclar&, const QString& test)>>& Commands()
{
    // The map is built on the first call and then shared by every lookup in main. Each entry does
    // its reads first and arms last, so only the command's own file changes are counted. The
    // result becomes the exit code: true gives 0, false gives 1.
    static const std::map<std::string, std::function<bool(UDeclar&, const QString&)>> commands = {
        {"new-contact",
         [](UDeclar& d, const QString&) {
             TDataPerso rec;
             InitPersoRecord(d, rec);
             rec.Nom = QStringLiteral("NOUVEAU");
             rec.DateAniv = Code(3, 4);
             rec.DateFete = Code(5, 6);
             TContactEnds ends = ContactEndsOf(d);
             // Armed only once the record and the ends are ready, so the counted changes are those
             // of SaveContact alone.
             Arm();
             return SaveContact(d, ends.Contacts, rec, ends).Ok();
         }},
        {"new-contact-photo",
         [](UDeclar& d, const QString&) {
             TDataPerso rec;
             InitPersoRecord(d, rec);
             rec.Nom = QStringLiteral("PORTRAIT");
             rec.DateAniv = Code(7, 8);
             TContactEnds ends = ContactEndsOf(d);
             Arm();
             return SaveContact(d, ends.Contacts, rec, ends, Photo('n')).Ok();
         }},
        {"edit",
         [](UDeclar& d, const QString&) {
             TDataPerso rec;
             // When record 0 cannot be read, this returns before arming, so the run exits with 1
             // and counts nothing.
             if (!d.PersoFile.Read(0, rec)) return false;
             rec.Ville = QStringLiteral("Rennes");
             rec.DateAniv = Code(9, 10);
             rec.DateAutre = Code(11, 12);
             rec.Description = QStringLiteral("Mariage");
             TContactEnds ends = ContactEndsOf(d);
             Arm();
             // Saves back at position 0, the record just read, and gives it a photo filled with
             // 'e'.
             return SaveContact(d, 0, rec, ends, Photo('e')).Ok();
         }},
        {"remove",
         [](UDeclar& d, const QString&) {
             Arm();
             return RemoveContact(d, 4).Ok();
         }},
        {"recover",
         [](UDeclar& d, const QString&) {
             Arm();
             return RecoverContact(d, 1).Ok();
         }},
        {"bin-undo",
         [](UDeclar& d, const QString&) {
             Arm();
             return UndiscardContacts(d).Ok();
         }},
        {"purge",
         [](UDeclar& d, const QString&) {
             Arm();
             return PurgeContacts(d, true).Ok();
         }},
        {"purge-bin",
         [](UDeclar& d, const QString&) {
             Arm();
             return PurgeContacts(d, false).Ok();
         }},
        {"reindex",
         [](UDeclar& d, const QString&) {
             Arm();
             return RebuildDateIndex(d).Ok();
         }},
        {"conversion",
         [](UDeclar& d, const QString&) {
             Arm();
             return ConvertOldContactFile(d).Ok();
         }},
        {"restore",
         [](UDeclar& d, const QString& test) {
             Arm();
             // The callback closes all three open files; it captures d by reference, and d
             // outlives this call.
             return RestoreBackupSet(d, test + QStringLiteral("Set/Kesbk_1/"),
                                     [&d] {
                                         d.PersoFile.Close();
                                         d.BirthDayFile.Close();
                                         d.MemoFile.Close();
                                     })
                 .Ok();
         }},
        {"backup",
         [](UDeclar& d, const QString& test) {
             Arm();
             return MakeBackup(d, test + QStringLiteral("Cle/")).Ok();
         }},
        {"memo-entry",
         [](UDeclar& d, const QString&) {
             TDataRdv rec;
             InitRdvRecord(rec);
             rec.Valide = 1;
             // DateRef and DateRdv are both set to three days from today.
             rec.DateRef = rec.DateRdv = FromQDate(QDate::currentDate().addDays(3));
             rec.Libelle = QStringLiteral("Pharmacie");
             rec.Show = true;
             Arm();
             return AppendRdvRecord(d, rec);
         }},
        {"memo-load",
         [](UDeclar& d, const QString&) {
             // Armed before loading, because here the load itself writes the memos back.
             Arm();
             // Loading rolls the memos forward and writes them back.
             bool notSaved = false;
             // Succeeds only when at least one memo line came back and the load reports nothing
             // left unsaved.
             return !LoadRdvLines(d, nullptr, &notSaved).empty() && !notSaved;
         }},
        {"memo-list",
         [](UDeclar& d, const QString&) {
             // Loaded (rolled forward), then saved without its first memo
             // and with another text for the next.
             std::vector<TRdvLine> lines = LoadRdvLines(d);
             // The load above ran before arming, so any writes it made count as set-up, not as
             // part of this command.
             Arm();
             std::vector<TDataRdv> records;
             for (std::size_t i = 1; i < lines.size(); ++i)
                 records.push_back(lines[i].Rec);
             if (!records.empty()) records.front().Libelle = QStringLiteral("Texte changé");
             return SaveMemoFile(d, records).Ok();
         }},
        {"import",
         [](UDeclar& d, const QString&) {
             std::vector<TImportRow> rows;
             // Six rows, with birthdays 01/05/1980 up to 06/05/1980. The literal leading 0 gives
             // two digits only because i + 1 stays below 10.
             for (int i = 0; i < 6; ++i)
                 rows.push_back(TImportRow{{{ccNom, QStringLiteral("IMPORT%1").arg(i)},
                                            {ccPrenom, QStringLiteral("Lou")},
                                            {ccDateAniv, QStringLiteral("0%1/05/1980").arg(i + 1)}}});
             TListeNoms list;
             Arm();
             const TImportResult r = ImportRows(d, rows, false, list);
             // Success needs all six rows imported and no sync failures.
             return r.Imported == 6 && r.SyncFailed.isEmpty();
         }},
        {"dismissals",
         [](UDeclar& d, const QString&) {
             std::vector<TBirthAlarm> births = ListBirthAlarms(d, true, 0);
             std::vector<TRdvAlarm> memos = ListRdvAlarms(d, 0);
             // Every birth and memo alarm is flagged as hidden before arming, so only the saving
             // of these dismissals is counted.
             for (TBirthAlarm& a : births)
                 a.Item = WithHiddenFlag(a.Item, true);
             for (TRdvAlarm& a : memos)
                 a.Item = WithHiddenFlag(a.Item, true);
             Arm();
             return SaveAllChanges(d, d.Clock, births, memos).empty();
         }},
    };
    return commands;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "k5_crash_command <program folder> <test folder> <command>\n");
        return 2;
    }
    const QString exeDir = QString::fromLocal8Bit(argv[1]);
    const QString test = QString::fromLocal8Bit(argv[2]);
    const std::string command = argv[3];
    const QString root = test + QStringLiteral("Kestrova5/");
    UDeclar d;

    // Both viewer commands set their paths through TViewerEnv instead of SetDataFoldersAt.
    if (command == "start-viewer" || command == "logon") {
        TViewerEnv env;
        env.ExeDir = exeDir;
        env.DataRoot = root;
        if (command == "logon") {
            SetPath(d, env);
            Arm();
            // logon arms right before the scan and returns 0 whatever the scan finds.
            ScanViewerFiles(d, false);
            CloseViewerFiles(d);
            return 0;
        }
        const TViewerState s = StartViewer(d, env);
        // The recovery message goes to standard output on one line; the test treats any non-empty
        // output as a journal having been applied.
        std::printf("%s\n", qPrintable(platform::JournalRecoveryMessage(d.Recovery)));
        CloseViewerFiles(d);
        return d.Recovery.Failed() ? 3 : 0;
    }
    // The return value is ignored; the outcome of any recovery is read from d.Recovery afterwards.
    static_cast<void>(SetDataFoldersAt(d, exeDir, root));
    if (command == "start-book") {
        std::printf("%s\n", qPrintable(platform::JournalRecoveryMessage(d.Recovery)));
        if (d.Recovery.Failed()) return 3;
        return OpenBook(d) ? 0 : 4;
    }
    // Any pending recovery command means an earlier run was cut short, so a command run on this
    // folder returns 5 without doing anything.
    if (!d.Recovery.Commands.empty()) return 5; // a test folder left in between
    const auto found = Commands().find(command);
    // An unknown command returns 2, the same code as a wrong number of arguments.
    if (found == Commands().end()) return 2;
    if (!OpenBook(d)) return 4;
    return found->second(d, test) ? 0 : 1;
}
