/*
 * Puts QtPlatform through its message and input boxes using real Qt widgets, checking what the
 * user can do to a box and what the program can. Two ways of working appear: blocking calls, where
 * a step queued beforehand acts from within the call's own event loop, and open calls, which
 * return an id and later report through a callback. The tests share one QtPlatform object, and so
 * also the owner set on it. The translation test comes last because it changes texts for the whole
 * application.
 */
#include "common/qtplatform.h"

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
    // Has to be called ahead of the blocking call: the timer waits for an event loop, and the one
    // that runs next is the box's own. `step` is held by value since it is used after this
    // function ends.
    QTimer::singleShot(0, qApp, [step] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        step(box);
    });
}

// Finds a button by its exact visible text, so it depends on the Czech captions; null means there
// is none.
QPushButton* button(QWidget* box, const QString& caption)
{
    for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

} // namespace

// The boxes of the running program, with Qt's real dialogs on the offscreen platform.
class TestQtPlatform : public QObject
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
    QtPlatform m_platform;
};

void TestQtPlatform::yesNoBoxHasNoDismissal()
{
    int attempts = 0;
    // Escape and close are both tried before the inner timer looks, so that events they cause can
    // be handled first. Capturing `attempts` by reference works because messageBox is still
    // waiting at that point.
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
    const Platform::Answer answer = m_platform.messageBox(
        QStringLiteral("Chcete snad ještě pokračovat ?"), QStringLiteral("Pokračování :"),
        Platform::Icon::Question, Platform::Buttons::YesNo);
    // Shows that the step really ran, so the answer No came from the click on "Ne".
    QCOMPARE(attempts, 1);
    QCOMPARE(answer, Platform::Answer::No);
}

void TestQtPlatform::closedBoxIsGone_data()
{
    QTest::addColumn<bool>("input");
    QTest::addColumn<Platform::Buttons>("buttons");
    QTest::newRow("the end question (no escape button)") << false << Platform::Buttons::YesNo;
    QTest::newRow("the farewell") << false << Platform::Buttons::Ok;
    QTest::newRow("a question with Storno") << false << Platform::Buttons::OkCancel;
    QTest::newRow("three answers") << false << Platform::Buttons::YesNoCancel;
    // The buttons value is only a filler here, as openInputBox has no such argument.
    QTest::newRow("the arrival's correction") << true << Platform::Buttons::Ok;
}

// A box the day closes leaves the screen and lets go of the main window at once, whatever its
// buttons, and answers nobody.
void TestQtPlatform::closedBoxIsGone()
{
    QFETCH(bool, input);
    QFETCH(Platform::Buttons, buttons);
    QWidget owner;
    owner.setWindowTitle(QStringLiteral(" Tikovec 2.0"));
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    m_platform.setOwner(&owner);
    bool answered = false;
    // Either kind of box gives an id of the same type, so the closing and the checks below are
    // common to all rows. Both callbacks set the same flag, which must stay false.
    const Platform::BoxId id =
        input ? m_platform.openInputBox(
                    QStringLiteral("Příchod:"), QStringLiteral(" Opravit dnešní začátek PD :"),
                    QStringLiteral("07:32"), [&](const QString&) { answered = true; })
              : m_platform.openMessageBox(QStringLiteral("Chcete snad ještě pokračovat ?"),
                                          QStringLiteral("Pokračování :"), Platform::Icon::Question,
                                          buttons, [&](Platform::Answer) { answered = true; });
    // Waits with events running, because opening does not promise a visible box straight away.
    QTRY_VERIFY(QApplication::activeModalWidget());
    const QPointer<QWidget> box = QApplication::activeModalWidget();
    QVERIFY(m_platform.boxStanding());

    m_platform.closeBox(id);
    // A null pointer means the dialog is already destroyed, and a hidden one counts as gone too.
    QVERIFY(!box || !box->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!QGuiApplication::modalWindow());
    QVERIFY(!m_platform.boxStanding());
    // The object itself may be freed by a later event, so this one is given time, unlike the
    // checks before it.
    QTRY_VERIFY(!box);
    QVERIFY(!answered);
    // The platform object lives on after this test while `owner` is destroyed at its end, so the
    // owner is reset first.
    m_platform.setOwner(nullptr);
}

void TestQtPlatform::informingBoxWaitsForTheEventLoop()
{
    // Outside any event loop, as inside the start-up: nothing is shown yet.
    QCOMPARE(QThread::currentThread()->loopLevel(), 0);
    // The call returns at once with the only answer an Ok box can have, and the box itself is left
    // for later.
    QCOMPARE(m_platform.messageBox(QStringLiteral("Nastavení nelze uložit."),
                                   QStringLiteral("Nastavení :"), Platform::Icon::Exclamation),
             Platform::Answer::Ok);
    QVERIFY(!QApplication::activeModalWidget());
    QString shown;
    QTimer closer;
    // Nobody else would answer the delayed box, so the timer looks every 20 ms, notes the title,
    // presses OK and stops.
    connect(&closer, &QTimer::timeout, this, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shown = box->windowTitle();
            button(box, QStringLiteral("OK"))->click();
            closer.stop();
        }
    });
    closer.start(20);
    // Here events run for the first time in this test, which lets the box come up and the timer
    // find it.
    QTRY_COMPARE(shown, QStringLiteral("Nastavení :"));
}

void TestQtPlatform::longPromptWraps()
{
    const QString prompt = QStringLiteral("Podle Windows jste přišel v(e) 06:50 hod. ").repeated(8);
    int width = 0;
    bool wraps = false;
    // The measuring must happen inside the call, since the dialog is no longer there to ask once
    // inputBox returns.
    whenBoxStands([&](QWidget* box) {
        width = box->width();
        const auto* label = box->findChild<QLabel*>();
        wraps = label && label->wordWrap();
        // Ends the input without an answer; otherwise the blocking call would never return.
        static_cast<QDialog*>(box)->reject();
    });
    m_platform.inputBox(prompt, QStringLiteral(" Opravit dnešní začátek PD :"), QString());
    QVERIFY(wraps);
    // The prompt has 336 characters, so on a single line it would go well past this width. A
    // failure prints the width found.
    QVERIFY2(width < 600, qPrintable(QString::number(width)));
}

void TestQtPlatform::qtTextsAreCzech()
{
    QVERIFY(m_platform.installCzechQtTexts());
    // The text boxes' context menu.
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo").isEmpty(), false);
    // Without a translation translate() returns its source text unchanged, so being non-empty is
    // not enough and the text must differ.
    QVERIFY(QCoreApplication::translate("QLineEdit", "&Undo") != u"&Undo");
    QVERIFY(QCoreApplication::translate("QLineEdit", "Select All") != u"Select All");
}

QTEST_MAIN(TestQtPlatform)
#include "tst_qtplatform.moc"
