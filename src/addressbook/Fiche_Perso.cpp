/*
 * Shows, edits and saves one contact record held in UDeclar::DataPerso as a fixed-size card
 * dialog. FormShow clears the card and, when m_tag is set, reads a record into the boxes;
 * FormActivate then runs queued to set the page, the focus and the name-day file. GetDataPerso
 * turns the boxes back into a record, Modifie compares it with DataPerso, and SaveDataPerso writes
 * it through SaveContact, at the edited index or at the end. An event filter on every child drives
 * the entry aids: date auto-advance, town lookup by postal code, first-name capitals with the name
 * day, and phone formatting. Checks that may show a message are deferred until the focus change
 * and any mouse press have ended.
 */
#include "addressbook/Fiche_Perso.h"
#include "shared/ContactPhoto.h"
#include "shared/gui/Sounds.h"

#include "addressbook/Fiche_Alarmes.h"
#include "platform/FileNames.h"
#include "shared/ContactEntry.h"
#include "shared/ContactSave.h"
#include "shared/DateIndexEntries.h"
#include "shared/FilePerso.h"
#include "shared/MessageBoxes.h"
#include "shared/NumTel.h"
#include "shared/RecordJournal.h"
#include "shared/RecordLayouts.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"
#include "shared/UtilExe.h"
#include "shared/UtilFil1.h"
#include "shared/gui/Picture.h"
#include "shared/widgets/ContactBoxes.h"
#include "shared/widgets/ContactCard.h"
#include "shared/widgets/FEdition.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/HelpWindow.h"
#include "shared/widgets/MoreEdit.h"
#include "shared/widgets/StoredText.h"
#include "shared/widgets/TypingLimit.h"
#include "shared/widgets/WindowHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace {

// The same height is used for each box moved in the Canadian address layout.
constexpr int kEditHeight = kContactEditHeight;
constexpr int kPhotoHelpContext = 37;

// Capacities of the contact's text fields.
constexpr int kNom = TPersoLayout::Nom.Capacity;
constexpr int kAdresse = TPersoLayout::Adresse1.Capacity;
constexpr int kCodePostal = TPersoLayout::CodePostal.Capacity;
constexpr int kVille = TPersoLayout::Ville.Capacity;
constexpr int kPays = TPersoLayout::Pays.Capacity;
constexpr int kTel = TPersoLayout::Tel1.Capacity;
constexpr int kPoste = TPersoLayout::Poste.Capacity;
constexpr int kEmail = TPersoLayout::eMail.Capacity;
constexpr int kWeb = TPersoLayout::Web.Capacity;
constexpr int kDescription = TPersoLayout::Description.Capacity;

// Boxes that show their text in capitals, like a Windows edit with the
// upper-case style: what is typed and what is put in.
const char* const kUpperCase = "UpperCase";

// Trims the text, then cuts it to the field capacity: "  Dupont  " with a capacity of 3 gives
// "Dup".
QString Field(const QLineEdit* box, int capacity)
{
    return box->text().trimmed().left(capacity);
}

// AddEdit's textChanged handler reads this property on later typing; text already in the box is
// converted here at once, since that handler only reacts to changes.
void SetUpperCase(QLineEdit* box, bool upper)
{
    box->setProperty(kUpperCase, upper);
    if (upper && box->text() != UpperText(box->text())) box->setText(UpperText(box->text()));
}

// The fifteen text fields of two contacts are the same.
bool SameTexts(const TDataPerso& a, const TDataPerso& b)
{
    // Description, year, private flag, dates and photo are compared separately in Modifie.
    return a.Nom == b.Nom && a.Prenom == b.Prenom && a.Adresse1 == b.Adresse1 && a.Adresse2 == b.Adresse2 &&
           a.CodePostal == b.CodePostal && a.Ville == b.Ville && a.Pays == b.Pays && a.Tel1 == b.Tel1 &&
           a.Tel2 == b.Tel2 && a.TelPro == b.TelPro && a.Poste == b.Poste && a.Fax == b.Fax &&
           a.Mobile == b.Mobile && a.eMail == b.eMail && a.Web == b.Web;
}

// Trimmed and case-insensitive, so " anniversaire " matches the birthday label; CheckAtOk refuses
// such a description for the other date.
bool IsReservedDescription(const QString& description)
{
    const QString text = description.trimmed();
    return text.compare(GetDescript(dkAnniversaire, QString()), Qt::CaseInsensitive) == 0 ||
           text.compare(GetDescript(dkFete, QString()), Qt::CaseInsensitive) == 0;
}

} // namespace

