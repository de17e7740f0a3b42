#include "DataGenerator.h"

#include "FrenchNames.h"
#include "Random.h"

#include "shared/FilePerso.h"
#include "shared/Settings.h"
#include "shared/TypedFile.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil1.h"
#include "shared/UtilFil4.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <string_view>

namespace k5bench {

QDate DefaultToday()
{
    return QDate(2025, 3, 14);
}

QString DefaultPrgdatDir()
{
    return QStringLiteral(K5_PROGRAM_DIR "/Prgdat/");
}

// ---- Name days ----------------------------------------------------------------

namespace {

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TNameDays::TNameDays() : m_decl(std::make_unique<UDeclar>()) {}

TNameDays::~TNameDays() = default;

bool TNameDays::Open(const QString& fetesPath)
{
    m_found.clear();
    return m_decl->FetesFile.OpenReadOnly(fetesPath);
}

NumDate TNameDays::Find(const QString& prenom)
{
    const auto found = m_found.constFind(prenom);
    if (found != m_found.constEnd()) return *found;
    quint16 day = 0;
    quint16 month = 0;
    GetFeteDayMonth(*m_decl, 0, prenom, day, month);
    const NumDate code = DayMonthToNumDate(day, month);
    m_found.insert(prenom, code);
    return code;
}

// ---- Contacts -----------------------------------------------------------------

namespace {

const QString kBirthdayLabel = QStringLiteral("#Anniversaire");
const QString kNameDayLabel = QStringLiteral("#Fête");

// Shares, in per mille.
constexpr qint32 kRemoved = 40;
constexpr qint32 kDiscarded = 10;
constexpr qint32 kPrivate = 60;
constexpr qint32 kWithBirthday = 700;
constexpr qint32 kExtraLeapDay = 5;
constexpr qint32 kWithYear = 550;
constexpr qint32 kNameDayKept = 850;
constexpr qint32 kWithOtherDate = 250;
constexpr qint32 kDateAddedLater = 40; // its entry lies after those of later contacts
constexpr qint32 kDateCleared = 20;    // the entry keeps its slot with day code 0
constexpr qint32 kDismissed = 30;      // hidden in the alarm viewer

// The leads of the settings file are 5 days; most people keep them.
quint8 Lead(TRandom& rnd)
{
    return static_cast<quint8>(rnd.Chance(600) ? 5 : rnd.Between(0, 10));
}

// A French number in pairs: "01 23 45 67 89".
QString PhoneNumber(TRandom& rnd, std::string_view prefix)
{
    QString digits = Q(prefix);
    while (digits.size() < 10)
        digits += QChar(u'0' + rnd.Below(10));
    QString text;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        if (!text.isEmpty()) text += QLatin1Char(' ');
        text += digits.mid(i, 2);
    }
    return text;
}

// Lower-case ASCII letters, digits and hyphens of a name, for e-mail and web addresses.
QString AddressWord(const QString& name)
{
    QString word;
    for (const QChar ch : RemoveAccents(name).toLower()) {
        if ((ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9') || ch == u'-') word += ch;
    }
    return word;
}

QString LastName(TRandom& rnd)
{
    QString nom = Q(rnd.Pick(frenchnames::LastNames));
    if (rnd.Chance(50)) nom += QLatin1Char('-') + Q(rnd.Pick(frenchnames::LastNames));
    // Last names are upper-cased on entry; imported ones keep their case.
    return rnd.Chance(850) ? nom.toUpper().left(25) : nom.left(25);
}

QString EmailOf(TRandom& rnd, const QString& prenom, const QString& nom)
{
    const QString first = AddressWord(prenom);
    const QString last = AddressWord(nom);
    QString local;
    switch (rnd.Below(4)) {
    case 0:
        local = first + QLatin1Char('.') + last;
        break;
    case 1:
        local = first.left(1) + QLatin1Char('.') + last;
        break;
    case 2:
        local = first + last + QString::number(rnd.Between(10, 99));
        break;
    default:
        local = last + QLatin1Char('.') + first;
        break;
    }
    const QString address = local + QLatin1Char('@') + Q(rnd.Pick(frenchnames::MailDomains));
    return address.left(50);
}

QString WebOf(TRandom& rnd, const QString& prenom, const QString& nom)
{
    QString web = QStringLiteral("http://www.") + AddressWord(prenom) + QLatin1Char('-') + AddressWord(nom) +
                  QStringLiteral(".fr");
    // Now and then one of those endless addresses copied from a browser.
    if (rnd.Chance(100)) {
        web += QStringLiteral("/index.php?page=accueil");
        while (web.size() < 240)
            web += QStringLiteral("&ref=") + QString::number(rnd.Next() % 1000000);
    }
    return web.left(250);
}

// A day of the year as a day code; every day of a leap year is as likely.
NumDate AnyDay(TRandom& rnd)
{
    const QDate d = QDate(2000, 1, 1).addDays(rnd.Below(366));
    return DayMonthToNumDate(d.day(), static_cast<quint16>(d.month()));
}

constexpr NumDate kLeapDay = 366;

struct TPendingEntry
{
    std::size_t contact;
    int kind; // 0 birthday, 1 name day, 2 other date
};

TDataPerso MakeContact(TRandom& rnd, TNameDays& nameDays, const QDate& today)
{
    TDataPerso p;
    p.Prive = rnd.Chance(kPrivate);
    p.Nom = LastName(rnd);
    p.Prenom = Q(rnd.Pick(frenchnames::FirstNames));

    // One draw per statement: the operands of one expression may be evaluated
    // in any order, and the data must not depend on the compiler.
    const QString number = QString::number(rnd.Between(1, 180));
    const QString bis = rnd.Chance(50) ? QStringLiteral(" bis ") : QStringLiteral(" ");
    const QString kind = Q(rnd.Pick(frenchnames::StreetKinds));
    const QString street = number + bis + kind + QLatin1Char(' ') + Q(rnd.Pick(frenchnames::StreetNames));
    p.Adresse1 = street.left(35);
    if (rnd.Chance(150)) {
        static const char* const kSecondLines[] = {"Bâtiment B", "Appartement ", "Résidence les Pins",
                                                   "Escalier C", "BP "};
        const int which = rnd.Below(5);
        p.Adresse2 = QString::fromUtf8(kSecondLines[which]);
        if (which == 1 || which == 4) p.Adresse2 += QString::number(rnd.Between(1, 250));
    }
    const frenchnames::Town& town = rnd.Pick(frenchnames::Towns);
    p.CodePostal = Q(town.code);
    p.Ville = Q(town.name).left(20);
    if (rnd.Chance(200)) p.Pays = QStringLiteral("France");

    if (rnd.Chance(850)) p.Tel1 = PhoneNumber(rnd, town.phonePrefix);
    if (rnd.Chance(100)) p.Tel2 = PhoneNumber(rnd, "09");
    if (rnd.Chance(250)) {
        p.TelPro = PhoneNumber(rnd, town.phonePrefix);
        if (rnd.Chance(300)) p.Poste = QString::number(rnd.Between(10, 9999));
    }
    if (rnd.Chance(50)) p.Fax = PhoneNumber(rnd, town.phonePrefix);
    if (rnd.Chance(750)) p.Mobile = PhoneNumber(rnd, rnd.Chance(700) ? "06" : "07");
    if (rnd.Chance(650)) p.eMail = EmailOf(rnd, p.Prenom, p.Nom);
    if (rnd.Chance(80)) p.Web = WebOf(rnd, p.Prenom, p.Nom);

    if (rnd.Chance(kWithBirthday)) {
        p.DateAniv = rnd.Chance(kExtraLeapDay) ? kLeapDay : AnyDay(rnd);
        if (rnd.Chance(kWithYear)) {
            int year = rnd.Between(1935, today.year() - 1);
            if (p.DateAniv == kLeapDay) year -= year % 4; // 1932 .. 2024: every multiple of 4 is a leap year
            p.Annee = static_cast<quint16>(year);
        }
    }
    // The card fills the name day in from the first name; a few people clear it.
    const NumDate fete = nameDays.Find(p.Prenom);
    if (fete != 0 && rnd.Chance(kNameDayKept)) p.DateFete = fete;
    if (rnd.Chance(kWithOtherDate)) {
        p.Description = Q(rnd.Pick(frenchnames::OtherDateLabels)).left(40);
        p.DateAutre = AnyDay(rnd);
    }
    p.AlarmeAniv = Lead(rnd);
    p.AlarmeFete = Lead(rnd);
    p.AlarmeAutre = Lead(rnd);
    p.NumRecAniv = -1;
    p.NumRecFete = -1;
    p.NumRecAutre = -1;
    return p;
}

NumDate& DateOfKind(TDataPerso& p, int kind)
{
    return kind == 0 ? p.DateAniv : kind == 1 ? p.DateFete : p.DateAutre;
}
qint32& IndexOfKind(TDataPerso& p, int kind)
{
    return kind == 0 ? p.NumRecAniv : kind == 1 ? p.NumRecFete : p.NumRecAutre;
}
quint8 LeadOfKind(const TDataPerso& p, int kind)
{
    return kind == 0 ? p.AlarmeAniv : kind == 1 ? p.AlarmeFete : p.AlarmeAutre;
}

// The entry the contact card writes for one date (cut to the field's 40 characters).
TDataBirthDay EntryOf(TDataPerso& p, qint32 numFiche, int kind)
{
    TDataBirthDay e;
    e.NumFiche = numFiche;
    e.NumDate = DateOfKind(p, kind);
    e.Alarme = LeadOfKind(p, kind);
    e.Description = (kind == 0 ? kBirthdayLabel : kind == 1 ? kNameDayLabel : p.Description).left(40);
    e.Show = true;
    return e;
}

void MakeContacts(TRandom& rnd, const TGeneratorOptions& options, TNameDays& nameDays, TGeneratedData& data)
{
    const std::size_t n = static_cast<std::size_t>(std::max(options.Contacts, 0));
    data.Contacts.reserve(n);
    std::vector<TPendingEntry> later;
    for (std::size_t i = 0; i < n; ++i) {
        TDataPerso p = MakeContact(rnd, nameDays, options.Today);
        p.NumFiche = static_cast<qint32>(i) + 1;
        // One save writes the contact's entries one after the other; a date
        // added on a later visit gets its entry at the end of the file.
        for (int kind = 0; kind < 3; ++kind) {
            if (DateOfKind(p, kind) == 0) continue;
            if (kind > 0 && rnd.Chance(kDateAddedLater)) {
                later.push_back({i, kind});
                continue;
            }
            IndexOfKind(p, kind) = static_cast<qint32>(data.BirthDays.size());
            data.BirthDays.push_back(EntryOf(p, p.NumFiche, kind));
        }
        data.Contacts.push_back(std::move(p));
    }
    for (const TPendingEntry& e : later) {
        TDataPerso& p = data.Contacts[e.contact];
        IndexOfKind(p, e.kind) = static_cast<qint32>(data.BirthDays.size());
        data.BirthDays.push_back(EntryOf(p, p.NumFiche, e.kind));
    }

    // What happened since: removals clear the entries in place, a cleared
    // date keeps its slot, the viewer hides some alarms.
    for (TDataPerso& p : data.Contacts) {
        const qint32 roll = rnd.Below(1000);
        if (roll < kRemoved + kDiscarded) {
            for (int kind = 0; kind < 3; ++kind) {
                const qint32 index = IndexOfKind(p, kind);
                if (index < 0) continue;
                TDataBirthDay& e = data.BirthDays[static_cast<std::size_t>(index)];
                e.NumDate = 0;
                e.Alarme = 0;
                e.Show = false;
            }
            p.NumFiche = roll < kRemoved ? FicheEnlevee : FicheSupprimee;
            continue;
        }
        if (p.NumRecAutre >= 0 && rnd.Chance(kDateCleared)) {
            p.DateAutre = 0;
            TDataBirthDay& e = data.BirthDays[static_cast<std::size_t>(p.NumRecAutre)];
            e.NumDate = 0;
            e.Show = false;
        }
        for (int kind = 0; kind < 3; ++kind) {
            const qint32 index = IndexOfKind(p, kind);
            if (index >= 0 && DateOfKind(p, kind) != 0 && rnd.Chance(kDismissed))
                data.BirthDays[static_cast<std::size_t>(index)].Show = false;
        }
    }
}

// ---- Memos --------------------------------------------------------------------

// Period codes 0..7 by their share in per mille (weekly first, one-off last).
constexpr qint32 kPeriodShares[8] = {100, 80, 200, 60, 80, 60, 140, 280};
constexpr qint32 kEndOfMonth = 100; // of the monthly to yearly memos
constexpr qint32 kSameWeekday = 250;
constexpr qint32 kRolledBefore = 700; // periodic memos already rolled forward by an earlier run
constexpr qint32 kHidden = 50;

quint8 PeriodCode(TRandom& rnd)
{
    qint32 roll = rnd.Below(1000);
    for (quint8 code = 0; code < 7; ++code) {
        if (roll < kPeriodShares[code]) return code;
        roll -= kPeriodShares[code];
    }
    return prUnique;
}

QString MemoText(TRandom& rnd)
{
    QString text = Q(rnd.Pick(frenchnames::MemoTexts));
    if (rnd.Chance(200)) {
        const QString hour = QString::number(rnd.Between(8, 19));
        text += QStringLiteral(" à ") + hour + QLatin1Char('h') +
                (rnd.Chance(500) ? QStringLiteral("00") : QStringLiteral("30"));
    }
    if (rnd.Chance(20)) {
        // A long note, up to the field's 180 characters.
        while (text.size() < 170)
            text += QStringLiteral(" ; ") + Q(rnd.Pick(frenchnames::MemoTexts)).toLower();
    }
    return text.left(180);
}

TDataRdv MakeMemo(TRandom& rnd, const QDate& today)
{
    TDataRdv r;
    r.Valide = 1;
    r.Periodicite = PeriodCode(rnd);
    const bool periodic = r.Periodicite != prUnique;
    const bool monthly = r.Periodicite >= prMensuel && r.Periodicite <= prAnnuel;
    QDate entered = today.addDays(rnd.Between(-730, 365));
    if (monthly && rnd.Chance(kEndOfMonth)) {
        entered = QDate(entered.year(), entered.month(), entered.daysInMonth());
        r.EndMonth = true;
    }
    r.Day = entered.dayOfWeek();
    r.IsSameDay = monthly && !r.EndMonth && rnd.Chance(kSameWeekday);
    r.DateRef = FromQDate(entered);
    r.DateRdv = r.DateRef;
    r.Libelle = MemoText(rnd);
    r.Delai = static_cast<quint8>(rnd.Chance(500) ? 5 : rnd.Between(0, 10));
    r.Show = true;

    // An earlier run of either program rolled the memo forward to the
    // occurrence current on that day, as the memo list and the viewer do.
    if (periodic && entered < today && rnd.Chance(kRolledBefore)) {
        TClock then;
        then.SetToday(entered.addDays(rnd.Below(static_cast<qint32>(entered.daysTo(today)) + 1)));
        RollRdvForward(then, r);
    }
    if (rnd.Chance(kHidden)) r.Show = false;
    return r;
}

// ---- Files --------------------------------------------------------------------

bool WriteWhole(const QString& path, const QByteArray& bytes, QString& error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
    error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
}

// The settings file the main program writes at close for a French user who
// kept the defaults and put the desktop box at the centre (preset 4).
bool WriteSettings(const QString& path, QString& error)
{
    QFile::remove(path);
    UDeclar d;
    d.IniFileName = path;
    const bool showDay = ReadIniFile(d);
    d.LandCountry = QStringLiteral("France");
    d.OnDeskMemoPos = 4;
    return WriteIniFile(d, showDay, &error);
}

// A new data folder starts with copies of these files of Prgdat.
bool CopyDefaultFiles(const QString& prgdat, const QString& persodat, QString& error)
{
    static const std::pair<const char*, const char*> kDefaults[] = {{"Astuces.sav", "Astuces.fic"},
                                                                    {"Envelop.cfg", "Envelop.cfg"},
                                                                    {"Fetes.dat", "Fetes.dat"},
                                                                    {"Kestrova.cfg", "Kestrova.cfg"}};
    for (const auto& [from, to] : kDefaults) {
        const QString source = prgdat + QLatin1String(from);
        if (!QFileInfo(source).isFile()) continue;
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("cannot read %1: %2").arg(source, in.errorString());
            return false;
        }
        if (!WriteWhole(persodat + QLatin1String(to), in.readAll(), error)) return false;
    }
    return true;
}

} // namespace

TGeneratedData GenerateData(const TGeneratorOptions& options, TNameDays& nameDays)
{
    TGeneratedData data;
    TRandom contacts(options.Seed, 1);
    MakeContacts(contacts, options, nameDays, data);
    TRandom memos(options.Seed, 2);
    data.Memos.reserve(static_cast<std::size_t>(std::max(options.Memos, 0)));
    for (qint32 i = 0; i < options.Memos; ++i)
        data.Memos.push_back(MakeMemo(memos, options.Today));
    return data;
}

bool WriteDataRoot(const TGeneratorOptions& options, const QString& dataRoot, QString& error)
{
    QString prgdat = options.PrgdatDir;
    if (!prgdat.endsWith(QLatin1Char('/'))) prgdat += QLatin1Char('/');
    QString root = dataRoot;
    if (!root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
    const QString persodat = root + QStringLiteral("Persodat/");

    TNameDays nameDays;
    if (!nameDays.Open(prgdat + QStringLiteral("Fetes.dat"))) {
        error = QStringLiteral("cannot read the name days %1Fetes.dat").arg(prgdat);
        return false;
    }
    if (!QDir().mkpath(persodat)) {
        error = QStringLiteral("cannot create %1").arg(persodat);
        return false;
    }
    const TGeneratedData data = GenerateData(options, nameDays);
    return CopyDefaultFiles(prgdat, persodat, error) &&
           WriteWhole(persodat + QStringLiteral("Filepers.fic"), FileImage(data.Contacts), error) &&
           WriteWhole(persodat + QStringLiteral("Birthday.fic"), FileImage(data.BirthDays), error) &&
           WriteWhole(persodat + QStringLiteral("Memo.fic"), FileImage(data.Memos), error) &&
           WriteSettings(root + QStringLiteral("Kestrova.ini"), error);
}

} // namespace k5bench
