/*
 * Installs two translators on the application: one built in that answers only file-type names of
 * the QAbstractFileIconProvider context, and Qt's French qtbase catalogue from Qt's translation
 * folder.
 */
#include "shared/widgets/QtFrench.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's French catalogue lacks the type names of the file choosers' "Type"
// column (their context was renamed in Qt 6): they would show "Folder".
class TFileTypeNames : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // This translator loads no file but still has texts to give.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        // An empty QString means no translation here, so Qt goes on to other translators or the
        // source text.
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return QString();
        if (qstrcmp(sourceText, "Folder") == 0 || qstrcmp(sourceText, "File Folder") == 0)
            return QStringLiteral("Dossier");
        if (qstrcmp(sourceText, "Drive") == 0) return QStringLiteral("Lecteur");
        if (qstrcmp(sourceText, "Unknown") == 0) return QStringLiteral("Inconnu");
        return QString();
    }
};

} // namespace

bool InstallQtFrench()
{
    // The translator is owned by the application instance and installed before the catalogue load,
    // so it stays even when that load fails.
    QCoreApplication::installTranslator(new TFileTypeNames(QCoreApplication::instance()));
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A catalogue that failed to load is deleted rather than left installed.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
