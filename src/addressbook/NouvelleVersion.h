#pragma once

class TFiche_Repertoire;

// The first activation's conversion of a contact file of the earlier
// format (Fileper.fic) into the contact file, with the rebuild of the date
// index, and its message. When the contact file already holds contacts,
// the user is asked first; No leaves everything as it is (and the question
// comes back at the next start). False when the conversion failed
// (reported; the files are as they were).
bool MisaAjourNouvelleVersion(TFiche_Repertoire& main);
