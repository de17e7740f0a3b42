// The start of the main program: the splash stays up at least 2000 ms, or
// 4000 ms with sounds on, measured on the program's clock; the name list is
// built meanwhile.
#include "addressbook/StartUp.h"
#include "shared/UtilFil3.h"
#include "shared/widgets/FEdition.h"

#include "MainFixture.h"
#include "addressbook/Fiche_Apropos.h"
#include <QLineEdit>

#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TFiche_Apropos* VisibleSplash()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* about = qobject_cast<TFiche_Apropos*>(w); about && about->isVisible()) return about;
    }
    return nullptr;
}

struct TSplashWatch
{
    bool SeenDuringWait = false;
    bool StayOnTop = false;
    bool MainVisibleDuringWait = false;
};

// Steps the clock by 25 ms per reading and looks at the windows once the wait
// has begun.
void WatchSplash(TMainWorld& w, TSplashWatch& watch)
{
    w.TickStep = 25;
    w.d().Clock.SetTickSource([&w, &watch] {
        w.Tick += w.TickStep;
        if (w.Tick > 1500 && w.Tick < 1600) {
            if (TFiche_Apropos* splash = VisibleSplash()) {
                watch.SeenDuringWait = true;
                watch.StayOnTop = splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            }
            for (QWidget* top : QApplication::topLevelWidgets())
                watch.MainVisibleDuringWait |= qobject_cast<TFiche_Repertoire*>(top) && top->isVisible();
        }
        return w.Tick;
    });
}

} // namespace

TEST(StartUp, WithSoundsOffTheMainWindowShowsJustAfter2000Ms)
{
    TMainWorld w;
    w.QuietSettings("PlaySound=0\r\n");
    TSplashWatch watch;
    WatchSplash(w, watch);
    TStartResult start = StartKestrova(w.d(), w.Env());
    ASSERT_TRUE(start.Main);
    EXPECT_EQ(start.SplashDelay, 2000);
    const quint32 waited = start.ShownTick - start.StartTick;
    EXPECT_GT(waited, 2000u);
    EXPECT_LE(waited, 2000u + 3 * 25u);
    EXPECT_TRUE(watch.SeenDuringWait);
    EXPECT_TRUE(watch.StayOnTop);
    EXPECT_FALSE(watch.MainVisibleDuringWait);
    EXPECT_TRUE(start.Main->isVisible());
    EXPECT_EQ(VisibleSplash(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return start.Main->FirstActivationDone(); }));
    EXPECT_TRUE(w.Sounds.isEmpty());
}

TEST(StartUp, WithSoundsOnTheWaitIs4000Ms)
{
    TMainWorld w;
    w.QuietSettings("PlaySound=1\r\n");
    TSplashWatch watch;
    WatchSplash(w, watch);
    TStartResult start = StartKestrova(w.d(), w.Env());
    EXPECT_EQ(start.SplashDelay, 4000);
    EXPECT_EQ(w.Sounds.value(0), u"start.wav");
    const quint32 waited = start.ShownTick - start.StartTick;
    EXPECT_GT(waited, 4000u);
    EXPECT_LE(waited, 4000u + 3 * 25u);
}

TEST(StartUp, WaitCountsInUnsignedTicksAcrossTheWrap)
{
    TMainWorld w;
    w.QuietSettings("PlaySound=0\r\n");
    w.Tick = 0xFFFFFF00u; // the tick count wraps during the wait
    w.TickStep = 50;
    TStartResult start = StartKestrova(w.d(), w.Env());
    const quint32 waited = start.ShownTick - start.StartTick;
    EXPECT_GT(waited, 2000u);
    EXPECT_LE(waited, 2000u + 3 * 50u);
}

TEST(StartUp, TheWaitSleepsOnTheProgramClock)
{
    TMainWorld w;
    w.QuietSettings("PlaySound=0\r\n");
    quint32 slept = 0;
    int readings = 0;
    w.d().Clock.SetSleeper([&](quint32 ms) {
        slept += ms;
        w.Tick += ms;
    });
    // Only sleeping moves this tick; a wait that slept beside the clock would
    // never see it move, so it is ended after many readings.
    w.d().Clock.SetTickSource([&] {
        if (++readings > 1000) w.Tick += 10000;
        return w.Tick;
    });
    TStartResult start = StartKestrova(w.d(), w.Env());
    EXPECT_LE(readings, 1000);
    EXPECT_GT(slept, 2000u);
    EXPECT_LE(slept, 2000u + 5u);
    EXPECT_TRUE(start.Main->isVisible());
}

TEST(StartUp, RunFormsAreCreatedBeforeTheWaitInTheirOrder)
{
    TMainWorld w;
    w.QuietSettings("PlaySound=0\r\n");
    int created = 0;
    TStartHooks hooks;
    w.TickStep = 50;
    hooks.CreateRunForms = [&created, &w](TFiche_Repertoire& main) {
        ++created;
        EXPECT_FALSE(main.isVisible());
        EXPECT_NE(main.F_Edition(), nullptr);  // the edit menu comes first
        EXPECT_TRUE(w.d().PersoFile.IsOpen()); // after the main window's creation
        EXPECT_EQ(w.Tick, 1000u + 50u * 1);    // before the wait: only the start's reading
    };
    TStartResult start = StartKestrova(w.d(), w.Env(), {}, hooks);
    EXPECT_EQ(created, 1);
    EXPECT_FALSE(start.Main->F_Edition()->isVisible());
}

