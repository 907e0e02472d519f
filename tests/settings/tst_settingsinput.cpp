/*
 * Runs the settings dialog's input through three functions and compares the results:
 * checkSettingsInput, loadSettingsInput and ownArrivalText. The check rows start from one accepted
 * input and change a few boxes, so a row with two faults also fixes which check comes first. The
 * loading tests write an INI text through the test environment, load it and look at single boxes
 * or choices. The environment is rebuilt around each test run, and the default locale is put back
 * because one test changes it.
 */
#include "settings/settingsinput.h"
#include "testenvironment.h"

#include <QLocale>
#include <QTest>
#include <memory>

namespace {

// The first-run values as the dialog shows them: every check passes.
SettingsInput usableInput()
{
    // Boxes 2, 3, 4 and 21 stand alone: tick seconds, warning count, minutes ahead and minutes
    // away. The others are pairs, hours followed by minutes, starting at 0, 5, 7, 9, 11, 13, 15,
    // 17 and 19.
    SettingsInput input;
    input.Text1 = {"8", "30", "5", "3",  "15", "9",  "30", "11", "30", "17", "00",
                   "6", "00", "9", "15", "9",  "30", "0",  "30", "0",  "30", "15"};
    // The times in the text agree with boxes 15 to 18: after 9:30 the working day loses 0:30.
    input.txtPozor = "Pozor ! Po 9:30 ztrácíte 0:30 min ze své PD !";
    return input;
}

using Changes = QList<QPair<int, QString>>;

// The expected texts are compared whole, so rewording a message in the checker means changing it
// here too.
const QString workingDay = "Není možno zadat více než 24 hodinovou pracovní dobu. Upravte prosím !";
const QString seconds = "Není možno zadat více než 30 sekund. Upravte prosím !";
const QString warningAhead = "Chybné nastavení > Upozornění předem <. Upravte prosím !";
const QString missing = "Nastavení musí být u všech položek. Opravte prosím !";
// Also expected for 60 custom minutes, although it speaks of hours only.
const QString customHours = "Není možno zadat více než 23 hodin. Upravte prosím !";
const QString digitsOnly = "Do číselných položek pište jen číslice, bez znaménka, mezer a "
                           "desetinné čárky. Opravte prosím !";
const QString noWarnings = "Upozornit je třeba alespoň 1 krát. Upravte prosím !";
const QString noTick = "Opakovat je třeba nejméně po 1 sekundě. Upravte prosím !";
const QString tooLarge = "Počet upozornění a minuty předem mohou být nejvýše 255. Upravte prosím !";
// Builds the refusal shared by the hour and minute pairs; `what` is UTF-8 because the names carry
// Czech letters.
QString outOfDay(const char* what)
{
    return QString::fromUtf8(what) + " musí být mezi 0:00 a 23:59. Upravte prosím !";
}

} // namespace

