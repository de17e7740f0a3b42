/*
 * Turns what the contact forms' boxes hold into dates, day codes, ages and comparison texts, and
 * checks countries and picture files. The date helpers read each box through BoxNumber and test
 * the pair against a fixed leap year. BirthAge runs the year length check, EditsToDate and GetAge
 * in turn; the first that refuses sets TAge.Check and ends it. GetNomVille opens decl's
 * postal-code file only for the call and closes it after reading. FitPicture works from sizes
 * alone.
 */
#include "shared/ContactEntry.h"

#include "platform/FileNames.h"
#include "shared/FilePerso.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil1.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace {

// The number a digit box holds; false when it is empty or no number.
bool BoxNumber(const QString& text, int& value)
{
    bool ok = false;
    // Trimmed so " 5 " passes; base 10 so "08" reads as 8.
    value = text.trimmed().toInt(&ok, 10);
    return ok;
}

} // namespace

// ---- Dates, year and age ----------------------------------------------------

double GetDate(const QString& dayText, const QString& monthText)
{
    int day = 0;
    int month = 0;
    // 1996 is a leap year, so 29/02 passes and turns into 29/02/1996.
    if (!BoxNumber(dayText, day) || !BoxNumber(monthText, month) || !IsValidDate(1996, month, day)) return 0;
    return FromQDate(QDate(1996, month, day));
}

NumDate GetNumDate(const QString& dayText, const QString& monthText)
{
    int day = 0;
    int month = 0;
    // The month must fit quint16 before the cast, so a negative or over-large month gives 0
    // instead of wrapping; the day is passed on unchecked.
    if (!BoxNumber(dayText, day) || !BoxNumber(monthText, month) || month < 0 || month > 0xFFFF) return 0;
    return DayMonthToNumDate(day, static_cast<quint16>(month));
}

bool DateFeteNotValide(const QString& dayText, const QString& monthText)
{
    if (dayText.isEmpty() && monthText.isEmpty()) return false;
    // Reached when only one box is empty, so a lone day or month is judged here against the leap
    // year 2000.
    return !IsValidDate(2000, TextToInt(monthText), TextToInt(dayText));
}

QString AfficheAnnee(quint16 annee)
{
    return annee == 0 ? QString() : QString::number(annee);
}

QString AgeToStr(quint16 years, quint16 months, quint16 days)
{
    QString text;
    if (years != 0)
        text = QString::number(years) + QStringLiteral(" an") + (years > 1 ? QStringLiteral("s") : QString());
    // Trace (30,2,5): "30 ans" + " " + "2 mois" + " et " + "5 jours"; (1,2,0): "1 an et 2 mois";
    // with no years the text starts with a blank.
    const QString first = days != 0 || years == 0 ? QStringLiteral(" ") : QStringLiteral(" et ");
    if (months != 0) text += first + QString::number(months) + QStringLiteral(" mois");
    const QString second = years != 0 || months != 0 ? QStringLiteral(" et ") : QString();
    if (days != 0)
        text += second + QString::number(days) + QStringLiteral(" jour") +
                (days > 1 ? QStringLiteral("s") : QString());
    return text;
}

TAge BirthAge(const TClock& clock, const QString& dayText, const QString& monthText, const QString& yearText)
{
    TAge age;
    // An empty year keeps the default NoYear with no text.
    if (yearText.isEmpty()) return age;
    // Only the length is checked here; characters that are not digits are left to EditsToDate.
    if (yearText.size() != 4) {
        age.Check = TAgeCheck::NotFourDigits;
        return age;
    }
    const std::optional<double> birth = EditsToDate(dayText, monthText, yearText);
    if (!birth) {
        age.Check = TAgeCheck::NoDate;
        return age;
    }
    quint16 years = 0;
    quint16 months = 0;
    quint16 days = 0;
    // GetAge refusing is taken to mean a birth after the clock's today.
    if (!GetAge(clock, *birth, years, months, days)) {
        age.Check = TAgeCheck::Future;
        return age;
    }
    age.Check = TAgeCheck::Age;
    age.Text = AgeToStr(years, months, days);
    return age;
}

// ---- Names and phones ---------------------------------------------------------

QString GetSingleName(const QString& text)
{
    // Upper case comes first, in the current locale, so accented capitals are then stripped too.
    return KeepLettersDigits(RemoveAccents(QLocale().toUpper(text)));
}

// ---- Postal codes --------------------------------------------------------------

QString PostalCountryName(const QString& country)
{
    static const QString names[] = {QStringLiteral("France"), QStringLiteral("Belgique"),
                                    QStringLiteral("Luxembourg"), QStringLiteral("Suisse")};
    const QString upper = QLocale().toUpper(country);
    for (const QString& name : names) {
        // Both sides are upper-cased, so "SUISSE" returns the stored spelling "Suisse".
        if (upper == QLocale().toUpper(name)) return name;
    }
    return {};
}

bool CountryOk(const QString& country)
{
    return !PostalCountryName(country).isEmpty();
}

QStringList GetNomVille(UDeclar& decl, const QString& code)
{
    QStringList towns;
    // A file that will not open gives no towns.
    if (!OpenCPostalFile(decl, CPostalFileName(decl, code))) return towns;
    for (const TDataCPostal& rec : decl.CPostalFile.ReadAll()) {
        if (rec.CodePostal == code) towns << rec.Ville;
    }
    CloseCPostalFile(decl);
    return towns;
}

// ---- Photos ---------------------------------------------------------------------

bool IsGoodPictureFile(const QString& fileName)
{
    static const QStringList extensions = {QStringLiteral("bmp"), QStringLiteral("ico"),
                                           QStringLiteral("emf"), QStringLiteral("wmf"),
                                           QStringLiteral("jpg"), QStringLiteral("jpeg")};
    // Only the file's own name is searched, so a dot in a folder name cannot be taken as the
    // extension.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && extensions.contains(name.mid(dot + 1).toLower());
}

QRect FitPicture(const QSize& picture, const QRect& frame)
{
    // Also keeps the divisions below from dividing by zero.
    if (picture.isEmpty()) return {};
    const double pw = picture.width();
    const double ph = picture.height();
    // Trace: picture 120x80 in a 100x100 frame gives 100/80, width 150 too wide, so 100/120 is
    // used: w 100, h 66, top offset 17.
    double scale = double(frame.height()) / ph;
    // Rounded halves go to the even neighbour.
    if (frame.width() < std::nearbyint(pw * scale)) scale = double(frame.width()) / pw;
    // A product such as 3 x (80 / 3) may come out a hair below the whole
    // number it stands for; the frame must not lose a pixel to that.
    constexpr double kSlack = 1e-9;
    const int h = static_cast<int>(ph * scale + kSlack);
    const int w = static_cast<int>(pw * scale + kSlack);
    // Integer halves put an odd spare pixel below or to the right.
    return QRect(frame.left() + (frame.width() - w) / 2, frame.top() + (frame.height() - h) / 2, w, h);
}