TFiche_Perso::TFiche_Perso(UDeclar& d, TF_Edition* edition, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowContextHelpButtonHint),
      m_d(d), m_edition(edition)
{
    setObjectName(QStringLiteral("Fiche_Perso"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(kContactCardSize);
    // Created once and reused for each shown contact; its leads are reset in ClearData and loaded
    // in AfficheData.
    m_alarmes = new TFiche_Alarmes(d, this);

    BuildControls();

    // FormCreate
    CreateAdresseZone();
    // The photo box's rectangle is kept as the frame AfficheImage fits each picture into.
    m_photoBox = m_photo->geometry();
    // The town list stays hidden and empty until a postal code gives several towns.
    L_CPostal->setFixedHeight(57);
    L_CPostal->hide();
    L_CPostal->clear();
    // Only the name is assigned here; the file is opened in FormActivate and closed in done.
    m_d.FetesFile.Assign(m_d.FetesFileName);

    // The help key opens the topic the card was shown for (or the photo's
    // while the picture dialog is open).
    InstallFormHelp(this, [this] { ShowHelpContext(m_currentHelpContext); });
}

TFiche_Perso::~TFiche_Perso() = default;

// ---- Controls ------------------------------------------------------------------

QLineEdit* TFiche_Perso::AddEdit(QWidget* parent, const char* name, int maxLength, const QRect& geometry)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    SetTypingLimit(edit, maxLength);
    edit->setValidator(new TStoredTextValidator(-1, edit));
    edit->setGeometry(geometry);
    // When the box is marked for capitals, changed text is replaced by its upper form and the
    // cursor is put back, since setText moves it to the end. The textChanged that this setText
    // raises finds upper == text and stops, so there is no loop.
    connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        if (!edit->property(kUpperCase).toBool()) return;
        const QString upper = UpperText(text);
        if (upper == text) return;
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
    // Without an edition window the boxes get no edit popup.
    if (m_edition) m_edition->AttachEditPopup(edit);
    return edit;
}

TMoreEdit* TFiche_Perso::AddDigits(QWidget* parent, const char* name, int maxLength, const QRect& geometry)
{
    auto* edit = new TMoreEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetCharStyle(esNumOnly);
    SetTypingLimit(edit, maxLength);
    edit->setGeometry(geometry);
    if (m_edition) m_edition->AttachEditPopup(edit);
    return edit;
}

void TFiche_Perso::BuildControls()
{
    const QChar separator = m_d.UserFormatSettings.DateSeparator;
    // Assigns the built boxes into this card's TContactCardBoxes base, so E_Nom, Dates and the
    // others become the card's members. The two callbacks make the builder create its boxes
    // through AddEdit and AddDigits.
    static_cast<TContactCardBoxes&>(*this) =
        BuildContactCard(this, separator,
                         {[this](QWidget* parent, const char* name, int maxLength, const QRect& geometry) {
                              return AddEdit(parent, name, maxLength, geometry);
                          },
                          [this](QWidget* parent, const char* name, int maxLength, const QRect& geometry) {
                              return AddDigits(parent, name, maxLength, geometry);
                          }});
    m_photo = TContactCardBoxes::Photo;

    // The card's own: the town list under the town box, the separator before
    // the year, the boxes shown in capitals, the link buttons hidden until
    // the web page shows.
    L_CPostal = new QListWidget(this);
    L_CPostal->setObjectName(QStringLiteral("L_CPostal"));
    L_CPostal->setGeometry(85, 126, 249, 57);
    AddCaption(this, nullptr, QString(separator), QPoint(76, 203));
    // These boxes are in capitals from the start; E_Nom follows the option in FormActivate.
    for (QLineEdit* box : {E_CodePostal, E_Tel1, E_Tel2, E_Mobile, E_TelPro, E_Poste, E_Fax})
        SetUpperCase(box, true);
    Bouton_Ecrire->hide();
    Bouton_Visiter->hide();
    connect(Bouton_Ecrire, &QPushButton::clicked, this, &TFiche_Perso::Bouton_EcrireClick);
    connect(Bouton_Visiter, &QPushButton::clicked, this, &TFiche_Perso::Bouton_VisiterClick);
    // m_settingPage tells a page change made by FormActivate from a click, so the sound plays only
    // for the user's change.
    connect(PageInfos, &QTabWidget::currentChanged, this,
            [this](int index) { SetPageShown(index, !m_settingPage); });

    // The button row.
    const auto button = [this](const char* name, const QString& caption, const QString& hint, int left) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setGeometry(QRect(QPoint(left, kContactButtonTop), kContactButtonSize));
        // No button becomes the dialog's default, so Enter in a box reaches the filter's
        // EnterAsTab instead of pressing a button.
        b->setAutoDefault(false);
        return b;
    };
    Bouton_Photo = button("Bouton_Photo", QStringLiteral("&Photo..."), QStringLiteral("Charge une photo"), 8);
    Bouton_Alarmes =
        button("Bouton_Alarmes", QStringLiteral("&Alarmes"), QStringLiteral("Affiche les alarmes"), 94);
    Bouton_Ok = button("Bouton_Ok", QStringLiteral("&Valider"), QStringLiteral("Valide la saisie et quitte"),
                       kContactLastButtonLeft - 86);
    Bouton_Annuler = button("Bouton_Annuler", QStringLiteral("Annuler"),
                            QStringLiteral("Annule la saisie et quitte"), kContactLastButtonLeft);
    Bouton_Fermer = button("Bouton_Fermer", QStringLiteral("Fermer"), QStringLiteral("Ferme la fenêtre"),
                           kContactLastButtonLeft);
    Bouton_Fermer->hide();
    connect(Bouton_Photo, &QPushButton::clicked, this, &TFiche_Perso::Bouton_PhotoClick);
    connect(Bouton_Alarmes, &QPushButton::clicked, this, &TFiche_Perso::Bouton_AlarmesClick);
    connect(Bouton_Ok, &QPushButton::clicked, this, &TFiche_Perso::Bouton_OkClick);
    connect(Bouton_Annuler, &QPushButton::clicked, this, &TFiche_Perso::CancelClick);
    connect(Bouton_Fermer, &QPushButton::clicked, this, &TFiche_Perso::CancelClick);
    // Valider is enabled only while the name or the first name holds more than spaces.
    connect(E_Nom, &QLineEdit::textChanged, this, &TFiche_Perso::SetBoutonOkEnabled);
    connect(E_Prenom, &QLineEdit::textChanged, this, &TFiche_Perso::SetBoutonOkEnabled);

    for (int kind = 0; kind < kContactDates; ++kind) {
        connect(Dates[kind].Jour, &QLineEdit::textChanged, this, [this, kind] { AnEditJourChange(kind); });
        connect(Dates[kind].Mois, &QLineEdit::textChanged, this, [this, kind] { AnEditMoisChange(kind); });
    }
    // The filter goes on every child that exists now and belongs to this window; the alarm dialog,
    // though a child, is its own window and is left out.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (child->window() == this) child->installEventFilter(this);
    }

    SetTabOrder(false);
}