class TestSettingsInput : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each data row too, so a row finds no settings left by
    // the one before.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup()
    {
        // Ends the old environment before the next is built; the assignment in init alone would
        // construct the new one first.
        m_env.reset();
        // Runs after a failed test as well, so a comparison that fails under the US locale does
        // not leave it to later tests.
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    }

    void checks_data();
    void checks();
    void storedTimesSplitIntoBoxes_data();
    void storedTimesSplitIntoBoxes();
    void storedChoices();
    void numbersShownAsStored();
    void ownArrivalWhateverTheLocale();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void TestSettingsInput::checks_data()
{
    QTest::addColumn<Changes>("changes");
    QTest::addColumn<QString>("text"); // empty: the input is taken
    QTest::addColumn<QString>("title");
    // A row with only changes expects acceptance; its title is then not compared.
    auto row = [](const char* name, Changes changes, const QString& text = {},
                  const QString& title = "Nastavení :") {
        QTest::newRow(name) << changes << text << title;
    };

    row("first-run values pass", {});
    row("23:59 working day passes", {{0, "23"}, {1, "59"}});
    row("24 hours fail", {{0, "24"}}, workingDay, "Kontrola pracovní doby :");
    row("60 minutes fail", {{1, "60"}}, workingDay, "Kontrola pracovní doby :");
    row("30 s tick passes", {{2, "30"}});
    row("31 s tick fails", {{2, "31"}}, seconds);
    // Box 4 still holds 15 here, which is refused before the empty box is noticed. The next row
    // sets it to 0 to get past that check and reach the one for missing items.
    row("empty hours with a warning time: warning check first", {{0, ""}}, warningAhead);
    row("empty hours without a warning time: all items", {{0, ""}, {4, "0"}}, missing);
    // Box 1 keeps its 30, so the day is 1:30, or 90 minutes, and 99 do not fit; in the next row
    // 2:30 gives 150.
    row("99 minutes against 1 hour fail", {{0, "1"}, {4, "99"}}, warningAhead);
    row("99 minutes against 2 hours pass", {{0, "2"}, {4, "99"}});
    row("digit and letter", {{7, "5a"}}, missing);
    row("single blank", {{9, " "}}, missing);
    row("empty snack minutes", {{6, ""}}, missing);
    row("24 custom hours", {{13, "24"}}, customHours);
    row("60 custom minutes", {{14, "60"}}, customHours);
    // Rows with two faults pin the order of the checks: the text expected belongs to the earlier
    // one.
    row("working day checked before the custom time", {{0, "24"}, {13, "24"}}, workingDay,
        "Kontrola pracovní doby :");
    row("all items checked before the custom time", {{5, ""}, {13, "24"}}, missing);
    // The letters in box 11 are refused when they are the only fault, as a row below shows, but
    // later than the working day.
    row("own time and shortening are not in the five checks", {{11, "ab"}, {0, "24"}}, workingDay,
        "Kontrola pracovní doby :");

    // "-5" gets the digits message, while "5a" above counts as a missing item: two separate checks
    // with separate texts.
    row("minus and digit pass the number test, not the digits", {{8, "-5"}}, digitsOnly);
    row("plus sign", {{2, "+5"}}, digitsOnly);
    row("decimal comma", {{0, "8,"}}, digitsOnly);
    row("letters in the own time", {{11, "ab"}}, digitsOnly);
    row("blank in a shortening box", {{17, " 1"}}, digitsOnly);
    row("no warnings", {{3, "0"}}, noWarnings);
    row("no tick", {{2, "0"}}, noTick);
    // With 23 hours in box 0 the 300 minutes fit into the day, so the limit of 255 is what refuses
    // them.
    row("hand-edited warning time above 255", {{0, "23"}, {4, "300"}}, tooLarge);
    // Twenty digits overflow even a 64-bit integer; the value must still be refused as too large,
    // not read as 0 and reported as no warnings.
    row("hand-edited warning count above 255", {{3, "99999999999999999999"}}, tooLarge);
    row("24 snack hours", {{5, "24"}}, outOfDay("Čas svačiny"));
    row("60 lunch minutes", {{8, "60"}}, outOfDay("Čas oběda"));
    row("25 dinner hours", {{9, "25"}}, outOfDay("Čas večeře"));
    row("24 own hours", {{11, "24"}}, outOfDay("Vlastní čas příchodu"));
    row("60 own minutes", {{12, "60"}}, outOfDay("Vlastní čas příchodu"));
    row("24 shortening hours", {{15, "24"}}, outOfDay("Doba, po které se snižuje délka PD,"));
    row("60 reduction minutes", {{18, "60"}}, outOfDay("Snížení délky PD"));
    row("empty own minutes", {{12, ""}}, missing);
    row("empty custom minutes", {{14, ""}}, missing);
    row("empty shortening minutes", {{16, ""}}, missing);
    row("empty reduction hours", {{17, ""}}, missing);
    row("single-digit minutes are a time", {{6, "5"}, {16, "5"}});
    // Zero is a valid value in these boxes, unlike in the tick and the warning count.
    row("no planned break, no breaks from absences", {{19, "0"}, {20, "00"}, {21, "0"}});
    row("60 minutes of planned break", {{20, "60"}}, outOfDay("Přestávka v PD"));
    // Both are 1:00: an equal length is already refused, so the break has to be strictly shorter.
    row("a planned break as long as the working day",
        {{0, "1"}, {1, "00"}, {4, "0"}, {19, "1"}, {20, "00"}},
        "Přestávka v PD musí být kratší než délka PD. Upravte prosím !");
    row("empty minutes away", {{21, ""}}, missing);
    row("hand-edited minutes away above 255", {{21, "300"}},
        "Nepřítomnost u počítače může být nejvýše 255 minut. Upravte prosím !");
}

void TestSettingsInput::checks()
{
    // QFETCH is a macro, so the type needs the alias: the comma inside QList<QPair<int, QString>>
    // would split its arguments.
    QFETCH(Changes, changes);
    QFETCH(QString, text);
    QFETCH(QString, title);
    SettingsInput input = usableInput();
    for (const auto& [box, value] : changes)
        input.Text1[box] = value;
    const auto refusal = checkSettingsInput(input);
    if (text.isEmpty()) {
        // The description can be evaluated even when the check passes, hence the test before the
        // refusal is read.
        QVERIFY2(!refusal, qPrintable(refusal ? refusal->text : QString()));
        return;
    }
    // Returns from the test on failure, so the comparisons below have a refusal to read.
    QVERIFY(refusal);
    QCOMPARE(refusal->text, text);
    QCOMPARE(refusal->title, title);
}

