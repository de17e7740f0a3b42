/*
 * Keeps the table of every settings key and turns it into reads and writes of the ini file. Each
 * row gives a section and key, a value form, the UDeclar field (none for ShowDay), one TRead per
 * reader and a set of writer flags. ReadAll walks the rows with one reader's column: ReadKey takes
 * text as is, while ReadNumber applies the form and then the limit before the value is stored in
 * the field's own type. Writing goes the other way: WrittenValues collects, in table order, the
 * keys whose flags match a writer, and WriteValues hands them to TIniFile::Write in one call. The
 * public routines at the end only choose a reader or writer, except the viewer's close, which
 * writes just the keys that differ from values taken earlier.
 */
#include "shared/Settings.h"

#include "platform/FileNames.h"
#include "shared/IniFile.h"

#include <QFileInfo>

#include <array>
#include <optional>
#include <type_traits>

namespace settings {

namespace {

// Shorthands for the table's cells.
constexpr TRead Number(qint32 def)
{
    // Text stays null, so a number row never yields a text default.
    return TRead{TRead::Read, def};
}
constexpr TRead Text(const char16_t* def)
{
    return TRead{TRead::Read, 0, def};
}
constexpr TRead FixedText(const char16_t* value)
{
    // The file is not consulted: ReadNumber or ReadKey uses the given value directly.
    return TRead{TRead::Fixed, 0, value};
}
// A value above `above` becomes `to`.
constexpr TRead Limited(TRead read, qint32 above, qint32 to)
{
    // For example, Limited(Number(5), 10, 10) turns a stored 12 into 10 and leaves 10 as 10.
    read.LimitAbove = above;
    read.LimitTo = to;
    return read;
}
// A value above `above` is not taken: the one in memory stays.
constexpr TRead TakenUpTo(TRead read, qint32 upTo)
{
    // With KeepCurrent, ReadNumber returns nothing above upTo and ReadKey leaves the field
    // untouched; LimitTo is never used.
    read.LimitAbove = upTo;
    read.KeepCurrent = true;
    return read;
}
// A default TRead has Kind Skip, so ReadAll never calls ReadKey for this cell.
constexpr TRead kSkip{};

constexpr const char16_t* kOnDeskTitle = u"Memo de Kestrova";
// The OnDesk rows carry both flags, so WriteIniFile and WriteOnDesk both write them.
constexpr quint8 kMainDesk = kMainWrites | kDeskWrites;

using F = TForm;
using D = UDeclar;

// clang-format off
constexpr std::array kKeys{
//        Section     Key            Form          Field                     Start                       Restore                       Viewer                        Writers
    TKey{u"Land",    u"Country",     F::Text,     &D::LandCountry,       Text(u"Undefined"),         kSkip,                        kSkip,                        kMainWrites},
    TKey{u"Alarm",   u"BirthDay",    F::SmallInt, &D::AlarmBirthDay,     Limited(Number(5), 10, 10), Limited(Number(5), 10, 10),   kSkip,                        kMainWrites},
    TKey{u"Alarm",   u"Saint's Day", F::SmallInt, &D::AlarmSaintsDay,    Limited(Number(5), 10, 10), Limited(Number(5), 10, 10),   kSkip,                        kMainWrites},
    TKey{u"Alarm",   u"Other",       F::SmallInt, &D::AlarmOther,        Limited(Number(5), 10, 10), Limited(Number(5), 10, 10),   kSkip,                        kMainWrites},
    // A restored file without Delay reads 11 and so gives 5.
    TKey{u"Alarm",   u"Delay",       F::SmallInt, &D::AlarmDelay,        Number(5),                  Limited(Number(11), 10, 5),   kSkip,                        kMainWrites},
    TKey{u"Alarm",   u"Center",      F::Boolean,  &D::AlarmCenter,       kSkip,                      kSkip,                        Number(1),                    kViewerWrites},
    TKey{u"Alarm",   u"ShowOnDesk",  F::Boolean,  &D::AlarmShowOnDesk,   Number(1),                  kSkip,                        Number(1),                    kMainWrites | kViewerWrites},
    TKey{u"Alarm",   u"Left",        F::Integer,  &D::AlarmLeft,         kSkip,                      kSkip,                        Number(0),                    kViewerWrites},
    TKey{u"Alarm",   u"Top",         F::Integer,  &D::AlarmTop,          kSkip,                      kSkip,                        Number(0),                    kViewerWrites},
    TKey{u"Options", u"FormatTel",   F::Boolean,  &D::OptFormatTel,      Number(1),                  Number(1),                    kSkip,                        kMainWrites},
    TKey{u"Options", u"FormatName",  F::Boolean,  &D::OptFormatName,     Number(1),                  Number(1),                    kSkip,                        kMainWrites},
    TKey{u"Options", u"FormatFirstName", F::Boolean, &D::OptFormatFirstName, Number(1),              Number(1),                    kSkip,                        kMainWrites},
    TKey{u"Options", u"BackColor",   F::Color,    &D::OptBackColor,      Number(0xB14438),           Number(0xFFFF00),             Number(0xFFFF00),             kMainWrites},
    TKey{u"Options", u"TextColor",   F::Color,    &D::OptTextColor,      Number(0xFFFFFF),           Number(0x000000),             Number(0x000000),             kMainWrites},
    // The viewer reads ShowDay once at start (ReadShowDay), not with its window.
    TKey{u"Options", u"ShowDay",     F::Boolean,  std::monostate{},      Number(1),                  Number(0),                    Number(0),                    kMainWrites},
    TKey{u"Options", u"ShowHelp",    F::Boolean,  &D::OptShowHelp,       Number(1),                  Number(1),                    kSkip,                        kMainWrites},
    TKey{u"Options", u"PlaySound",   F::Boolean,  &D::OptPlaySound,      Number(1),                  Number(1),                    Number(1),                    kMainWrites},
    // After a restore a missing scheme (read as 10) keeps the one in use.
    TKey{u"Options", u"MenuColors",  F::SmallInt, &D::OptMenuColors,     Limited(Number(0), 6, 0),   TakenUpTo(Number(10), 9),     Limited(Number(0), 6, 0),     kMainWrites},
    TKey{u"Mails",   u"MailNumber",  F::Integer,  &D::MailsNumber,       Number(0),                  kSkip,                        kSkip,                        kMainWrites},
    TKey{u"Mails",   u"UpperCase",   F::Boolean,  &D::MailsUpperCase,    Number(0),                  Number(0),                    kSkip,                        kMainWrites},
    // Read by both programs, written by neither.
    TKey{u"WWW",     u"Url",         F::Text,     &D::WWWUrl,            Text(kMakerWebAddress),     kSkip,                        Text(kMakerWebAddress),       0},
    TKey{u"OnDesk",  u"Title",       F::Text,     &D::OnDeskTitle,       Text(kOnDeskTitle),         kSkip,                        FixedText(kOnDeskTitle),      kMainDesk},
    TKey{u"OnDesk",  u"BirthColor",  F::Color,    &D::OnDeskBirthColor,  Number(255),                kSkip,                        Number(255),                  kMainDesk},
    TKey{u"OnDesk",  u"DaysColor",   F::Color,    &D::OnDeskDaysColor,   Number(0x0080FF),           kSkip,                        Number(0x0080FF),             kMainDesk},
    TKey{u"OnDesk",  u"OtherColor",  F::Color,    &D::OnDeskOtherColor,  Number(0x098EBB),           kSkip,                        Number(0x098EBB),             kMainDesk},
    TKey{u"OnDesk",  u"MemoColor",   F::Color,    &D::OnDeskMemoColor,   Number(0xBF682D),           kSkip,                        Number(0xBF682D),             kMainDesk},
    TKey{u"OnDesk",  u"MemoBkColor", F::Color,    &D::OnDeskMemoBkColor, Number(0xFFFFFF),           kSkip,                        Number(0xFFFFFF),             kMainDesk},
    TKey{u"OnDesk",  u"Left",        F::Integer,  &D::OnDeskLeft,        Number(0),                  kSkip,                        Number(0),                    kMainDesk},
    TKey{u"OnDesk",  u"Top",         F::Integer,  &D::OnDeskTop,         Number(0),                  kSkip,                        Number(0),                    kMainDesk},
    TKey{u"OnDesk",  u"StepHz",      F::Integer,  &D::OnDeskStepHz,      Number(80),                 kSkip,                        Number(80),                   kMainDesk},
    TKey{u"OnDesk",  u"StepVert",    F::Integer,  &D::OnDeskStepVert,    Number(80),                 kSkip,                        Number(80),                   kMainDesk},
    // 597 is kept as its low byte, 85: the box's users take it as the centre.
    TKey{u"OnDesk",  u"MemoPos",     F::SmallInt, &D::OnDeskMemoPos,     Number(597),                kSkip,                        Number(597),                  kMainDesk},
    TKey{u"OnDesk",  u"FontName",    F::Text,     &D::OnDeskFontName,    Text(u"Arial"),             kSkip,                        Text(u"Arial"),               kMainDesk},
};
// clang-format on

// The field of each key holds the type its form reads into.
constexpr bool FieldFitsForm(const TKey& key)
{
    // The Boolean form also accepts monostate; that is how the ShowDay row passes this check.
    switch (key.Form) {
    case TForm::Text:
        return std::holds_alternative<QString UDeclar::*>(key.Field);
    case TForm::Integer:
        return std::holds_alternative<qint32 UDeclar::*>(key.Field);
    case TForm::Boolean:
        return std::holds_alternative<bool UDeclar::*>(key.Field) ||
               std::holds_alternative<std::monostate>(key.Field);
    case TForm::Color:
        return std::holds_alternative<TColor UDeclar::*>(key.Field);
    case TForm::SmallInt:
        return std::holds_alternative<quint8 UDeclar::*>(key.Field);
    }
    // Reached only for a TForm value outside the enumerators.
    return false;
}

constexpr bool EveryFieldFitsItsForm()
{
    for (const TKey& key : kKeys)
        if (!FieldFitsForm(key)) return false;
    return true;
}
// A row whose field does not match its form fails to compile here, rather than making std::get in
// ReadKey throw bad_variant_access at run time.
static_assert(EveryFieldFitsItsForm(), "a settings key's field does not hold its form's type");

QString Str(const char16_t* text)
{
    // A null pointer, as in the Text cell of every number row, gives a null QString.
    return text ? QString::fromUtf16(text) : QString();
}

// The stored number of a number form, as its field keeps it.
qint64 Stored(TForm form, qint32 value)
{
    // For example, a Boolean stored as 7 becomes 1, and a SmallInt stored as 300 becomes 44.
    switch (form) {
    case TForm::Boolean:
        return value != 0 ? 1 : 0;
    case TForm::Color:
        return static_cast<quint32>(value);
    case TForm::SmallInt:
        return static_cast<quint8>(value & 0xFF);
    case TForm::Text:
    case TForm::Integer:
        break;
    }
    return value;
}

// The number a reader takes for a key of a number form, as its field keeps
// it; nothing when the value in memory stays.
std::optional<qint64> ReadNumber(const TIniContents& ini, const TKey& key, const TRead& read)
{
    // For a Read cell, a missing or unreadable value gives back read.Number.
    const qint32 raw = read.Kind == TRead::Fixed
                           ? read.Number
                           : ini.ReadInteger(Str(key.Section), Str(key.Name), read.Number);
    // The limit is checked after the form is applied, so it sees the kept low byte: an Alarm lead
    // stored as 266 becomes 10 and passes a limit of 10 unchanged.
    const qint64 value = Stored(key.Form, raw);
    if (value <= read.LimitAbove) return value;
    if (read.KeepCurrent) return std::nullopt;
    // For example, a lead of 12 read at start, with limit 10, becomes 10.
    return read.LimitTo;
}

// One key by one reader into d (and ShowDay into *showDay when given).
void ReadKey(const TIniContents& ini, const TKey& key, const TRead& read, UDeclar& d, bool* showDay)
{
    // Text rows take no limit; a Fixed cell, such as the viewer's OnDesk Title, ignores the file.
    if (key.Form == TForm::Text) {
        d.*std::get<QString UDeclar::*>(key.Field) =
            read.Kind == TRead::Fixed ? Str(read.Text)
                                      : ini.ReadString(Str(key.Section), Str(key.Name), Str(read.Text));
        return;
    }
    const std::optional<qint64> value = ReadNumber(ini, key, read);
    // There is no value only when KeepCurrent refused it, so the field keeps what it held.
    if (!value) return;
    std::visit(
        [&](auto field) {
            using TFieldType = decltype(field);
            if constexpr (std::is_same_v<TFieldType, std::monostate>) {
                // ReadViewerIniFile passes no pointer: the viewer column's ShowDay value is read
                // and then dropped.
                if (showDay) *showDay = *value != 0;
            } else if constexpr (std::is_same_v<TFieldType, bool UDeclar::*>) {
                d.*field = *value != 0;
            } else if constexpr (!std::is_same_v<TFieldType, QString UDeclar::*>) {
                using TValue = std::remove_reference_t<decltype(d.*field)>;
                // The lambda is instantiated for every alternative of the variant, so the QString
                // case is excluded above: a cast from qint64 to QString would not compile.
                d.*field = static_cast<TValue>(*value);
            }
        },
        key.Field);
}

void ReadAll(const QString& fileName, TReader reader, UDeclar& d, bool* showDay)
{
    // The file is loaded once, and every row's read comes from this copy.
    const TIniContents ini = TIniContents::Load(fileName);
    for (const TKey& key : kKeys) {
        // For picks the Start, Restore or Viewer cell of this row.
        const TRead& read = key.For(reader);
        if (read.Kind != TRead::Skip) ReadKey(ini, key, read, d, showDay);
    }
}

QString ValueText(const TKey& key, const UDeclar& d, bool showDay)
{
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    return std::visit(
        [&](auto field) -> QString {
            using TFieldType = decltype(field);
            if constexpr (std::is_same_v<TFieldType, std::monostate>) {
                return flag(showDay);
            } else if constexpr (std::is_same_v<TFieldType, QString UDeclar::*>) {
                return d.*field;
            } else if constexpr (std::is_same_v<TFieldType, bool UDeclar::*>) {
                return flag(d.*field);
            } else if constexpr (std::is_same_v<TFieldType, TColor UDeclar::*>) {
                // A colour goes through qint32 before printing, the same width ReadInteger gives
                // back when the file is read.
                return QString::number(static_cast<qint32>(d.*field));
            } else {
                return QString::number(d.*field);
            }
        },
        key.Field);
}

// The values a writer writes, in the table's order.
QList<TIniValue> WrittenValues(quint8 writer, const UDeclar& d, bool showDay)
{
    // Table order matters: it is the order in which missing keys are added, and the viewer's close
    // compares values by their index in this list.
    QList<TIniValue> values;
    for (const TKey& key : kKeys)
        if (key.Writers & writer)
            values.append(TIniValue{Str(key.Section), Str(key.Name), ValueText(key, d, showDay)});
    return values;
}

bool WriteValues(const UDeclar& d, const QList<TIniValue>& values, QString* error)
{
    TIniFile ini(d.IniFileName);
    const bool ok = ini.Write(values);
    // The error text is set only on failure; a null error pointer is allowed.
    if (!ok && error) *error = ini.ErrorString();
    return ok;
}

bool WriteAll(quint8 writer, const UDeclar& d, bool showDay, QString* error)
{
    return WriteValues(d, WrittenValues(writer, d, showDay), error);
}

} // namespace

const TRead& TKey::For(TReader reader) const
{
    switch (reader) {
    case TReader::Start:
        return Start;
    case TReader::Restore:
        return Restore;
    case TReader::Viewer:
        return Viewer;
    }
    // Reached only for a TReader value outside the enumerators; it falls back to the Start column.
    return Start;
}

std::span<const TKey> Keys()
{
    // kKeys has static storage, so the span stays valid for the whole program.
    return kKeys;
}

const TKey* FindKey(QStringView section, QStringView name)
{
    // The search is linear, and a QString is built from each row's names for every comparison.
    for (const TKey& key : kKeys)
        if (section.compare(Str(key.Section), Qt::CaseInsensitive) == 0 &&
            name.compare(Str(key.Name), Qt::CaseInsensitive) == 0)
            return &key;
    return nullptr;
}

} // namespace settings

