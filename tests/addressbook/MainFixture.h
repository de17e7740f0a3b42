#pragma once

// A world for the main program's windows: a program folder of its own with
// the shipped files the start copies, a documents folder in a temporary
// place, a set clock, and every message box recorded.
#include "MessageRecorder.h"
#include "ModalAnswer.h"
#include "RecordBytes.h"
#include "SoundRecorder.h"
#include "TestEnv.h"
#include "UrlRecorder.h"
#include "addressbook/Fiche_Repertoire.h"
#include "platform/Shell.h"
#include "platform/gui/Sound.h"
#include "shared/Records.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

// Window opened at the centre of the screen's work area (give or take its
// frame), Owner being far from it (or the check would tell nothing).
inline void ExpectScreenCentred(const QWidget* window, const QWidget* owner)
{
    const QPoint centre = window->screen()->availableGeometry().center();
    EXPECT_GT((owner->geometry().center() - centre).manhattanLength(), 50) << "move the owner away first";
    EXPECT_LE((window->geometry().center() - centre).manhattanLength(), 8)
        << qPrintable(window->windowTitle()) << " at " << window->x() << "," << window->y();
}

// Handles events until Condition holds or TimeoutMs have passed.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return true;
}

// The main window's name list as "NOM/NumFiche", in list order.
inline QStringList ListedNames(TFiche_Repertoire& main)
{
    QStringList names;
    for (int i = 0; i < main.ListeNoms().Count(); ++i)
        names << main.ListeNoms().Item(i).section(QLatin1Char('\n'), 0, 0).trimmed() + QLatin1Char('/') +
                     main.ListeNoms().Item(i).section(QLatin1Char('\n'), 4, 4);
    return names;
}

// A tips file image: one 256-byte record per text (ASCII texts).
inline QByteArray TipsImage(std::initializer_list<const char*> tips)
{
    QByteArray bytes;
    for (const char* tip : tips)
        bytes += TextFieldBytes(tip, 255);
    return bytes;
}

class TMainWorld
{
public:
    TMainWorld()
    {
        ProgramDir = env.TempDir() + QStringLiteral("program/");
        DocumentsDir = env.TempDir() + QStringLiteral("Documents/");
        DataLocation = env.TempDir() + QStringLiteral("share/");
        QDir().mkpath(DocumentsDir);
        WriteFileBytes(ProgramDir + QStringLiteral("Prgdat/Astuces.sav"), TipsImage({"un", "deux", "trois"}));
        WriteFileBytes(ProgramDir + QStringLiteral("Prgdat/Envelop.cfg"), QByteArray(588, 'e'));
        WriteFileBytes(ProgramDir + QStringLiteral("Prgdat/Fetes.dat"), QByteArray(28, 'f'));
        WriteFileBytes(ProgramDir + QStringLiteral("Prgdat/Kestrova.cfg"),
                       Hex("00 0000000000000000 00 0000000000000000 03 00"));
        WriteFileBytes(ProgramDir + QStringLiteral("Email/Birth.eml"), "To: #email#\r\n");
        WriteFileBytes(ProgramDir + QStringLiteral("Email/Day.eml"), "To: #email#\r\n");
        WriteFileBytes(ProgramDir + QStringLiteral("Aide/Kestrova/index.html"),
                       "<html><body><a name=\"100\"></a>Kestrova<a name=\"5\"></a>Ajouter"
                       "<a name=\"7\"></a>Astuces</body></html>");
        d().Clock.SetToday(QDate(2024, 3, 15));
        d().Clock.SetTickSource([this] { return Tick += TickStep; });
        d().Clock.SetSleeper([this](quint32 ms) { Tick += ms; });
    }

    UDeclar& d() { return env.Decl(); }
    QString DataRoot() const { return DocumentsDir + QStringLiteral("Kestrova5/"); }
    QString Persodat() const { return DataRoot() + QStringLiteral("Persodat/"); }
    QString IniFile() const { return DataRoot() + QStringLiteral("Kestrova.ini"); }

    TRepertoireEnv Env() const { return TRepertoireEnv{ProgramDir, DocumentsDir, DataLocation}; }

    // The password file of the data folder (written before the window's creation).
    void PassWordFile(const TDataPassWord& rec)
    {
        WriteFileBytes(Persodat() + QStringLiteral("Kestrova.cfg"), rec.encode());
    }

    // Settings that keep the first activation quiet: a country, no tip, no
    // sound. Options lines given here come first and so win.
    void QuietSettings(const QByteArray& options = QByteArray())
    {
        WriteFileBytes(IniFile(), "[Land]\r\nCountry=France\r\n[Options]\r\n" + options +
                                      "ShowHelp=0\r\nPlaySound=0\r\n");
    }

    std::unique_ptr<TFiche_Repertoire> MakeMain(TRepertoireHooks hooks = {})
    {
        return std::make_unique<TFiche_Repertoire>(d(), Env(), std::move(hooks));
    }

    // Shows the window and waits for its first activation to finish.
    bool ShowAndActivate(TFiche_Repertoire& main)
    {
        main.show();
        main.activateWindow();
        return WaitUntil([&] { return main.FirstActivationDone(); });
    }

    TTestEnv env;
    TMessageRecorder messages;
    // Sounds played and pages opened, by file name and address; nothing
    // reaches the desktop.
    TSoundRecorder SoundRecorder;
    QStringList& Sounds = SoundRecorder.Played;
    TUrlRecorder UrlRecorder;
    QList<QUrl>& OpenedUrls = UrlRecorder.Opened;
    QString ProgramDir;
    QString DocumentsDir;
    QString DataLocation;
    quint32 Tick = 1000;
    quint32 TickStep = 1;

    // Modal windows the test's guard had to close (each also fails the test).
    const QStringList& UnexpectedModals = TModalGuard::Current() ? TModalGuard::Current()->Closed : kNone;

private:
    static inline const QStringList kNone;
};
