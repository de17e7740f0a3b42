/*
 * Converts a contact file of the earlier format on the first activation. It asks first when
 * contacts are already there, keeps the window painted while the conversion runs, and then reports
 * either the failure with its files or the result in the form of a date-index rebuild.
 */
#include "addressbook/NouvelleVersion.h"
#include "shared/gui/Hourglass.h"

#include "addressbook/Fiche_Repertoire.h"
#include "shared/ContactLifecycle.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UIndex.h"
#include "shared/UtilFil1.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <optional>

bool MisaAjourNouvelleVersion(TFiche_Repertoire& main)
{
    UDeclar& d = main.Decl();
    const qint64 existing = d.PersoFile.Count();
    // Only a contact file that already holds contacts is asked about. Any answer other than Yes
    // returns true, so the caller sees no failure and nothing is changed.
    if (existing > 0 &&
        ShowConfirmation(
            QStringLiteral(
                "Un fichier de fiches d'une version précédente (Fileper.fic) a été trouvé, mais le "
                "carnet d'adresses contient déjà %1 fiche(s).\r\rVoulez-vous remplacer ces fiches "
                "par celles de l'ancien fichier ?\r(L'ancien fichier sera conservé sous le nom "
                "Fileper.fic.bak ; si vous répondez Non, rien n'est modifié et la question sera "
                "posée au prochain démarrage.)")
                .arg(existing)) != mrYes)
        return true;

    // The hourglass is held in an optional so that it can be dropped before any message box opens,
    // not at the end of the function.
    std::optional<THourglass> hourglass(std::in_place);
    // The window is kept painted during a long conversion; the user's
    // clicks and keys wait for its end.
    QElapsedTimer sincePump;
    sincePump.start();
    // The conversion calls this back as it goes. Events are pumped at most once per 50 ms, which
    // keeps repaints coming without pumping on every record.
    const TConversionResult converted = ConvertOldContactFile(d, [&sincePump] {
        if (sincePump.elapsed() > 50) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sincePump.restart();
        }
    });
    hourglass.reset();
    if (!converted.Done) {
        ShowError(
            QStringLiteral("La conversion de l'ancien fichier des fiches a échoué : impossible de lire ou "
                           "d'écrire le fichier\r%1\r")
                .arg(FailedFileLines(converted)) +
            (converted.Restored ? QStringLiteral("Les fiches n'ont pas été modifiées.")
                                : NotPutBackMessage()));
        return false;
    }
    // Converted with its date index, as a rebuild is reported.
    TReindexResult rebuilt;
    // The shared platform::TWriteResult part of the conversion result is copied into the rebuild
    // result, so ReportReindex sees the files the conversion wrote.
    static_cast<platform::TWriteResult&>(rebuilt) = converted;
    // A conversion that brought over 0 contacts is reported as an empty base.
    rebuilt.EmptyBase = converted.Converted == 0;
    rebuilt.Entries = converted.Entries;
    ReportReindex(rebuilt);
    return true;
}
