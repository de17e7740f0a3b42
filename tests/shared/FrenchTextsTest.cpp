// The French of the programs' texts: faults of spelling and typography that
// crept into messages once are looked for in every string literal of the
// sources, so that they do not come back.
#include "TestEnv.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct TFault
{
    const char* What;
    const char* Pattern; // matched against the text inside one literal
};

const TFault kFaults[] = {
    {"\"Voulez-vous\" takes its hyphen", R"(\b[Vv]oulez vous\b)"},
    {"\"Il n'y a\" has one apostrophe", R"(n'y'a\b)"},
    {"\"récupérer\" has no grave accent", R"(récupèr(er|é))"},
    {"\"déjà\" and \"au-delà\" take their accent", R"(\bdéja\b|\bau[ -]dela\b)"},
    // A plain space, as in every other message of the programs.
    {"a space comes before \"!\" and \"?\"", R"([\p{L}\d.][!?])"},
};

// The text of each double-quoted literal of a line of C++, read as the
// compiler reads it: character literals and a line comment are no text.
QStringList Literals(const QString& line)
{
    QStringList texts;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'/' && i + 1 < line.size() && line[i + 1] == u'/') break;
        if (c != u'"' && c != u'\'') continue;
        qsizetype end = i + 1;
        while (end < line.size() && line[end] != c)
            end += line[end] == u'\\' ? 2 : 1;
        if (c == u'"') texts << line.mid(i + 1, end - i - 1);
        i = end;
    }
    return texts;
}

// The faults found in one line, as "What: literal".
QStringList FaultsIn(const QString& line)
{
    QStringList found;
    for (const QString& text : Literals(line)) {
        for (const TFault& fault : kFaults) {
            if (QRegularExpression(QString::fromUtf8(fault.Pattern)).match(text).hasMatch())
                found << QString::fromUtf8(fault.What) + QStringLiteral(": ") + text;
        }
    }
    return found;
}

} // namespace

TEST(FrenchTexts, EachFaultIsFoundInALiteralAndOnlyThere)
{
    const struct
    {
        const char* Line; // a line of C++
        int Faults;
    } cases[] = {
        {R"c(ShowConfirmation(QStringLiteral("Voulez vous continuer ?"));)c", 1},
        {R"c(QStringLiteral("La fiche a été modifiée, voulez vous sauvegarder"))c", 1},
        {R"c(return QStringLiteral("Il n'y'a pas d'adresse");)c", 1},
        {R"c(ShowInformation(QStringLiteral("Il n'y a aucune fiche à récupèrer !"));)c", 1},
        {R"c(QStringLiteral("Ce fichier existe déja,\r"))c", 1},
        {R"c(QStringLiteral("Lecture au dela de la fin de fichier !"))c", 1},
        {R"c(ShowError(QStringLiteral("Ce n'est pas une image reconnue!"));)c", 1},
        {R"c(QStringLiteral("voulez-vous continuer?"))c", 1},
        {R"c(QStringLiteral("Voulez vous continuer?"))c", 2},
        // What is right, and what is no text of the programs.
        {R"c(ShowConfirmation(QStringLiteral("Voulez-vous continuer ?"));)c", 0},
        {R"c(QStringLiteral("Il n'y a pas de code postal"))c", 0},
        {R"c(QStringLiteral("Attention ! l'adresse email n'est pas valide"))c", 0},
        {R"c(const bool ok = a ? b : c; // Voulez vous? not a literal)c", 0},
        {R"c(// "Voulez vous continuer?" in a comment)c", 0},
        {R"c(QRegularExpression(QStringLiteral("^([A-Za-z][A-Za-z0-9+-]*):(?!\\d)")))c", 0},
        {R"c(if (ch == QLatin1Char('"') || ch == QLatin1Char('?')) return QStringLiteral("ok");)c", 0},
        {R"c(QUrl(QStringLiteral("mailto:") + address + QStringLiteral("?Subject=")))c", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FaultsIn(QString::fromUtf8(c.Line)).size(), c.Faults) << c.Line;
}

TEST(FrenchTexts, NoSourceHoldsOne)
{
    const QString src = TTestEnv::SourceDir() + QStringLiteral("src");
    QStringList found;
    int files = 0;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        ++files;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            for (const QString& fault : FaultsIn(lines[i]))
                found << file.fileName().mid(src.size() + 1) + QLatin1Char(':') + QString::number(i + 1) +
                             QStringLiteral(": ") + fault;
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}
