/*
 * Prepares an e-mail to the contact of a due date-index entry. Ecrire reads the entry into
 * d.DataBirthDay, checks it against the listed one, then reads its contact into d.DataPerso; the
 * later steps read both from d, so these reads must come first. SendEmail fills the template
 * matching the entry's kind, saves it as the temporary message and hands its headers and body to
 * the mail program as a mailto link. When that fails, MailToBody opens a link with a fixed
 * greeting instead.
 */
#include "alarmviewer/Ecrire.h"
#include "shared/gui/Hourglass.h"

#include "alarmviewer/AlarmItems.h"
#include "platform/FileNames.h"
#include "platform/FileWrite.h"
#include "platform/Shell.h"
#include "shared/Cp1252.h"
#include "shared/DateIndexEntries.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"

#include <QFile>
#include <QRegularExpression>

namespace {

const QString kEmailHolder = QStringLiteral("#email#");
const QString kObjetHolder = QStringLiteral("#objet#");
const QString kPrenomHolder = QStringLiteral("#prenom#");

// The temporary message's path in the e-mail folder, looked up through FindFileNoCase;
// ModifTextFile overwrites it on each message.
QString TmpMessageName(const UDeclar& d)
{
    return platform::FindFileNoCase(d.EmailDir, QStringLiteral("Tmp_mel.eml"));
}

// False when the contact file is not open or Index is negative, so a NumFiche of 0 (index -1)
// reads nothing.
bool ReadContact(UDeclar& d, qint32 index)
{
    return d.PersoFile.IsOpen() && index >= 0 && d.PersoFile.Read(index, d.DataPerso);
}

// A value put into a header line must stay on that line: a line break in a
// contact's field would otherwise start a header of its own.
QString HeaderValue(const QString& value)
{
    // Every Other_Control character is dropped, line feeds, carriage returns and tabs included.
    QString clean;
    clean.reserve(value.size());
    for (const QChar ch : value) {
        if (ch.category() != QChar::Other_Control) clean += ch;
    }
    return clean;
}

// The template's lines, CR LF or LF ended; a last line without its end
// counts too.
QStringList TemplateLines(const QByteArray& bytes)
{
    // Splitting on line feeds leaves an empty last piece when the file ends with one; dropping it
    // keeps "A\r\nB\r\n" at two lines, A and B, while "A\nB" gives the same two.
    QList<QByteArray> raw = bytes.split('\n');
    if (!raw.isEmpty() && raw.last().isEmpty()) raw.removeLast();
    QStringList lines;
    lines.reserve(raw.size());
    for (QByteArray& line : raw) {
        if (line.endsWith('\r')) line.chop(1);
        lines << cp1252::Decode(line);
    }
    return lines;
}

bool OpenLink(const QUrl& url)
{
    // A link that failed to parse is invalid and is never handed to the opener, so the caller gets
    // false and can fall back.
    return url.isValid() && platform::UrlOpener()(url);
}

} // namespace

bool ReadDataBirthDay(UDeclar& d, qint32 numDate)
{
    return d.BirthDayFile.IsOpen() && numDate >= 0 && d.BirthDayFile.Read(numDate, d.DataBirthDay);
}

quint8 GetDescript(const TDataBirthDay& entry)
{
    return GetDescription(entry.Description);
}

QString GetObjet(const TDataBirthDay& entry)
{
    switch (GetDescript(entry)) {
    case dkAnniversaire:
        return QStringLiteral("Joyeux anniversaire");
    case dkFete:
        return QStringLiteral("Bonne fête");
    default:
        return entry.Description;
    }
}

QString GetTextFileName(const UDeclar& d, const TDataBirthDay& entry)
{
    // Indexed by GetDescript, whose kinds are 0 to 2: birthday, name day, any other date.
    static const char* const names[] = {"Birth.eml", "Day.eml", "Other.eml"};
    return platform::FindFileNoCase(d.EmailDir, QString::fromLatin1(names[GetDescript(entry)]));
}

void ReplaceText(QString& line, const QString& placeholder, const QString& value)
{
    const qsizetype at = line.indexOf(placeholder);
    // Only the first occurrence of the placeholder in a line is replaced.
    if (at >= 0) line.replace(at, placeholder.size(), value);
}