using namespace settings;

bool ReadIniFile(UDeclar& d)
{
    bool showDay = false;
    ReadAll(d.IniFileName, TReader::Start, d, &showDay);
    return showDay;
}

void MiseAjourIni(UDeclar& d, bool& showDay)
{
    // The Restore column reads ShowDay with default 0, so showDay is always overwritten.
    ReadAll(d.IniFileName, TReader::Restore, d, &showDay);
}

bool WriteIniFile(const UDeclar& d, bool showDay, QString* error)
{
    return WriteAll(kMainWrites, d, showDay, error);
}

bool WriteOnDesk(const UDeclar& d, QString* error)
{
    // No row written by kDeskWrites is ShowDay, so the false passed here is never written.
    return WriteAll(kDeskWrites, d, false, error);
}

bool ReadShowDay(const UDeclar& d)
{
    // The ShowDay row is in the table, so the pointer is not null; the Viewer cell has no
    // KeepCurrent, so value_or only satisfies the optional.
    const TKey& key = *FindKey(u"Options", u"ShowDay");
    return ReadNumber(TIniContents::Load(d.IniFileName), key, key.Viewer).value_or(0) != 0;
}

void ReadViewerIniFile(UDeclar& d)
{
    ReadAll(d.IniFileName, TReader::Viewer, d, nullptr);
}

bool WriteViewerIniFile(const UDeclar& d, QString* error)
{
    // None of the four viewer rows is ShowDay, so the false is never written.
    return WriteAll(kViewerWrites, d, false, error);
}

TViewerKeys ViewerKeyValues(const UDeclar& d)
{
    TViewerKeys keys;
    // Gives four strings in table order, the same order the later WriteViewerIniFile compares by
    // index.
    for (const TIniValue& value : WrittenValues(kViewerWrites, d, false))
        keys << value.Value;
    return keys;
}

bool WriteViewerIniFile(const UDeclar& d, const TViewerKeys& read, QString* error)
{
    QList<TIniValue> values = WrittenValues(kViewerWrites, d, false);
    // When the file is missing, the comparison is skipped, so all four keys are written and the
    // file is created.
    if (QFileInfo::exists(platform::ResolvePathNoCase(d.IniFileName))) {
        QList<TIniValue> changed;
        for (qsizetype i = 0; i < values.size(); ++i)
            if (i >= read.size() || values[i].Value != read[i]) changed << values[i];
        values = changed;
    }
    // When nothing changed, the file is not opened at all and the result is true.
    return values.isEmpty() || WriteValues(d, values, error);
}
