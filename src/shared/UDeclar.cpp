#include "shared/UDeclar.h"

#include "platform/FileNames.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

// ---- TFormatSettings ---------------------------------------------------

TFormatSettings TFormatSettings::FromLocale(const QLocale& locale)
{
    TFormatSettings s;
    s.DecimalSeparator = locale.decimalPoint().isEmpty() ? QLatin1Char('.') : locale.decimalPoint().at(0);
    s.ThousandSeparator = locale.groupSeparator().isEmpty() ? QChar() : locale.groupSeparator().at(0);

    // The date separator is the first non-letter between the fields of the
    // locale's short date format ("dd/MM/yyyy", "dd.MM.yyyy", "yyyy-MM-dd").
    const QString qtFormat = locale.dateFormat(QLocale::ShortFormat);
    s.DateSeparator = QLatin1Char('/');
    for (const QChar ch : qtFormat) {
        if (!ch.isLetter() && ch != QLatin1Char('\'')) {
            s.DateSeparator = ch;
            break;
        }
    }
    // Qt's pattern letters translated into the day/month/year pattern language
    // used by the date routines ("M" month there is "m" here).
    QString pattern;
    for (const QChar ch : qtFormat) {
        if (ch == QLatin1Char('M'))
            pattern += QLatin1Char('m');
        else if (ch == s.DateSeparator)
            pattern += QLatin1Char('/');
        else if (ch != QLatin1Char('\''))
            pattern += ch;
    }
    s.ShortDateFormat = pattern;

    for (int m = 1; m <= 12; ++m) {
        s.ShortMonthNames << locale.monthName(m, QLocale::ShortFormat);
        s.LongMonthNames << locale.monthName(m, QLocale::LongFormat);
    }
    for (int d = 1; d <= 7; ++d) {
        s.ShortDayNames << locale.dayName(d, QLocale::ShortFormat);
        s.LongDayNames << locale.dayName(d, QLocale::LongFormat);
    }
    return s;
}

// ---- TClock ------------------------------------------------------------

namespace {

quint32 SystemTick()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<quint32>(timer.elapsed());
}

} // namespace

QDateTime TClock::Now() const
{
    return m_now ? m_now() : QDateTime::currentDateTime();
}

quint32 TClock::TickCount() const
{
    return m_tick ? m_tick() : SystemTick();
}

TClock TClock::Frozen() const
{
    TClock frozen = *this;
    frozen.SetNow(Now());
    return frozen;
}

void TClock::SetNow(const QDateTime& now)
{
    m_now = [now] { return now; };
    m_fixed = true;
    m_today = now.date();
}

void TClock::Sleep(quint32 ms) const
{
    if (m_sleep)
        m_sleep(ms);
    else
        QThread::msleep(ms);
}

void TClock::UseSystem()
{
    m_now = nullptr;
    m_tick = nullptr;
    m_sleep = nullptr;
    m_fixed = false;
}

// ---- UDeclar -----------------------------------------------------------

QString ShippedDataFolder(const QString& exeDir)
{
    const QString beside = platform::WithTrailingSlash(exeDir);
    // The build copies the data beside the programs; a package puts the
    // architecture-independent data in the share folder.
    if (QFileInfo(beside + QStringLiteral("Prgdat")).isDir()) return beside;
    const QString installed =
        platform::WithTrailingSlash(QDir::cleanPath(beside + QStringLiteral(K5_SHIPPED_DATA_FROM_PROGRAMS)));
    return QFileInfo(installed + QStringLiteral("Prgdat")).isDir() ? installed : beside;
}

UDeclar::UDeclar() : UserFormatSettings(TFormatSettings::FromLocale(QLocale())) {}

UDeclar::~UDeclar() = default;

void UDeclar::SetFolders(const QString& exeDir, const QString& dataRoot)
{
    ExeDir = platform::WithTrailingSlash(exeDir);
    ShippedDir = ShippedDataFolder(ExeDir);
    AideDir = ShippedDir + QStringLiteral("Aide/");
    PrgdatDir = ShippedDir + QStringLiteral("Prgdat/");
    SonsDir = ShippedDir + QStringLiteral("Sons/");
    DataRoot = platform::WithTrailingSlash(dataRoot);
    // A data root copied from a Windows disk may spell its folders and
    // settings file in capitals: the existing spelling is the user's data.
    // Beside an empty one made by a first start, the one with the contacts.
    PersodatDir =
        platform::FindFolderNoCase(DataRoot, QStringLiteral("Persodat"), QStringLiteral("Filepers.fic"));
    EmailDir = platform::FindFolderNoCase(DataRoot, QStringLiteral("Email"));

    // Both programs open these names without regard to case, so one
    // spelling serves the files of either program and of older folders.
    IniFileName = platform::FindFileNoCase(DataRoot, QStringLiteral("Kestrova.ini"));
    PersoFileName = PersodatDir + QStringLiteral("Filepers.fic");
    OldPersoFileName = PersodatDir + QStringLiteral("Fileper.fic");
    TmpPersoFileName = PersodatDir + QStringLiteral("Fileper.tmp");
    BirthDayFileName = PersodatDir + QStringLiteral("Birthday.fic");
    AlarmBirthDayFileName = PersodatDir + QStringLiteral("BirthDay.fic");
    FetesFileName = PersodatDir + QStringLiteral("Fetes.dat");
    SecurityFileName = PersodatDir + QStringLiteral("Kestrova.cfg");
    MemoFileName = PersodatDir + QStringLiteral("Memo.fic");
    AstucesFileName = PersodatDir + QStringLiteral("Astuces.fic");
    EnveloppeFileName = PersodatDir + QStringLiteral("Envelop.cfg");
    ExpFileName = PersodatDir + QStringLiteral("Exp.fic");
    PrintFileName = PersodatDir + QStringLiteral("Print.cfg");
}
