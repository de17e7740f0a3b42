// The test harness's modal helpers fail the test instead of passing quietly
// or blocking the run.
#include "ModalAnswer.h"

#include <QDialog>
#include <QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(ModalHarness, AnAnswerGetsTheWindowThatOpens)
{
    QString answered;
    // The answer receives the dialog that exec opens, so accepting it makes exec return Accepted.
    AnswerNextModal([&answered](QWidget* modal) {
        answered = modal->objectName();
        static_cast<QDialog*>(modal)->accept();
    });
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("Fiche_Essai"));
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(answered, u"Fiche_Essai");
}

TEST(ModalHarness, AnAnswerWhoseWindowNeverOpensFailsTheTest)
{
    // The short limit given with the answer runs out during the wait, and the harness must report
    // the failure.
    EXPECT_NONFATAL_FAILURE(
        {
            AnswerNextModal([](QWidget*) {}, 50);
            QTest::qWait(300);
        },
        "the awaited modal window did not open");
}

TEST(ModalHarness, ATestThatEndsBeforeTheWindowOpensFails)
{
    bool called = false;
    // FailUnansweredModals reports and drops the pending answer, so the next answer is the one
    // that handles the following dialog.
    EXPECT_NONFATAL_FAILURE(
        {
            AnswerNextModal([](QWidget*) { ADD_FAILURE() << "answered after the test's end"; });
            FailUnansweredModals();
        },
        "the test ended before the awaited modal window opened");
    // The dropped answer does not take the next window.
    AnswerNextModal([&called](QWidget* modal) {
        called = true;
        static_cast<QDialog*>(modal)->reject();
    });
    QDialog dialog;
    dialog.exec();
    EXPECT_TRUE(called);
}

TEST(ModalHarness, TheGuardClosesAnUnansweredWindowAndFailsTheTest)
{
    // The guard rejects a dialog left unanswered, records its object name, and fails naming its
    // object and class.
    EXPECT_NONFATAL_FAILURE(
        {
            TModalGuard guard(200);
            QDialog dialog;
            dialog.setObjectName(QStringLiteral("Fiche_Oubliee"));
            EXPECT_EQ(dialog.exec(), QDialog::Rejected);
            EXPECT_EQ(guard.Closed, QStringList{QStringLiteral("Fiche_Oubliee")});
        },
        "an unexpected modal window (Fiche_Oubliee, QDialog) stayed unanswered and was closed");
}

TEST(ModalHarness, TheCatcherClosesEveryModalWindowThatOpens)
{
    // The catcher rejects every modal dialog and records each name, without failing the test.
    TModalCatcher catcher;
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("Fiche_Essai"));
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(catcher.Caught, QStringList{QStringLiteral("Fiche_Essai")});
}