void TestSettingsInput::storedTimesSplitIntoBoxes_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("hourBox");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("minutes");
    // The hours lose their leading zero, "08" to "8", while minutes keep two digits, as the next
    // row shows with "5" to "05".
    QTest::newRow("first-run form") << "DPD"
                                    << "08:30:00" << 0 << "8"
                                    << "30";
    QTest::newRow("dialog form, short minutes") << "OBED"
                                                << "12:5:00" << 7 << "12"
                                                << "05";
    QTest::newRow("without seconds") << "POH1"
                                     << "00:30" << 17 << "0"
                                     << "30";
    QTest::newRow("custom time") << "VNS"
                                 << "9:15:00" << 13 << "9"
                                 << "15";
    QTest::newRow("no time: first-run default") << "SVAC"
                                                << "půl desáté" << 5 << "9"
                                                << "30";
    // An impossible hour is neither clamped nor wrapped to 1:00; the whole time gives way to the
    // default 17:00.
    QTest::newRow("25 hours: first-run default") << "VECE"
                                                 << "25:00:00" << 9 << "17"
                                                 << "00";
    QTest::newRow("absent: first-run default") << "POH"
                                               << "" << 15 << "9"
                                               << "30";
    QTest::newRow("own time: its date ignored") << "VLS"
                                                << "05.03.2002 07:32" << 11 << "7"
                                                << "32";
    QTest::newRow("own time cut short: 6:00") << "VLS"
                                              << "05.03.20" << 11 << "6"
                                              << "00";
    QTest::newRow("planned break from before the breaks: first-run default") << "PRE"
                                                                             << "" << 19 << "0"
                                                                             << "30";
}

void TestSettingsInput::storedTimesSplitIntoBoxes()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(int, hourBox);
    QFETCH(QString, hours);
    QFETCH(QString, minutes);
    // An empty `stored` stands for a key that is absent, so nothing is written at all.
    if (!stored.isEmpty())
        m_env->writeSettings("[Ns]\n" + key + "=" + stored + "\n");
    const SettingsInput input = loadSettingsInput(testStore());
    QCOMPARE(input.Text1[hourBox], hours);
    QCOMPARE(input.Text1[hourBox + 1], minutes);
}

void TestSettingsInput::storedChoices()
{
    // The highest corner number accepted here is 3; below, -1 and 4 try both sides of the range.
    m_env->writeSettings("[Ns]\nZAC=2\nJMN=Ano\n[Mi]\nMi=3\n");
    SettingsInput input = loadSettingsInput(testStore());
    QCOMPARE(input.startMode, StartMode::OwnTime);
    QVERIFY(input.calendar);
    QCOMPARE(input.corner, ScreenCorner::TopLeft);

    // Anything else: program start, no calendar, no corner chosen.
    m_env->writeSettings("[Ns]\nZAC=3\nJMN=ano\n[Mi]\nMi=-1\n");
    input = loadSettingsInput(testStore());
    QCOMPARE(input.startMode, StartMode::ProgramStart);
    // "ano" differs from the accepted "Ano" only in case, so the comparison is case-sensitive.
    QVERIFY(!input.calendar);
    QVERIFY(!input.corner);
    m_env->writeSettings("[Mi]\nMi=4\n");
    QVERIFY(!loadSettingsInput(testStore()).corner);
}

void TestSettingsInput::numbersShownAsStored()
{
    // 100 is over the 30 second limit and "x" is no number, yet loading keeps both; refusing them
    // is left to checkSettingsInput. The quotes around the last text belong to the file and are
    // not part of the value.
    m_env->writeSettings("[Ns]\nDOP=100\nPOP=12\nPRED=x\nVNST=\"Pozor, oběd!\"\n");
    const SettingsInput input = loadSettingsInput(testStore());
    QCOMPARE(input.Text1[2], "100");
    QCOMPARE(input.Text1[3], "12");
    QCOMPARE(input.Text1[4], "x");
    QCOMPARE(input.txtPozor, "Pozor, oběd!");
    // The minutes away as stored, the first-run default where settings from before the breaks
    // have none.
    QCOMPARE(input.Text1[21], "15");
    // A stored 0 is a real choice and must not be replaced by the default 15.
    m_env->writeSettings("[Ns]\nPRY=0\n");
    QCOMPARE(loadSettingsInput(testStore()).Text1[21], "0");
}

void TestSettingsInput::ownArrivalWhateverTheLocale()
{
    SettingsInput input = usableInput();
    input.Text1[11] = "7";
    input.Text1[12] = "05";
    // Only the date is taken from `day`: its 10:15 gives way to 7:05 from the boxes. Day 21 cannot
    // be a month, so a swapped order would show.
    const Datum day = Datum::fromDateTime(QDateTime(QDate(2002, 12, 21), QTime(10, 15)));
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Czech, QLocale::CzechRepublic)}) {
        QLocale::setDefault(locale);
        QCOMPARE(ownArrivalText(input, day), "21.12.2002 07:05");
    }
}

// Starts a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestSettingsInput)
#include "tst_settingsinput.moc"
