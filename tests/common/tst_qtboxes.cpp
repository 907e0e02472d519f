/*
 * Drives QtBoxes against real Qt dialogs and checks how they are shown, answered and closed. A
 * blocking call such as messageBox runs its own event loop, so each test that uses one first
 * queues a step with whenBoxStands, and that step acts on the box from inside the call. Boxes
 * opened without blocking are instead waited for with the QTRY macros, which keep events running.
 * One QtBoxes object serves all the tests, so a test that sets an owner has to clear it again.
 */
#include "common/qtboxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs `step` on the box that stands once it has come up.
void whenBoxStands(std::function<void(QWidget*)> step)
{
    // A zero timer fires only when an event loop runs, here the one inside the blocking call that
    // follows, so the step must be queued before that call. The lambda copies `step` because this
    // function has returned by then.
    QTimer::singleShot(0, qApp, [step] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        step(box);
    });
}

QPushButton* button(QWidget* box, const QString& caption)
{
    // The caption must match exactly; with no such button the result is null.
    for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

} // namespace

// The boxes of the running program, with Qt's real dialogs on the offscreen platform.
class TestQtBoxes : public QObject
{
    Q_OBJECT
private slots:
    void yesNoBoxHasNoDismissal();
    void closedBoxIsGone_data();
    void closedBoxIsGone();
    void informingBoxWaitsForTheEventLoop();
    void longPromptWraps();
    void qtTextsAreCzech();

private:
    QtBoxes m_boxes;
};

void TestQtBoxes::yesNoBoxHasNoDismissal()
{
    int attempts = 0;
    // The locals may be captured by reference because messageBox does not return before the box is
    // answered. `box` is a parameter that ends with this step, so the later timer copies it.
    whenBoxStands([&](QWidget* box) {
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        ++attempts;
        // Still standing after Escape and the close button: only an answer ends it.
        QTimer::singleShot(0, qApp, [&, box] {
            QCOMPARE(QApplication::activeModalWidget(), box);
            QVERIFY(box->isVisible());
            button(box, QStringLiteral("Ne"))->click();
        });
    });
    const Boxes::Answer answer = m_boxes.messageBox(
        QStringLiteral("Chcete snad ještě pokračovat ?"), QStringLiteral("Pokračování :"),
        Boxes::Icon::Question, Boxes::Buttons::YesNo);
    QCOMPARE(attempts, 1);
    QCOMPARE(answer, Boxes::Answer::No);
}

void TestQtBoxes::closedBoxIsGone_data()
{
    QTest::addColumn<bool>("input");
    QTest::addColumn<Boxes::Buttons>("buttons");
    QTest::newRow("the end question (no escape button)") << false << Boxes::Buttons::YesNo;
    QTest::newRow("the farewell") << false << Boxes::Buttons::Ok;
    QTest::newRow("a question with Storno") << false << Boxes::Buttons::OkCancel;
    QTest::newRow("three answers") << false << Boxes::Buttons::YesNoCancel;
    // An input box takes no button set, so the second column has no effect in this row.
    QTest::newRow("the arrival's correction") << true << Boxes::Buttons::Ok;
}

// A box the day closes leaves the screen and lets go of the main window at once, whatever its
// buttons, and answers nobody.
void TestQtBoxes::closedBoxIsGone()
{
    QFETCH(bool, input);
    QFETCH(Boxes::Buttons, buttons);
    QWidget owner;
    owner.setWindowTitle(QStringLiteral(" Tikovec 2.0"));
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    m_boxes.setOwner(&owner);
    bool answered = false;
    const Boxes::BoxId id =
        input ? m_boxes.openInputBox(
                    QStringLiteral("Příchod:"), QStringLiteral(" Opravit dnešní začátek PD :"),
                    QStringLiteral("07:32"), [&](const QString&) { answered = true; })
              : m_boxes.openMessageBox(QStringLiteral("Chcete snad ještě pokračovat ?"),
                                       QStringLiteral("Pokračování :"), Boxes::Icon::Question,
                                       buttons, [&](Boxes::Answer) { answered = true; });
    // The box need not be up when the open call returns, so events run until it is.
    QTRY_VERIFY(QApplication::activeModalWidget());
    // QPointer turns null when the dialog is destroyed, so the checks after closing can use it
    // whether the box is merely hidden or already deleted.
    const QPointer<QWidget> box = QApplication::activeModalWidget();
    QVERIFY(m_boxes.boxStanding());

    m_boxes.closeBox(id);
    QVERIFY(!box || !box->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    // Checked at window level as well, since a modal window left behind would still block input to
    // the owner.
    QVERIFY(!QGuiApplication::modalWindow());
    QVERIFY(!m_boxes.boxStanding());
    // Deletion may come later through the event loop, so only this check waits; the ones above
    // must hold at once.
    QTRY_VERIFY(!box);
    QVERIFY(!answered);
    // `owner` is a local and m_boxes outlives it, so the pointer is withdrawn before the widget
    // goes.
    m_boxes.setOwner(nullptr);
}

void TestQtBoxes::informingBoxWaitsForTheEventLoop()
{
    // Outside any event loop, as inside the start-up: nothing is shown yet.
    QCOMPARE(QThread::currentThread()->loopLevel(), 0);
    // With a single button only one answer is possible, so Ok can be returned before the box has
    // been seen.
    QCOMPARE(m_boxes.messageBox(QStringLiteral("Nastavení nelze uložit."),
                                QStringLiteral("Nastavení :"), Boxes::Icon::Exclamation),
             Boxes::Answer::Ok);
    QVERIFY(!QApplication::activeModalWidget());
    QString shown;
    QTimer closer;
    // Polls until the box appears. The title is read before the click, which ends the box.
    connect(&closer, &QTimer::timeout, this, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shown = box->windowTitle();
            button(box, QStringLiteral("OK"))->click();
            closer.stop();
        }
    });
    closer.start(20);
    // This wait runs the event loop that the delayed box and the timer both need.
    QTRY_COMPARE(shown, QStringLiteral("Nastavení :"));
}

void TestQtBoxes::longPromptWraps()
{
    // 42 characters eight times over make 336, far too long for one line.
    const QString prompt = QStringLiteral("Podle Windows jste přišel v(e) 06:50 hod. ").repeated(8);
    int width = 0;
    bool wraps = false;
    whenBoxStands([&](QWidget* box) {
        width = box->width();
        const auto* label = box->findChild<QLabel*>();
        wraps = label && label->wordWrap();
        // Width and wrapping are measured while the box stands; rejecting it then lets inputBox
        // return.
        static_cast<QDialog*>(box)->reject();
    });
    m_boxes.inputBox(prompt, QStringLiteral(" Opravit dnešní začátek PD :"), QString());
    QVERIFY(wraps);
    QVERIFY2(width < 600, qPrintable(QString::number(width)));
}

void TestQtBoxes::qtTextsAreCzech()
{
    QVERIFY(m_boxes.installCzechQtTexts());
    // The text boxes' context menu.
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo").isEmpty(), false);
    // translate() gives back the source text when it finds no translation, so a differing text
    // proves one is installed.
    QVERIFY(QCoreApplication::translate("QLineEdit", "&Undo") != u"&Undo");
    QVERIFY(QCoreApplication::translate("QLineEdit", "Select All") != u"Select All");
}

QTEST_MAIN(TestQtBoxes)
#include "tst_qtboxes.moc"
