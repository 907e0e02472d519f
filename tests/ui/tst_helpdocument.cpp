// The help document as it is installed: it tells of the program as it is.
#include <QFile>
#include <QTest>

class TestHelpDocument : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tellsOf_data();
    void tellsOf();
    void noLongerSays_data();
    void noLongerSays();

private:
    QString m_text;
};

void TestHelpDocument::initTestCase()
{
    QFile file(QStringLiteral(HELP_DOCUMENT));
    QVERIFY2(file.open(QIODevice::ReadOnly), HELP_DOCUMENT);
    m_text = QString::fromUtf8(file.readAll());
    QVERIFY(m_text.contains(u"charset=utf-8", Qt::CaseInsensitive));
}

void TestHelpDocument::tellsOf_data()
{
    QTest::addColumn<QString>("phrase");
    const char* const phrases[] = {
        // Every command line option.
        "--export-csv", "--month", "--year", "--timesheet", "--autostart on", "--desktop-entry",
        "--paths", "--database", "--database local", "--import-local", "--help", "--version",
        // Where things are kept.
        "~/.local/share/Tikovec/", "~/.config/Tikovec/", "pd.mdb.pending", "tikovec.run",
        "/usr/share/tikovec/ridez_PD.htm", "Přenosná kopie",
        // The overview's commands and figures.
        "Export do CSV…", "Graf…", "Výkaz…", "Uložit jako PDF…", "Nepřítomnost…", "Všechny roky",
        "Saldo měsíce", "Saldo od MM/RRRR", "noční práci", "Podpis zaměstnance",
        // The work counted, the law's check and the file's dates.
        "Přítomnost dne", "0:30 (plán)", "Kontrola: bez nálezů", "§ 90", "§ 92", "§ 83", "§ 88",
        "§ 94", "§ 93", "Upozornění", "tikovec --check", "rrrr-mm-dd", "vykaz-2026-03.pdf",
        // The shared server.
        "postgresql://", "~/.pgpass", "libqt6sql6-psql",
        // A sleeping computer, summer time, the calendar's movable holidays.
        "4 hodiny a déle", "letní", "Velký pátek", "Velikonoční pondělí",
        // The opener that finds no program for the document.
        "systém nemá program",
        // A screen reader and the keyboard alone.
        "odečítačem obrazovky", "Příchod podle: P", "<kbd>Esc</kbd>"};
    for (const char* phrase : phrases)
        QTest::newRow(phrase) << QString::fromUtf8(phrase);
}

void TestHelpDocument::tellsOf()
{
    QFETCH(QString, phrase);
    QVERIFY(m_text.contains(phrase));
}

// What a portable copy of 2002 said of itself.
void TestHelpDocument::noLongerSays_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::newRow("the records always beside the program")
        << "<code>pd.mdb</code>, který leží ve stejné\nsložce jako program";
    QTest::newRow("the calendar of 2002 only") << "aktuální měsíc roku 2002";
    QTest::newRow("only program, records and help in its folder")
        << "Ve složce programu leží jen program";
}

void TestHelpDocument::noLongerSays()
{
    QFETCH(QString, phrase);
    QVERIFY(!m_text.contains(phrase));
}

QTEST_GUILESS_MAIN(TestHelpDocument)
#include "tst_helpdocument.moc"