void TFiche_Perso::SetTabOrder(bool canada)
{
    // In the Canadian order the town list comes before the town, and the postal code comes last.
    QList<QWidget*> order = {E_Nom, E_Prenom, CheckBox_Prive, E_Adresse1, E_Adresse2};
    if (canada)
        order << L_CPostal << E_Ville << E_Pays << E_CodePostal;
    else
        order << E_CodePostal << E_Ville << L_CPostal << E_Pays;
    for (const TDatePanel& panel : Dates) {
        order << panel.Jour << panel.Mois;
        // The year follows the birthday's month; comparing the day box pointers picks the birthday
        // panel.
        if (panel.Jour == Dates[dkAnniversaire].Jour) order << E_Annee;
    }
    order << E_Description << PageInfos << E_Tel1 << E_Tel2 << E_Mobile << E_TelPro << E_Poste << E_Fax
          << E_eMail << Bouton_Ecrire << E_Web << Bouton_Visiter << Bouton_Photo << Bouton_Alarmes
          << Bouton_Ok << Bouton_Annuler << Bouton_Fermer;
    // Each pair is chained in list order, so the whole list becomes the Tab sequence.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TFiche_Perso::CreateAdresseZone()
{
    // Only for Canada: the town line moves up, Pays becomes Province, the postal code goes beside
    // it, and the tab order is rebuilt.
    if (!IsCanada(m_d.LandCountry)) return;
    L_Ville->move(17, 119);
    E_Ville->setGeometry(50, 115, 284, kEditHeight);
    L_CPostal->setGeometry(50, 115, 284, L_CPostal->height());
    L_Pays->setText(QStringLiteral("Province"));
    L_Pays->adjustSize();
    L_Pays->move(17, 139);
    E_Pays->setGeometry(16, 155, 200, kEditHeight);
    L_CodePostal->move(228, 139);
    E_CodePostal->setGeometry(227, 155, 65, kEditHeight);
    SetTabOrder(true);
}

bool TFiche_Perso::IsViewMode() const
{
    // View mode is read from E_Nom's read-only state, which is set elsewhere.
    return E_Nom->isReadOnly();
}

bool TFiche_Perso::HasPhoto() const
{
    const QPixmap picture = m_photo->pixmap();
    // A null or zero-sized pixmap counts as no photo.
    return !picture.isNull() && picture.width() > 0 && picture.height() > 0;
}

// ---- Showing and closing ---------------------------------------------------------

void TFiche_Perso::FormShow()
{
    // Starting true means leaving the first name or a phone before any key is typed there does not
    // reformat the stored text.
    m_shiftFlag = true;
    ClearData();
    m_editIndex = -1;
    if (m_tag != 0) {
        // m_tag 0 means a new card; n > 0 edits record n-1; n < 0 shows record -n-1 but saves it
        // as a new contact. For example -5 reads record 4 and leaves m_editIndex at -1. m_tag is
        // reset so the next show is a new card unless it is set again.
        m_editIndex = std::abs(m_tag) - 1;
        // A card that could not be read shows empty and is saved as a new
        // contact: rewriting that index would append a record that takes
        // over another contact's date-index entries.
        if (!ReadData(m_editIndex) || m_tag < 0) m_editIndex = -1;
        m_tag = 0;
    }
    AfficheAge();
    CenterOnScreen(this);
    // Once the card is up: it may warn about a missing name-day file.
    QMetaObject::invokeMethod(this, &TFiche_Perso::FormActivate, Qt::QueuedConnection);
}

void TFiche_Perso::FormActivate()
{
    // The card may have been closed before this queued call runs.
    if (!isVisible()) return;
    m_currentHelpContext = HelpContext(this);
    // Marks the page change as not made by the user, so the currentChanged handler plays no sound;
    // the focus it sets is then replaced below.
    m_settingPage = true;
    PageInfos->setCurrentWidget(TabTel);
    m_settingPage = false;
    // Without the name-day file (its absence was reported) no name day is found.
    static_cast<void>(OpenFetesFile(m_d));
    // The Valider state follows the boxes filled by FormShow.
    SetBoutonOkEnabled();
    SetUpperCase(E_Nom, m_d.OptFormatName);
    // When Fermer is shown it takes the focus; otherwise the name is selected for typing.
    if (Bouton_Fermer->isVisible()) {
        Bouton_Fermer->setFocus();
    } else {
        E_Nom->setFocus();
        E_Nom->selectAll();
    }
}

void TFiche_Perso::done(int result)
{
    QDialog::done(result);
    // The name-day file is closed after the dialog has finished, whatever the result.
    CloseFetesFile(m_d);
}

void TFiche_Perso::reject()
{
    int result = mrCancel;
    // Esc, the close button, Annuler and Fermer all pass through FormCloseQuery, which may change
    // the result, for example to mrOk after Yes and a good save.
    if (FormCloseQuery(result)) done(result);
}

void TFiche_Perso::keyPressEvent(QKeyEvent* event)
{
    // Esc presses the cancel button that is shown (Fermer in view mode).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFiche_Perso::CancelClick()
{
    PlayWav(m_d, QStringLiteral("Cancel.wav"));
    reject();
}

bool TFiche_Perso::FormCloseQuery(int& result)
{
    // No question is asked in view mode or when nothing changed.
    if (IsViewMode() || !Modifie()) return true;
    switch (ShowConfirmationCancel(
        QStringLiteral("La fiche a été modifiée, voulez-vous sauvegarder\ravant de quitter ?"))) {
    case mrYes:
        result = SaveDataPerso();
        // mrNone means the save failed: the close is refused and the card stays open. mrNo, when
        // the file is full, still closes.
        return result != mrNone;
    case mrNo:
        return true;
    default:
        // Cancel keeps the card open.
        return false;
    }
}

// ---- Record and controls ------------------------------------------------------------

void TFiche_Perso::ClearData()
{
    ClearEdits(this);
    for (QLineEdit* box : findChildren<QLineEdit*>())
        ResetTypingLimit(box);
    L_Age->clear();
    P_Age->hide();
    CheckBox_Prive->setChecked(false);
    // A new contact's leads are those of the settings.
    m_alarmes->SetLeads({m_d.AlarmBirthDay, m_d.AlarmSaintsDay, m_d.AlarmOther});
    m_alarmes->GetLeads(m_d.DataPerso);
    m_photo->clear();
    // m_test and DataPerso are both taken from the empty boxes, so a new card starts unmodified.
    GetDataPerso(m_test);
    GetDataPerso(m_d.DataPerso);
    m_photoChanged = false;
}

bool TFiche_Perso::ReadData(qint32 index)
{
    // An index at or past the record count warns and gives false, which FormShow treats as a new
    // card.
    if (index >= m_d.PersoFile.Count()) {
        ShowWarning(QStringLiteral("Lecture au-delà de la fin de fichier !"));
        return false;
    }
    TDataPerso rec;
    // DataPerso changes only when the read succeeds.
    if (!ReadPersoRecord(m_d, index, rec)) return false;
    m_d.DataPerso = rec;
    AfficheData();
    return true;
}

void TFiche_Perso::AfficheDate(NumDate code, QLineEdit* jour, QLineEdit* mois)
{
    quint16 day = 0;
    quint16 month = 0;
    NumDateToDayMonth(code, day, month);
    SetDateFete(jour, mois, day, month);
}

void TFiche_Perso::AfficheData()
{
    const TDataPerso& p = m_d.DataPerso;
    const std::pair<QLineEdit*, const QString*> texts[] = {
        {E_Nom, &p.Nom},
        {E_Prenom, &p.Prenom},
        {E_Adresse1, &p.Adresse1},
        {E_Adresse2, &p.Adresse2},
        {E_CodePostal, &p.CodePostal},
        {E_Ville, &p.Ville},
        {E_Pays, &p.Pays},
        {E_Tel1, &p.Tel1},
        {E_Tel2, &p.Tel2},
        {E_TelPro, &p.TelPro},
        {E_Poste, &p.Poste},
        {E_Fax, &p.Fax},
        {E_Mobile, &p.Mobile},
        {E_eMail, &p.eMail},
        {E_Web, &p.Web},
    };
    // Each box gets its own field of the record.
    for (const auto& [box, text] : texts)
        SetTextOverLimit(box, *text);
    SetTextOverLimit(E_Annee, AfficheAnnee(p.Annee));
    SetTextOverLimit(E_Description, p.Description);
    CheckBox_Prive->setChecked(p.Prive);
    const auto dates = ContactDates(p);
    for (int kind = 0; kind < kContactDates; ++kind)
        AfficheDate(dates[std::size_t(kind)].Date, Dates[kind].Jour, Dates[kind].Mois);
    m_alarmes->SetLeads(p);
    // Only a bare file name of the data folder is ever opened.
    if (IsBarePhotoName(p.Photo))
        AfficheImage(m_photo, m_photoBox.left(), m_photoBox.top(), m_photoBox.height(), m_photoBox.width(),
                     platform::FindFileNoCase(m_d.PersodatDir, p.Photo));
    // The snapshot is taken after display, so the card starts unmodified.
    GetDataPerso(m_test);
    m_photoChanged = false;
}

void TFiche_Perso::GetDataPerso(TDataPerso& rec) const
{
    const TDataPerso& p = m_d.DataPerso;
    // NumFiche and Photo are kept from DataPerso; every text field is trimmed and cut to its
    // capacity.
    rec.NumFiche = p.NumFiche;
    rec.Prive = CheckBox_Prive->isChecked();
    rec.Nom = Field(E_Nom, kNom);
    rec.Prenom = Field(E_Prenom, kNom);
    rec.Adresse1 = Field(E_Adresse1, kAdresse);
    rec.Adresse2 = Field(E_Adresse2, kAdresse);
    rec.CodePostal = Field(E_CodePostal, kCodePostal);
    rec.Ville = Field(E_Ville, kVille);
    rec.Pays = Field(E_Pays, kPays);
    rec.Tel1 = Field(E_Tel1, kTel);
    rec.Tel2 = Field(E_Tel2, kTel);
    rec.TelPro = Field(E_TelPro, kTel);
    rec.Poste = Field(E_Poste, kPoste);
    rec.Fax = Field(E_Fax, kTel);
    rec.Mobile = Field(E_Mobile, kTel);
    rec.eMail = Field(E_eMail, kEmail);
    rec.Web = Field(E_Web, kWeb);
    rec.Annee = GetAnnee();
    rec.Description = Field(E_Description, kDescription);
    rec.Photo = p.Photo;
    // The dates as typed; their leads and entries as the contact has them.
    const auto stored = ContactDates(p);
    // The entries of ContactDates refer into their record, so writing date.Date below sets rec's
    // date while the lead and index are copied from DataPerso.
    const auto dates = ContactDates(rec);
    for (int kind = 0; kind < kContactDates; ++kind) {
        const auto& date = dates[std::size_t(kind)];
        date.Date = GetNumDate(Dates[kind].Jour->text(), Dates[kind].Mois->text());
        date.Lead = stored[std::size_t(kind)].Lead;
        date.Index = stored[std::size_t(kind)].Index;
    }
}

QString TFiche_Perso::GetEmail() const
{
    return E_eMail->text().trimmed();
}

QString TFiche_Perso::GetUrl() const
{
    return E_Web->text().trimmed();
}

quint16 TFiche_Perso::GetAnnee() const
{
    bool ok = false;
    const uint year = E_Annee->text().trimmed().toUInt(&ok, 10);
    // A non-number or a value over 65535 gives 0: "1987" gives 1987, while "" or "70000" give 0.
    return ok && year <= 0xFFFF ? static_cast<quint16>(year) : 0;
}

void TFiche_Perso::SetBoutonOkEnabled()
{
    Bouton_Ok->setEnabled(!E_Nom->text().trimmed().isEmpty() || !E_Prenom->text().trimmed().isEmpty());
}

bool TFiche_Perso::Modifie()
{
    // A card whose Valider is disabled, with no name at all, never counts as modified, so closing
    // it asks nothing.
    if (!Bouton_Ok->isEnabled()) return false;
    if (m_photoChanged) return true;
    GetDataPerso(m_test);
    const TDataPerso& p = m_d.DataPerso;
    // std::as_const picks the const overload of ContactDates, which only reads.
    const auto typed = ContactDates(std::as_const(m_test));
    const auto stored = ContactDates(p);
    bool datesChanged = false;
    for (int kind = 0; kind < kContactDates; ++kind)
        datesChanged = datesChanged || typed[std::size_t(kind)].Date != stored[std::size_t(kind)].Date;
    // Leads are not compared; a new photo is caught by m_photoChanged above.
    return m_test.Prive != p.Prive || !SameTexts(m_test, p) || m_test.Description != p.Description ||
           datesChanged || m_test.Annee != p.Annee;
}

bool TFiche_Perso::DateFeteNotValide() const
{
    return ::DateFeteNotValide(Dates[dkFete].Jour->text(), Dates[dkFete].Mois->text());
}

// ---- OK and saving ---------------------------------------------------------------

bool TFiche_Perso::CheckAtOk()
{
    // The checks made when the date panels and the year are left, once more:
    // the card may be confirmed without leaving them.
    for (const int kind : {dkAnniversaire, dkAutre}) {
        const TDatePanel& panel = Dates[kind];
        // A half-empty panel is skipped; only a complete day and month that GetDate turns into 0
        // is refused. The name day is checked separately in Bouton_OkClick.
        if (panel.Jour->text().isEmpty() || panel.Mois->text().isEmpty() ||
            GetDate(panel.Jour->text(), panel.Mois->text()) != 0)
            continue;
        ShowWarning(panel.Jour->text() + QStringLiteral(" et ") + panel.Mois->text() +
                    QStringLiteral(" ne forment pas une date valide"));
        panel.Jour->clear();
        panel.Mois->clear();
        panel.Jour->setFocus();
        return false;
    }
    // Kept so that the year being cleared by AfficheAge can be noticed below.
    const QString year = E_Annee->text();
    if (!AfficheAge()) {
        ShowWarning(QStringLiteral("Attention ! Vous devez saisir l'année sur 4 chiffres."));
        E_Annee->setFocus();
        E_Annee->selectAll();
        return false;
    }
    if (E_Annee->text() != year) { // refused with the birthday, and removed
        E_Annee->setFocus();
        return false;
    }
    if (IsReservedDescription(E_Description->text())) {
        ShowWarning(QStringLiteral("La description de l'autre date ne peut pas être \"%1\" ni \"%2\" :\r"
                                   "ces mots sont réservés à l'anniversaire et à la fête.")
                        .arg(GetDescript(dkAnniversaire, QString()), GetDescript(dkFete, QString())));
        E_Description->setFocus();
        E_Description->selectAll();
        return false;
    }
    return true;
}

void TFiche_Perso::Bouton_OkClick()
{
    // Anything but mrYes from the e-mail check shows the web page with the address focused.
    if (CheckEmailAddress(GetEmail()) != mrYes) {
        PageInfos->setCurrentWidget(TabWeb);
        E_eMail->setFocus();
        return;
    }
    if (DateFeteNotValide()) {
        ShowWarning(QStringLiteral("La date de fête n'est pas valide !"));
        Dates[dkFete].Jour->setFocus();
        Dates[dkFete].Jour->selectAll();
        return;
    }
    if (!CheckAtOk()) return;
    const int result = SaveDataPerso();
    // mrNone keeps the card open; mrNo (file full) and mrOk close it.
    if (result != mrNone) done(result);
}

int TFiche_Perso::SaveDataPerso()
{
    // Starting from DataPerso keeps the fields GetDataPerso does not set.
    TDataPerso rec = m_d.DataPerso;
    GetDataPerso(rec);
    TContactEnds ends = ContactEndsOf(m_d);
    // The photo as its bitmap file holds it.
    QByteArray photo;
    if (HasPhoto()) {
        // When a photo shows, it is encoded again from the displayed pixmap as a 32-bit BMP at
        // every save, changed or not.
        photo = EncodeImage(m_photo->pixmap().toImage().convertToFormat(QImage::Format_RGB32), "BMP");
        if (photo.isEmpty()) {
            ShowError(
                QStringLiteral("La photo n'a pas pu être convertie.\rLa fiche n'a pas été enregistrée."));
            return mrNone;
        }
    }
    const TContactSaveResult saved =
        SaveContact(m_d, m_editIndex >= 0 ? m_editIndex : ends.Contacts, rec, ends, photo);
    // Full means the MaxRecords limit is reached; mrNo closes the card unsaved.
    if (saved.Full) {
        ShowWarning(
            QStringLiteral("Vous ne pouvez pas enregistrer plus de %1 fiches").arg(UDeclar::MaxRecords));
        return mrNo;
    }
    if (!saved.Ok()) {
        ShowError(QStringLiteral("Impossible d'écrire dans le fichier %1\rLa fiche n'a pas été enregistrée.")
                      .arg(FailedFileLines(saved)) +
                  (saved.Restored ? QString() : QLatin1Char('\r') + NotRestoredMessage()));
        return mrNone;
    }
    // DataPerso follows the saved record, so a later Modifie compares against what is on disk.
    m_d.DataPerso = rec;
    m_photoChanged = false;
    PlayWav(m_d, QStringLiteral("Record.wav"));
    return mrOk;
}

// ---- Alarm leads, photo, pages ---------------------------------------------------------

void TFiche_Perso::Bouton_AlarmesClick()
{
    // The leads are saved before the dialog and put back on anything but mrOk, so cancelling
    // undoes changes made there.
    const auto kept = m_alarmes->Leads();
    m_alarmes->ShowPositions();
    if (m_alarmes->exec() == mrOk)
        m_alarmes->GetLeads(m_d.DataPerso);
    else
        m_alarmes->SetLeads(kept);
}

QWidget* TFiche_Perso::CreatePictureDialog()
{
    auto* dialog = new QFileDialog(this, QStringLiteral("Charger une Photo..."));
    dialog->setObjectName(QStringLiteral("OpenPictureDialog1"));
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters({QStringLiteral("Tous les fichiers reconnus (*.bmp *.emf *.wmf *.jpg *.jpeg)"),
                            QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("MetaFichiers (*.wmf)"),
                            QStringLiteral("MétaFichiers améliorés (*.emf)"),
                            QStringLiteral("Jpeg (*.jpeg, *.jpg) (*.jpg *.jpeg)")});
    // The first filter, every recognised kind, is preselected.
    dialog->selectNameFilter(dialog->nameFilters().constFirst());
    // Its help opens the photo's topic.
    InstallFormHelp(dialog, [] { ShowHelpContext(kPhotoHelpContext); });
    return dialog;
}

void TFiche_Perso::Bouton_PhotoClick()
{
    // While a picture is being chosen the help key opens the photo topic; the TRestoreHelp
    // destructor puts back the card's topic on every return from this method.
    m_currentHelpContext = kPhotoHelpContext;
    const struct TRestoreHelp
    {
        TFiche_Perso* Card;
        ~TRestoreHelp() { Card->m_currentHelpContext = HelpContext(Card); }
    } restore{this};

    // Yes clears the picture and ends; No goes on to choose a replacement.
    if (HasPhoto() &&
        ShowConfirmation(QStringLiteral(
            "Une photo existe déjà pour cette fiche, voulez-vous simplement la retirer ?")) == mrYes) {
        m_photo->clear();
        return;
    }
    QString fileName;
    // When set, m_chooser replaces the file dialog.
    if (m_chooser) {
        fileName = m_chooser(*this);
    } else {
        // The unique_ptr deletes the dialog when this block ends.
        std::unique_ptr<QWidget> widget(CreatePictureDialog());
        auto* dialog = static_cast<QFileDialog*>(widget.get());
        if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            fileName = dialog->selectedFiles().constFirst();
    }
    if (fileName.isEmpty()) return;
    // A file that is refused or cannot be shown leaves the old photo in place.
    if (!IsGoodPictureFile(fileName) || !AfficheImage(m_photo, m_photoBox.left(), m_photoBox.top(),
                                                      m_photoBox.height(), m_photoBox.width(), fileName)) {
        // Metafiles, and any picture that cannot be decoded: the old photo stays.
        ShowWarning(QStringLiteral("Ce n'est pas une image reconnue !"));
        return;
    }
    // Lets Modifie see the change, since the photo is not among the compared fields.
    m_photoChanged = true;
    PlayWav(m_d, QStringLiteral("Photo.wav"));
}

void TFiche_Perso::SetPageShown(int index, bool byUser)
{
    if (byUser) PlayWav(m_d, QStringLiteral("Menu.wav"));
    // On the web page, view mode shows each link button only when its address is filled, while
    // edit mode focuses the e-mail. Any other page focuses the first phone in edit mode.
    if (PageInfos->widget(index) == TabWeb) {
        if (IsViewMode()) {
            Bouton_Ecrire->setVisible(!GetEmail().isEmpty());
            Bouton_Visiter->setVisible(!GetUrl().isEmpty());
        } else {
            E_eMail->setFocus();
            E_eMail->selectAll();
        }
    } else if (!IsViewMode()) {
        E_Tel1->setFocus();
        E_Tel1->selectAll();
    }
}

void TFiche_Perso::Bouton_EcrireClick()
{
    SendMailTo(GetEmail(), QStringLiteral(" "));
}

void TFiche_Perso::Bouton_VisiterClick()
{
    OpenUrl(GetUrl(), QStringLiteral(" "));
}

// ---- Year and age ---------------------------------------------------------------------

bool TFiche_Perso::AfficheAge()
{
    P_Age->hide();
    const TDatePanel& aniv = Dates[dkAnniversaire];
    // NoYear and Future show no age; NotFourDigits gives false for the caller to warn; NoDate
    // reports the error and clears the year; Age shows the text.
    const TAge age = BirthAge(m_d.Clock, aniv.Jour->text(), aniv.Mois->text(), E_Annee->text());
    switch (age.Check) {
    case TAgeCheck::NoYear:
        return true;
    case TAgeCheck::NotFourDigits:
        return false;
    case TAgeCheck::NoDate:
        L_Age->clear();
        ShowError(aniv.Jour->text() + QLatin1Char(' ') + aniv.Mois->text() + QLatin1Char(' ') +
                  E_Annee->text() + QStringLiteral("\rn'est pas une date valide !"));
        // Clearing the year is what CheckAtOk detects by comparing it with the text it kept.
        E_Annee->clear();
        return true;
    case TAgeCheck::Future:
        L_Age->clear();
        return true;
    case TAgeCheck::Age:
        L_Age->setText(age.Text);
        P_Age->show();
        return true;
    }
    return true;
}

// ---- Entry aids: keys and focus -----------------------------------------------------

bool TFiche_Perso::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Events of widgets in another window pass on untouched.
    if (!widget || widget->window() != this) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The town list takes its own keys: Enter chooses, Esc leaves it.
        if (widget == L_CPostal) return L_CPostalKeyPress(key);
        // Tab is the window's key, not the box's. The Shift key's own press
        // does not always carry its modifier.
        if ((IsFormattedBox(widget) || widget == E_Prenom) && key->key() != Qt::Key_Tab)
            m_shiftFlag = key->key() == Qt::Key_Shift || key->key() == Qt::Key_Backtab ||
                          key->modifiers().testFlag(Qt::ShiftModifier);
        // Ctrl shortcuts are offered to the edition menu; a code set to 0 means it took the key.
        if (m_edition && key->modifiers() == Qt::ControlModifier) {
            int code = key->key();
            m_edition->EditMenuShortCut(code, key->modifiers());
            if (code == 0) return true;
        }
        // Enter goes to the next control, except on a push button, which it presses.
        if (!qobject_cast<QPushButton*>(widget) && EnterAsTab(this, key)) return true;
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // Qt also moves the focus when the card loses or gets back the
        // activation (a message box, a dialog over it) or opens a pop-up
        // menu: those are no entry into or exit from a box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
        if (event->type() == QEvent::FocusIn)
            OnEnter(widget);
        else
            OnExit(widget);
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

bool TFiche_Perso::IsFormattedBox(const QObject* box) const
{
    return box == E_Tel1 || box == E_Tel2 || box == E_Mobile || box == E_TelPro || box == E_Fax;
}

int TFiche_Perso::PanelOf(const QObject* box) const
{
    for (int kind = 0; kind < kContactDates; ++kind) {
        if (box == Dates[kind].Jour || box == Dates[kind].Mois) return kind;
    }
    return -1;
}

void TFiche_Perso::OnEnter(QWidget* box)
{
    if (box == E_Prenom || IsFormattedBox(box)) {
        // The entry text is kept in GetSingleName form; IsTextChanged compares the exit text the
        // same way.
        m_enterText = GetSingleName(static_cast<QLineEdit*>(box)->text());
    } else if (box == E_CodePostal) {
        // The exit check looks up towns only when the code differs from this one.
        m_enterCodePostal = E_CodePostal->text();
    } else if (box == E_eMail || box == E_Web) {
        auto* edit = static_cast<QLineEdit*>(box);
        // Spaces around an address are dropped on entry.
        if (edit->text() != edit->text().trimmed()) edit->setText(edit->text().trimmed());
    }
}

void TFiche_Perso::OnExit(QWidget* box)
{
    if (box == E_Nom || box == E_Adresse1 || box == E_Adresse2 || box == E_Ville || box == E_Pays) {
        auto* edit = static_cast<QLineEdit*>(box);
        if (edit->text() != edit->text().trimmed()) edit->setText(edit->text().trimmed());
    } else if (box == E_Prenom) {
        E_PrenomExit();
    } else if (IsFormattedBox(box)) {
        ATelEditExit(static_cast<QLineEdit*>(box));
    } else if (box == E_CodePostal) {
        // Checks that may show a message or move the focus are deferred until the focus has
        // settled.
        AfterFocusChange([this] { E_CodePostalExit(); });
    } else if (box == E_Annee) {
        AfterFocusChange([this] { E_AnneeExit(); });
    } else if (box == L_CPostal) {
        L_CPostalExit();
    } else if (const int kind = PanelOf(box); kind >= 0) {
        AnEditDateExit(static_cast<QLineEdit*>(box));
        // Leaving the panel, not going from its day to its month.
        const QWidget* next = QApplication::focusWidget();
        if (!next || !Dates[kind].Panel->isAncestorOf(next))
            AfterFocusChange([this, kind] { Panel_ADateExit(kind); });
    }
}

void TFiche_Perso::AfterFocusChange(std::function<void()> check)
{
    // No new check is queued while one runs, so the focus moves of its own warning cannot stack
    // another.
    if (m_inCheck) return;
    QMetaObject::invokeMethod(
        this, [this, check = std::move(check)] { RunCheck(check); }, Qt::QueuedConnection);
}

void TFiche_Perso::RunCheck(const std::function<void()>& check)
{
    if (m_inCheck || !isVisible()) return;
    // A click that moved the focus ends first (a message box shown while its
    // button is held gets neither), and so does a window opened over the
    // card meanwhile (the question or warning of that click).
    const QWidget* modal = QApplication::activeModalWidget();
    // Retries every 20 ms until no mouse button is held and no other modal window is open.
    if (QGuiApplication::mouseButtons() != Qt::NoButton || (modal && modal != this)) {
        QTimer::singleShot(20, this, [this, check] { RunCheck(check); });
        return;
    }
    // m_inCheck covers the check's whole run, including any message box it shows.
    m_inCheck = true;
    check();
    m_inCheck = false;
}

// ---- Entry aids: dates ---------------------------------------------------------------

void TFiche_Perso::AnEditJourChange(int kind)
{
    const TDatePanel& panel = Dates[kind];
    // Only typing counts: text set by AfficheDate or ClearData while the box has no focus does not
    // move the focus.
    if (!panel.Jour->hasFocus()) return;
    const QString text = panel.Jour->text();
    // 4 to 9 can only be a day of one digit; 0 to 3 wait for a second.
    if (text.size() == 1 && text[0] >= QLatin1Char('4') && text[0] <= QLatin1Char('9')) {
        // "7" becomes "07"; the textChanged that follows has two characters and moves to the
        // month.
        panel.Jour->setText(QLatin1Char('0') + text); // which moves on
        return;
    }
    if (text.size() == 2) panel.Mois->setFocus(Qt::TabFocusReason);
}

void TFiche_Perso::AnEditMoisChange(int kind)
{
    const TDatePanel& panel = Dates[kind];
    if (!panel.Mois->hasFocus()) return;
    const QString text = panel.Mois->text();
    if (text.size() == 2) {
        // After the month the focus goes on: birthday to the year, name day to the other date's
        // day, other date to its description.
        QWidget* next = kind == dkAnniversaire ? static_cast<QWidget*>(E_Annee)
                        : kind == dkFete       ? static_cast<QWidget*>(Dates[dkAutre].Jour)
                                               : static_cast<QWidget*>(E_Description);
        next->setFocus(Qt::TabFocusReason);
        return;
    }
    // 2 to 9 can only be a month of one digit; 0 and 1 wait for a second.
    if (text.size() == 1 && text[0] >= QLatin1Char('2') && text[0] <= QLatin1Char('9'))
        panel.Mois->setText(QLatin1Char('0') + text);
}

void TFiche_Perso::AnEditDateExit(QLineEdit* box)
{
    // A single digit gets a leading zero: "3" becomes "03".
    if (box->text().size() == 1) box->setText(QLatin1Char('0') + box->text());
}

void TFiche_Perso::Panel_ADateExit(int kind)
{
    // Nothing is checked in view mode.
    if (IsViewMode()) return;
    const TDatePanel& panel = Dates[kind];
    const QString day = panel.Jour->text();
    const QString month = panel.Mois->text();
    if (!day.isEmpty() && !month.isEmpty()) {
        // GetDate gives 0 for a pair that is no date, such as "31" and "02".
        if (GetDate(day, month) == 0) {
            ShowWarning(day + QStringLiteral(" et ") + month +
                        QStringLiteral(" ne forment pas une date valide"));
            panel.Jour->clear();
            panel.Mois->clear();
            panel.Jour->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Only a warning; the 29 February date is kept.
        if (GetNumDate(day, month) == 366)
            ShowWarning(
                QStringLiteral("Vous venez de saisir le 29/02. Bien que le logiciel\raccepte cette date, "
                               "il considérera la date anniversaire  \rcomme étant le 1er mars pour les "
                               "années non bissextiles."));
    }
    // The age follows the birthday panel.
    if (kind == dkAnniversaire) AfficheAge();
}

void TFiche_Perso::E_AnneeExit()
{
    // A badly typed year is not reported in view mode.
    if (AfficheAge() || IsViewMode()) return;
    ShowWarning(QStringLiteral("Attention ! Vous devez saisir l'année sur 4 chiffres."));
    E_Annee->setFocus(Qt::OtherFocusReason);
    E_Annee->selectAll();
}

// ---- Entry aids: postal code -----------------------------------------------------------

void TFiche_Perso::E_CodePostalExit()
{
    // The lookup runs only for a country that CountryOk accepts.
    if (!CountryOk(m_d.LandCountry)) return;
    const QString code = E_CodePostal->text().trimmed();
    if (code != E_CodePostal->text()) E_CodePostal->setText(code);
    // A code unchanged since entering the box keeps the town as it is.
    if (code == m_enterCodePostal) return;
    m_enterCodePostal = code;
    const QStringList towns = GetNomVille(m_d, code);
    L_CPostal->clear();
    L_CPostal->addItems(towns);
    // No town clears the town box; one fills town and country; several show the list with the
    // first row current and focused.
    if (towns.isEmpty()) {
        E_Ville->clear();
    } else if (towns.size() == 1) {
        E_Ville->setText(towns.constFirst());
        E_Pays->setText(PostalCountryName(m_d.LandCountry));
    } else {
        L_CPostal->show();
        L_CPostal->raise();
        L_CPostal->setCurrentRow(0);
        L_CPostal->setFocus(Qt::OtherFocusReason);
    }
}

bool TFiche_Perso::L_CPostalKeyPress(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter with a current item fills town and country; the list is hidden either way.
        if (QListWidgetItem* item = L_CPostal->currentItem()) {
            E_Ville->setText(item->text());
            E_Pays->setText(PostalCountryName(m_d.LandCountry));
        }
        L_CPostal->hide();
        return true;
    case Qt::Key_Escape:
        L_CPostal->hide();
        return true;
    default:
        return false;
    }
}

void TFiche_Perso::L_CPostalExit()
{
    if (L_CPostal->isVisible()) L_CPostal->hide();
    // Queued so the town box takes the focus after the current focus change has finished.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isVisible()) return;
            E_Ville->setFocus(Qt::OtherFocusReason);
            E_Ville->selectAll();
        },
        Qt::QueuedConnection);
}

