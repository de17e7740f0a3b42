/*
 * Turns a viewer hand-over into one compact JSON text and back, so that a process started through
 * exec can take over the first run's lock, open data files, findings and pending message boxes.
 * Encoding marks each open file's handle to survive exec and records its name, handle and
 * write-refused flag. Decoding resets the hand-over, sets the folders, adopts each file that came
 * with all three values, and then clears the findings that depend on a file it did not get. Both
 * sides walk the same kPassedFiles table, so each file's key is the same in both directions.
 */
#include "alarmviewer/logon/ViewerHandOver.h"

#include "platform/Processes.h"
#include "shared/UDeclar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// The data files that the start opens, by their name in the hand-over.
struct TPassedFile
{
    const char* Name;
    // Picks the file out of a UDeclar, so one table serves both encoding and decoding.
    TTypedFile& (*File)(UDeclar&);
};

const TPassedFile kPassedFiles[] = {
    {"perso", [](UDeclar& d) -> TTypedFile& { return d.PersoFile; }},
    {"fetes", [](UDeclar& d) -> TTypedFile& { return d.FetesFile; }},
    {"birthday", [](UDeclar& d) -> TTypedFile& { return d.BirthDayFile; }},
    {"memo", [](UDeclar& d) -> TTypedFile& { return d.MemoFile; }},
};

// Colours go as 64-bit numbers so that every quint32 value survives as a JSON number; the enums go
// as their int values.
QJsonObject EncodeMessage(const TMessageRequest& r)
{
    QJsonArray buttons;
    for (const int b : r.Buttons)
        buttons.append(b);
    return QJsonObject{{QStringLiteral("routine"), r.Routine},
                       {QStringLiteral("text"), r.Text},
                       {QStringLiteral("caption"), r.Caption},
                       {QStringLiteral("type"), int(r.Type)},
                       {QStringLiteral("beep"), int(r.Beep)},
                       {QStringLiteral("buttons"), buttons},
                       {QStringLiteral("textColor"), qint64(r.TextColor)},
                       {QStringLiteral("backColor"), qint64(r.BackColor)},
                       {QStringLiteral("standard"), r.Standard}};
}

TMessageRequest DecodeMessage(const QJsonObject& o)
{
    TMessageRequest r;
    r.Routine = o.value(QStringLiteral("routine")).toString();
    r.Text = o.value(QStringLiteral("text")).toString();
    r.Caption = o.value(QStringLiteral("caption")).toString();
    // Type and beep are clamped into their enum ranges, so an out-of-range number cannot yield an
    // invalid enum; missing keys give 0, empty text or false.
    r.Type =
        TMsgBoxType(std::clamp(o.value(QStringLiteral("type")).toInt(), 0, int(TMsgBoxType::Confirmation)));
    r.Beep = TMsgBeep(std::clamp(o.value(QStringLiteral("beep")).toInt(), 0, int(TMsgBeep::Question)));
    for (const QJsonValue b : o.value(QStringLiteral("buttons")).toArray())
        r.Buttons << b.toInt();
    r.TextColor = quint32(o.value(QStringLiteral("textColor")).toInteger());
    r.BackColor = quint32(o.value(QStringLiteral("backColor")).toInteger());
    r.Standard = o.value(QStringLiteral("standard")).toBool();
    return r;
}

} // namespace