bool IsMailLinkAddress(const QString& address)
{
    if (address.isEmpty() || !IsValidEmail(address)) return false;
    // Characters that would end the address inside a mailto link or add to it: a query, a
    // fragment, a percent escape or another recipient.
    static const QString unsafe = QStringLiteral("?&#%,;<>");
    for (const QChar ch : address) {
        if (ch.isSpace() || ch.category() == QChar::Other_Control || unsafe.contains(ch)) return false;
    }
    return true;
}

// Returns mrYes at once for a usable address; otherwise it is the user's answer to the warning,
// and callers go on only on mrYes.
int ControlEmail(const UDeclar& d)
{
    const QString address = d.DataPerso.eMail;
    if (address.isEmpty())
        return ShowConfirmation(
            QStringLiteral("Attention ! Il n'y a pas d'adresse e-mail.\rVoulez-vous continuer ?"));
    if (!IsMailLinkAddress(address))
        return ShowConfirmation(
            QStringLiteral("Attention ! l'adresse email n'est pas valide\rVoulez-vous continuer ?"));
    return mrYes;
}

bool ModifTextFile(UDeclar& d, const QString& templateName, QStringList* filled)
{
    QFile source(templateName);
    if (!source.exists() || !source.open(QIODevice::ReadOnly)) {
        ShowErrorStd(QStringLiteral("Impossible d'ouvrir le fichier ") + templateName);
        return false;
    }
    const QByteArray bytes = source.readAll();
    source.close();
    // An empty template ends here without a message, unlike one that cannot be opened.
    if (bytes.isEmpty()) return false;

    const QString objet = GetObjet(d.DataBirthDay);
    QStringList lines = TemplateLines(bytes);
    bool header = true;
    QByteArray message;
    for (QString& line : lines) {
        // Lines up to the first empty one are headers; once that line is met, header stays false,
        // so later lines are body and their values are put in as they are.
        if (line.isEmpty()) header = false;
        const auto value = [header](const QString& text) { return header ? HeaderValue(text) : text; };
        ReplaceText(line, kEmailHolder, value(d.DataPerso.eMail));
        ReplaceText(line, kObjetHolder, value(objet));
        ReplaceText(line, kPrenomHolder, value(d.DataPerso.Prenom));
        // The message is written back in the template's encoding and with CR LF line ends whatever
        // the template used.
        message += cp1252::Encode(line);
        message += "\r\n";
    }
    const QString target = TmpMessageName(d);
    if (!platform::SaveWholeFile(target, message).Ok()) {
        ShowErrorStd(QStringLiteral("Impossible d'ouvrir le fichier ") + target);
        return false;
    }
    // The caller gets the filled lines as text, so the link is built without reading the saved
    // file back.
    if (filled) *filled = std::move(lines);
    return true;
}

