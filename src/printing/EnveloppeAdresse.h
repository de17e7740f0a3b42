#pragma once

// The envelope's two addresses without any window: the sender file Exp.fic
// (record 0 is the sender), the Canadian province codes, the recipient
// check before printing and the sender's change detection.

#include "shared/Records.h"
#include "shared/TypedFile.h"

#include <QString>

struct UDeclar;

namespace enveloppe {

// Opens ExpFile (ExpFileName) when it exists; a missing one reads as empty
// and is made by the first save. False when an existing file cannot be
// opened.
[[nodiscard]] bool OuvreFichierExp(UDeclar& d);
void FermeFichierExp(UDeclar& d);
// Record 0 into DataExp; when it cannot be read (a new, empty file) every
// field of DataExp is emptied and the result is false.
bool ReadFichierExp(UDeclar& d);
// DataExp as record 0, the file saved whole (made when missing) and opened
// again.
[[nodiscard]] platform::TWriteResult WriteFichierExp(UDeclar& d);
QString WriteExpErrorMessage(const UDeclar& d);

// The two-letter code of a Canadian province: the text trimmed and in upper
// case, replaced by the code of the last row whose key occurs anywhere in it.
QString GetProvince(const QString& text);

// The recipient's lines as the dialog holds them.
struct TDestLines
{
    QString Nom;
    QString Adresse1;
    QString Adresse2;
    QString CodePostal;
    QString Ville;
};
// The first missing part of the recipient (name, address, postal code,
// town), as the question's first line; empty when nothing is missing.
QString MissingDest(const TDestLines& dest);
// The question asked for a missing part.
QString MissingDestQuestion(const QString& missing);

// The six fields equal once both are in upper case.
bool SameAdresse(const TDataAdresse& a, const TDataAdresse& b);

// A record's fields cut to their sizes.
TDataAdresse CutAdresse(TDataAdresse adresse);

// "Nom Prénom" of a contact, trimmed.
QString NomPrenom(const TDataPerso& perso);

} // namespace enveloppe