// A box shown before the main window (the autostart entry that cannot be
// written, a step of the run forms) would open under the splash, which stays
// on top: the splash steps aside while the box is up, and comes back for the
// rest of the wait.
TEST(StartUp, ABoxShownWhileTheSplashIsUpIsNotUnderIt)
{
    const auto box = [] { ShowWarningStd(QStringLiteral("Impossible d'écrire dans la base de registre")); };
    for (const bool fromRunForms : {false, true}) {
        TMainWorld w;
        w.QuietSettings("PlaySound=0\r\n");
        TSplashWatch watch;
        WatchSplash(w, watch);
        TRepertoireHooks hooks;
        TStartHooks startHooks;
        if (fromRunForms)
            startHooks.CreateRunForms = [&](TFiche_Repertoire&) { box(); };
        else
            hooks.CreateAutoRunKey = [&](UDeclar&) { box(); };
        QStringList seen;
        const TMessageHandler previous = SetMessageHandler([&](const TMessageRequest& request) {
            seen << request.Text + (VisibleSplash() ? QStringLiteral(" under the splash") : QString());
            return request.EscapeResult();
        });
        TStartResult start = StartKestrova(w.d(), w.Env(), hooks, startHooks);
        SetMessageHandler(previous);
        EXPECT_EQ(seen, QStringList{QStringLiteral("Impossible d'écrire dans la base de registre")})
            << fromRunForms;
        EXPECT_TRUE(watch.SeenDuringWait) << fromRunForms;
        EXPECT_TRUE(start.Main->isVisible());
        EXPECT_EQ(VisibleSplash(), nullptr);
    }
}

// ---- The name list built while the splash waits --------------------------------

namespace {

TDataPerso ListedContact(qint32 numFiche, const char* nom, bool prive = false)
{
    TDataPerso rec;
    rec.NumFiche = numFiche;
    rec.Nom = QString::fromUtf8(nom);
    rec.Prenom = QStringLiteral("Prénom");
    rec.Prive = prive;
    return rec;
}

QStringList Names(const TListeNoms& list)
{
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names << GetNom(list.Item(i)).trimmed();
    return names;
}

struct TPreparedCase
{
    const char* Name;
    int Answer; // the password prompt's
    const char* Listed;
};

class PreparedList : public ::testing::TestWithParam<TPreparedCase>
{
};

} // namespace

TEST_P(PreparedList, TheFirstListIsTheOneThePasswordPromptChooses)
{
    const TPreparedCase c = GetParam();
    TMainWorld w;
    w.QuietSettings("PlaySound=0\r\n");
    ASSERT_TRUE(
        WriteFileBytes(w.Persodat() + QStringLiteral("Filepers.fic"),
                       ListedContact(1, "MARTIN").encode() + ListedContact(2, "SECRET", true).encode() +
                           ListedContact(-3, "ANCIEN").encode() + ListedContact(4, "DURAND").encode()));
    w.PassWordFile(MakePassWordRecord(QStringLiteral("abc"), 3));
    TRepertoireHooks hooks;
    hooks.AskPassWord = [&](TFiche_Repertoire&, int) { return c.Answer; };
    TStartResult start = StartKestrova(w.d(), w.Env(), hooks);
    ASSERT_TRUE(WaitUntil([&] { return start.Main->FirstActivationDone(); }));
    EXPECT_EQ(Names(start.Main->ListeNoms()).join(u' ').toStdString(), c.Listed);
}

INSTANTIATE_TEST_SUITE_P(Answers, PreparedList,
                         ::testing::Values(TPreparedCase{"Given", mrOk, "DURAND MARTIN SECRET"},
                                           TPreparedCase{"Refused", mrCancel, "DURAND MARTIN"}),
                         [](const ::testing::TestParamInfo<TPreparedCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(PreparedList, AContactWrittenAfterTheSplashIsListedAllTheSame)
{
    TMainWorld w;
    w.QuietSettings("PlaySound=0\r\n");
    ASSERT_TRUE(
        WriteFileBytes(w.Persodat() + QStringLiteral("Filepers.fic"), ListedContact(1, "MARTIN").encode()));
    w.PassWordFile(MakePassWordRecord(QStringLiteral("abc"), 3));
    TRepertoireHooks hooks;
    // Between the splash and the list: another program adds a contact.
    hooks.AskPassWord = [&](TFiche_Repertoire&, int) {
        QFile file(w.Persodat() + QStringLiteral("Filepers.fic"));
        EXPECT_TRUE(file.open(QIODevice::Append));
        file.write(ListedContact(2, "BERNARD").encode());
        return int(mrOk);
    };
    TStartResult start = StartKestrova(w.d(), w.Env(), hooks);
    ASSERT_TRUE(WaitUntil([&] { return start.Main->FirstActivationDone(); }));
    EXPECT_EQ(Names(start.Main->ListeNoms()).join(u' ').toStdString(), "BERNARD MARTIN");
}