QByteArray EncodeHandOver(UDeclar& d, const TViewerHandOver& handOver)
{
    QJsonObject files;
    for (const TPassedFile& f : kPassedFiles) {
        const TTypedFile& file = f.File(d);
        // Closed files are left out, and the decoder then leaves the matching file closed.
        if (!file.IsOpen()) continue;
        platform::KeepHandleAcrossExec(file.Handle());
        // Three values per file: its name, its handle, and whether writing was refused.
        files.insert(QLatin1String(f.Name), QJsonArray{file.FileName(), file.Handle(), file.WriteRefused()});
    }
    QJsonArray messages;
    for (const TMessageRequest& r : handOver.Messages)
        messages.append(EncodeMessage(r));
    // Every finding goes over: a field added to TViewerState stops the build
    // here until it is handed over too.
    const auto& [persoFileOpen, nameDays, haveBirthAlarm, haveMemo, firstBirthRec, firstRdvRec, readOnly,
                 rearmNotSaved, rollNotSaved] = handOver.State;
    const QJsonObject state{{QStringLiteral("persoFileOpen"), persoFileOpen},
                            {QStringLiteral("nameDays"), nameDays},
                            {QStringLiteral("haveBirthAlarm"), haveBirthAlarm},
                            {QStringLiteral("haveMemo"), haveMemo},
                            {QStringLiteral("firstBirthRec"), firstBirthRec},
                            {QStringLiteral("firstRdvRec"), firstRdvRec},
                            {QStringLiteral("readOnly"), readOnly},
                            {QStringLiteral("rearmNotSaved"), rearmNotSaved},
                            {QStringLiteral("rollNotSaved"), rollNotSaved}};
    const QJsonObject root{{QStringLiteral("exeDir"), handOver.ExeDir},
                           {QStringLiteral("dataRoot"), handOver.DataRoot},
                           {QStringLiteral("lock"), handOver.LockHandle},
                           {QStringLiteral("files"), files},
                           {QStringLiteral("state"), state},
                           {QStringLiteral("messages"), messages}};
    // Compact output keeps the text on one line for the single program argument it travels in.
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

bool DecodeHandOver(const QByteArray& text, UDeclar& d, TViewerHandOver& handOver)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text);
    // Text that is not a JSON object, or that lacks either folder, makes the hand-over fail.
    if (!doc.isObject()) return false;
    const QJsonObject root = doc.object();
    // Reset first, so nothing from an earlier value survives a partial decode.
    handOver = TViewerHandOver();
    handOver.ExeDir = root.value(QStringLiteral("exeDir")).toString();
    handOver.DataRoot = root.value(QStringLiteral("dataRoot")).toString();
    if (handOver.ExeDir.isEmpty() || handOver.DataRoot.isEmpty()) return false;
    // An absent lock or record key reads as -1, the same value as none.
    handOver.LockHandle = root.value(QStringLiteral("lock")).toInt(-1);
    const QJsonObject s = root.value(QStringLiteral("state")).toObject();
    TViewerState& state = handOver.State;
    state.PersoFileOpen = s.value(QStringLiteral("persoFileOpen")).toBool();
    state.NameDays = s.value(QStringLiteral("nameDays")).toBool();
    state.HaveBirthAlarm = s.value(QStringLiteral("haveBirthAlarm")).toBool();
    state.HaveMemo = s.value(QStringLiteral("haveMemo")).toBool();
    state.FirstBirthRec = s.value(QStringLiteral("firstBirthRec")).toInt(-1);
    state.FirstRdvRec = s.value(QStringLiteral("firstRdvRec")).toInt(-1);
    state.ReadOnly = s.value(QStringLiteral("readOnly")).toBool();
    state.RearmNotSaved = s.value(QStringLiteral("rearmNotSaved")).toString();
    state.RollNotSaved = s.value(QStringLiteral("rollNotSaved")).toString();
    for (const QJsonValue m : root.value(QStringLiteral("messages")).toArray())
        handOver.Messages << DecodeMessage(m.toObject());

    d.SetFolders(handOver.ExeDir, handOver.DataRoot);
    const QJsonObject files = root.value(QStringLiteral("files")).toObject();
    for (const TPassedFile& f : kPassedFiles) {
        const QJsonArray file = files.value(QLatin1String(f.Name)).toArray();
        // An entry without exactly three values is skipped; Adopt's result is not checked here,
        // and the checks below look at IsOpen instead.
        if (file.size() == 3) (void)f.File(d).Adopt(file[0].toString(), file[1].toInt(-1), file[2].toBool());
    }
    // What the window relies on follows the files it got.
    state.PersoFileOpen = state.PersoFileOpen && d.PersoFile.IsOpen();
    // As with the contact file just above, name days stay on only when the name-day file was
    // adopted open; for example, nameDays true with no fetes entry ends as false.
    state.NameDays = state.NameDays && d.FetesFile.IsOpen();
    return true;
}