// ---- Entry aids: first name and phones ----------------------------------------------------

bool TFiche_Perso::IsTextChanged(const QString& trimmed) const
{
    // Both sides are in GetSingleName form, so e.g. added surrounding spaces do not count as a
    // change.
    return GetSingleName(trimmed) != m_enterText;
}

void TFiche_Perso::E_PrenomExit()
{
    QString text = E_Prenom->text().trimmed();
    const bool changed = IsTextChanged(text);
    // Capitals are applied only when the option is on, the text changed since entry, and the last
    // key in the box was not shifted.
    if (m_d.OptFormatFirstName && changed && !m_shiftFlag) text = CapitalizeName(text);
    if (text != E_Prenom->text()) E_Prenom->setText(text);
    update();
    // A name day typed or stored is kept unless the calendar knows the new
    // first name.
    if (IsViewMode() || !changed) return;
    quint16 day = 0;
    quint16 month = 0;
    GetFeteDayMonth(m_d, 0, text, day, month);
    // A day or month of 0 means the calendar has no name day for it; the one shown is then kept.
    if (day != 0 && month != 0) SetDateFete(Dates[dkFete].Jour, Dates[dkFete].Mois, day, month);
}

void TFiche_Perso::ATelEditExit(QLineEdit* box)
{
    QString text = box->text().trimmed();
    // The same three conditions as for the first name decide whether the number is formatted for
    // the country.
    if (m_d.OptFormatTel && IsTextChanged(text) && !m_shiftFlag) text = FormatNumTel(text, m_d.LandCountry);
    if (text != box->text()) box->setText(text);
}