QUrl MailLink(const QString& address, const QString& subject, const QString& body)
{
    // "@" is the only character of an address left as it is; a "," or "?"
    // would add a recipient or start the query.
    const QByteArray link = "mailto:" + QUrl::toPercentEncoding(address, "@") +
                            "?Subject=" + QUrl::toPercentEncoding(subject) +
                            "&body=" + QUrl::toPercentEncoding(body);
    // In strict mode a link that does not parse is invalid, which OpenLink turns into false.
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

QUrl MessageMailLink(const QStringList& lines)
{
    static const QRegularExpression headerLine(QStringLiteral("^([A-Za-z0-9-]+):[ \\t]*(.*)$"));
    QString to;
    QString subject;
    qsizetype bodyStart = 0;
    // Headers are looked for only when the first line looks like one; otherwise bodyStart stays 0
    // and every line is body.
    if (!lines.isEmpty() && headerLine.match(lines.first()).hasMatch()) {
        QString* last = nullptr;
        qsizetype i = 0;
        for (; i < lines.size() && !lines[i].isEmpty(); ++i) {
            const QString& line = lines[i];
            if (line.front() == QLatin1Char(' ') || line.front() == QLatin1Char('\t')) {
                // A continuation is added only to To or Subject; one following any other header is
                // dropped, since last was reset.
                if (last) *last += QLatin1Char(' ') + line.trimmed(); // a folded header
                continue;
            }
            last = nullptr;
            const QRegularExpressionMatch m = headerLine.match(line);
            if (!m.hasMatch()) continue;
            const QString name = m.captured(1).toLower();
            if (name == QLatin1String("to")) {
                to = m.captured(2).trimmed();
                last = &to;
            } else if (name == QLatin1String("subject")) {
                subject = m.captured(2).trimmed();
                last = &subject;
            }
        }
        bodyStart = i + 1;
    }
    // "Name <address>": only the address goes into the link.
    const qsizetype open = to.lastIndexOf(QLatin1Char('<'));
    const qsizetype close = to.lastIndexOf(QLatin1Char('>'));
    if (open >= 0 && close > open) to = to.mid(open + 1, close - open - 1).trimmed();
    return MailLink(to, subject, lines.mid(bodyStart).join(QStringLiteral("\r\n")));
}

// Used when no filled template could be handed over: the greeting is chosen by the entry's kind
// and ends with the contact's first name.
QUrl FallbackMailLink(const TDataPerso& contact, const TDataBirthDay& entry)
{
    QString body;
    switch (GetDescript(entry)) {
    case dkAnniversaire:
        body = QStringLiteral("Je te souhaite un joyeux anniversaire ") + contact.Prenom;
        break;
    case dkFete:
        body = QStringLiteral("Je te souhaite une bonne fête ") + contact.Prenom;
        break;
    default:
        body = QStringLiteral("Tapez votre message ici !");
        break;
    }
    return MailLink(contact.eMail, GetObjet(entry), body);
}

bool SendEmail(UDeclar& d)
{
    // A declined warning returns true: nothing more is to be done, so Ecrire neither falls back
    // nor reports an error.
    if (ControlEmail(d) != mrYes) return true;
    const THourglass hourglass;
    QStringList filled;
    // A missing or unwritable template returns false, which lets Ecrire try MailToBody.
    if (!ModifTextFile(d, GetTextFileName(d, d.DataBirthDay), &filled)) return false;
    // A Linux mail program shows an opened .eml file as a received message,
    // so the message written is handed over as a new one, through a link.
    return OpenLink(MessageMailLink(filled));
}

bool MailToBody(UDeclar& d)
{
    // ControlEmail asks again here, since this runs after SendEmail's attempt failed.
    if (ControlEmail(d) != mrYes) return true;
    return OpenLink(FallbackMailLink(d.DataPerso, d.DataBirthDay));
}

QString ContactChangedMessage()
{
    return QStringLiteral("Ce contact a été modifié depuis l'ouverture de la fenêtre :\r"
                          "aucun message n'est préparé. Rouvrez le Memo pour lui écrire.");
}

// Listed, when given, is the entry as the window listed it; when null the check against it is
// skipped.
void Ecrire(UDeclar& d, qint32 numDate, QWidget* /*parent*/, const TBirthAlarm* listed)
{
    // The contact is found through its date entry: when the entry cannot be
    // read, there is no contact to name.
    const bool entryRead = ReadDataBirthDay(d, numDate);
    // The contact is only written to when the entry still names the person listed, since the
    // address book may have rebuilt or renumbered its files since the window opened.
    if (entryRead && listed && !IsListedEntry(d, d.DataBirthDay, *listed)) {
        ShowWarningStd(ContactChangedMessage());
        return;
    }
    QString msg;
    if (entryRead && !ReadContact(d, d.DataBirthDay.NumFiche - 1))
        msg = QStringLiteral("Impossible de lire ") + d.PersoFileName + QLatin1Char('\r');
    // When the entry was not read, only its file is named, as no contact was looked for.
    if (!entryRead) msg += QStringLiteral("Impossible de lire ") + d.AlarmBirthDayFileName;
    if (!msg.isEmpty()) {
        ShowWarningStd(msg);
        return;
    }
    // MailToBody is tried only when SendEmail returns false, and the warning only when both fail.
    if (!SendEmail(d) && !MailToBody(d))
        ShowWarningStd(QStringLiteral("Impossible d'ouvrir le programme de messagerie !"));
}
