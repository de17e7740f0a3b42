/*
 * Reverse phone search. Each contact's numbers become one string of digits, a comma after each
 * number. The contact file is scanned for contacts whose string holds the search, and
 * GetPhoneMatches' threes are kept for them. The result is written into a text document, with the
 * matching digits highlighted.
 */
#include "addressbook/PhoneSearch.h"

#include "shared/RecordScan.h"
#include "shared/UDeclar.h"
#include "shared/UtilExe.h"
#include "shared/UtilFil1.h"

#include <QTextCursor>
#include <QTextDocument>

QString PhoneString(const TDataPerso& rec, bool includeFax)
{
    const QLatin1Char comma(',');
    QString phones;
    // Only a size hint for five numbers and their commas; longer strings still grow.
    phones.reserve(5 * 21);
    phones += KeepDigits(rec.Tel1) + comma;
    phones += KeepDigits(rec.Tel2) + comma;
    phones += KeepDigits(rec.TelPro) + comma;
    // The comma after the fax is added even without the fax, so the mobile is always the fifth
    // field.
    if (includeFax) phones += KeepDigits(rec.Fax);
    phones += comma;
    phones += KeepDigits(rec.Mobile) + comma;
    return phones;
}

TPhoneSearch FindPhoneMatches(UDeclar& d, const QString& search, bool includeFax, bool startOnly)
{
    TPhoneSearch result;
    // An empty search or an empty file gives the default result: no contacts, Count 0, ReadOk
    // true.
    if (search.isEmpty() || d.PersoFile.Count() <= 0) return result;
    result.ReadOk = ScanRecords(d.PersoFile, 0, [&](qint64, const TDataPerso& rec) {
        // Returning true keeps the scan going. Deleted records (negative NumFiche) are skipped,
        // and so are private ones without access.
        if (rec.NumFiche < 0 || (rec.Prive && !d.PrivateAccess)) return true;
        const QString phones = PhoneString(rec, includeFax);
        // Contains is a quick test before the detailed GetPhoneMatches; a contact whose match list
        // comes back empty is still dropped.
        if (!phones.contains(search)) return true;
        TPhoneContact contact;
        contact.Matches = GetPhoneMatches(search, phones, startOnly);
        if (contact.Matches.isEmpty()) return true;
        contact.Heading = rec.Prenom + QLatin1Char(' ') + rec.Nom;
        // Matches holds three strings per matching number, so for example 6 strings count as 2
        // matches.
        result.Count += int(contact.Matches.size() / 3);
        result.Contacts.push_back(std::move(contact));
        return true;
    });
    return result;
}

void AppendPhoneResult(QTextDocument& doc, const TPhoneSearch& search)
{
    QTextCharFormat heading;
    heading.setFontFamilies({QStringLiteral("Arial")});
    heading.setFontPointSize(9);
    heading.setFontWeight(QFont::Bold);
    heading.setForeground(QColor(0, 0, 0x80)); // navy
    QTextCharFormat match;
    match.setFontWeight(QFont::Bold);
    match.setForeground(QColor(0xFF, 0, 0));

    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    const QTextCharFormat plain; // the document's own font
    // While First is set, no block break is inserted. An empty document therefore starts on its
    // first line, and a filled one gets the result on a new line after what is already there.
    bool first = doc.isEmpty();
    const auto newLine = [&] {
        if (!first) cursor.insertBlock();
        first = false;
    };
    for (const TPhoneContact& contact : search.Contacts) {
        newLine();
        cursor.insertText(contact.Heading, heading);
        for (qsizetype i = 0; i + 2 < contact.Matches.size(); i += 3) {
            const int position = contact.Matches.at(i).toInt();
            const int length = contact.Matches.at(i + 1).toInt();
            const QString& line = contact.Matches.at(i + 2);
            newLine();
            // Positions are 1-based and clamped to the line. For example, on "Tel: 0612", position
            // 6 and length 2 give start 5 and end 7, so "Tel: " stays plain, "06" is red and "12"
            // is plain.
            const qsizetype start = std::clamp<qsizetype>(position - 1, 0, line.size());
            const qsizetype end = std::clamp<qsizetype>(start + length, start, line.size());
            cursor.insertText(line.left(start), plain);
            cursor.insertText(line.mid(start, end - start), match);
            cursor.insertText(line.mid(end), plain);
        }
        // A line holding one blank closes each contact's block.
        newLine();
        cursor.insertText(QStringLiteral(" "), plain);
    }
    cursor.endEditBlock();
}

QString PhoneCountText(int count)
{
    if (count == 0) return QStringLiteral("Aucune correspondance trouvée");
    if (count == 1) return QStringLiteral("Une correspondance trouvée");
    return QString::number(count) + QStringLiteral(" correspondances trouvées");
}
