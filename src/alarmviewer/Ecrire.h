#pragma once

#include "alarmviewer/AlarmItems.h"
#include "shared/Records.h"

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;
struct UDeclar;

// The viewer's e-mail to a contact: a message made from the template of the
// kind of date shown (Birth.eml, Day.eml, Other.eml in the data root's Email
// folder), written to Tmp_mel.eml and handed to the user's mail program as a
// mailto: link; a short mailto: link when the template route fails.

// Writes to the contact of entry NumDate of the date index: reads the entry
// and its contact into DataBirthDay and DataPerso, then the template route,
// then the short link; a warning when nothing could be opened. With Listed,
// an entry that is no longer that one for the same person (the address book
// rebuilt its index or renumbered its contacts meanwhile) is told and
// nothing is written or opened.
void Ecrire(UDeclar& d, qint32 numDate, QWidget* parent, const TBirthAlarm* listed = nullptr);

// What the user is told when the entry of the window changed under it.
QString ContactChangedMessage();

// Entry NumDate of the date index into DataBirthDay; false on any error.
bool ReadDataBirthDay(UDeclar& d, qint32 numDate);

// The kind of a date-index label: 0 birthday, 1 name day, 2 other date.
quint8 GetDescript(const TDataBirthDay& entry);
// The message's subject: "Joyeux anniversaire", "Bonne fête" or the label.
QString GetObjet(const TDataBirthDay& entry);
// The template of the entry's kind in EmailDir (any case spelling).
QString GetTextFileName(const UDeclar& d, const TDataBirthDay& entry);

// The first occurrence of Placeholder in Line replaced by Value.
void ReplaceText(QString& line, const QString& placeholder, const QString& value);

// An address that can be put into a mailto: link as it stands: valid
// (IsValidEmail), not empty, and without blanks, control characters or any
// of ? & # % , ; < > (which would start headers or more recipients).
bool IsMailLinkAddress(const QString& address);

// 6 (Yes) when DataPerso's address may be used; otherwise the answer, 6 or
// 7, to the question about the missing or invalid address.
int ControlEmail(const UDeclar& d);

// Tmp_mel.eml from Template: each line with "#email#", "#objet#" and
// "#prenom#" replaced (the first of each, in that order), written in
// Windows-1252 with CR LF ends through a temporary file. Values put into the
// header lines (those before the first empty line) lose their line breaks
// and control characters. Filled, when given, receives the lines written.
// False, after the error box, when the template cannot be opened or
// Tmp_mel.eml not written; false silently for an empty template.
bool ModifTextFile(UDeclar& d, const QString& templateName, QStringList* filled = nullptr);

// The mailto: link of a filled message: the address of its To header, its
// Subject and its body (the lines after the first empty line, CR LF
// separated). A message without headers is all body.
QUrl MessageMailLink(const QStringList& lines);

// The short link used when the template route fails.
QUrl FallbackMailLink(const TDataPerso& contact, const TDataBirthDay& entry);

// A mailto: link with every part percent-encoded: nothing in the address or
// the texts can add a header, a recipient or an attachment.
QUrl MailLink(const QString& address, const QString& subject, const QString& body);

// The template route: true when the link was taken or the user declined.
bool SendEmail(UDeclar& d);
// The short link: true when it was taken or the user declined.
bool MailToBody(UDeclar& d);
