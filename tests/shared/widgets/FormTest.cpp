// The show rule of every form: its show work runs for each show the program
// asks for, after the base class has placed it, and never for a show that
// the window system makes on its own.
#include "shared/widgets/Form.h"
#include "ModalAnswer.h"

#include <QApplication>
#include <QDialog>
#include <QShowEvent>
#include <QSpontaneKeyEvent>

#include <gtest/gtest.h>

namespace {

template <class TBase> class TCountingForm : public TForm<TBase>
{
public:
    int Shows = 0;
    bool VisibleAtShow = false;

protected:
    void FormShow() override
    {
        ++Shows;
        VisibleAtShow = this->isVisible();
    }
};

// A show from the window system: a window restored from the task bar or
// brought back from another workspace. Delivered as the window system's
// events are (sendEvent would mark it as the program's own).
void ShowAgainFromTheWindowSystem(QWidget& window)
{
    QShowEvent restored;
    QSpontaneKeyEvent::setSpontaneous(&restored);
    QCoreApplication::instance()->notify(&window, &restored);
}

template <class TBase> void ExpectTheRule()
{
    TCountingForm<TBase> form;
    form.show();
    EXPECT_EQ(form.Shows, 1);
    EXPECT_TRUE(form.VisibleAtShow);
    ShowAgainFromTheWindowSystem(form);
    EXPECT_EQ(form.Shows, 1);
    form.hide();
    form.show();
    EXPECT_EQ(form.Shows, 2);
    form.hide();
}

} // namespace

TEST(Form, ADialogDoesItsShowWorkForEachShowOfTheProgramOnly)
{
    ExpectTheRule<QDialog>();
    TCountingForm<QDialog> dialog;
    AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
    dialog.exec();
    EXPECT_EQ(dialog.Shows, 1);
}

TEST(Form, AWindowFollowsTheSameRule)
{
    ExpectTheRule<QWidget>();
}
