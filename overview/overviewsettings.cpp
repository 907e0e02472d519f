/*
 * Asks for the overview's settings in input boxes that offer the stored values, and saves the
 * answers. askBalanceStart() accepts only what BalanceStart::read() understands and saves a single
 * key. askPersonName() saves three texts as one batch, and sheetHeader() reads the same three keys
 * back for the timesheet.
 */
#include "overview/overviewsettings.h"

#include "common/boxes.h"
#include "settings/ownsettings.h"
#include "settings/settingsstore.h"

namespace OverviewSettings {

bool askBalanceStart(SettingsStore& store, Boxes& boxes, const BalanceStart& suggested)
{
    const QString title = QStringLiteral("Saldo od :");
    // A stored text that cannot be read as a month counts as none, so the box then offers the
    // suggested one.
    const auto stored = BalanceStart::read(store.get(Keys::SAL));
    const QString answer =
        boxes
            .inputBox(QStringLiteral("Zadejte měsíc, od kterého se počítá průběžné saldo, ve "
                                     "tvaru MM.RRRR (např. 01.2026)."),
                      title, (stored ? *stored : suggested).stored())
            .trimmed();
    // An emptied answer is treated as a cancelled one: no message and nothing stored.
    if (answer.isEmpty())
        return false;
    const auto start = BalanceStart::read(answer);
    if (!start) {
        boxes.messageBox(QStringLiteral("Měsíc „%1“ nelze použít. Zadejte ho ve tvaru MM.RRRR "
                                        "(např. 01.2026); nic se nezměnilo.")
                             .arg(answer),
                         title, Boxes::Icon::Stop);
        return false;
    }
    // What is saved is the parsed month written out again, not the typed text, so the setting
    // keeps one form.
    if (!store.save(Keys::SAL, start->stored())) {
        boxes.messageBox(QStringLiteral("Počátek salda se nepodařilo uložit do souboru %1.")
                             .arg(store.filePath(Keys::currentApplication)),
                         title, Boxes::Icon::Stop);
        return false;
    }
    return true;
}

std::optional<QString> askPersonName(SettingsStore& store, Boxes& boxes)
{
    const QString title = QStringLiteral("Výkaz pracovní doby :");
    // simplified() also folds inner spaces, so " a   b " is stored as "a b".
    const auto ask = [&](const QString& prompt, const SettingKey& key) {
        return boxes.inputBox(prompt, title, store.get(key)).simplified();
    };
    const QString name =
        ask(QStringLiteral("Zadejte jméno a příjmení, které se tiskne na výkaz pracovní doby."),
            Keys::ZAM);
    // The name is the one required answer. Returning here leaves all three settings unchanged.
    if (name.isEmpty())
        return std::nullopt;
    const QString employer = ask(QStringLiteral("Zaměstnavatel v záhlaví výkazu (nepovinné; "
                                                "prázdné pole ho z výkazu vynechá)."),
                                 Keys::ZAMN);
    const QString number = ask(QStringLiteral("Osobní číslo v záhlaví výkazu (nepovinné; "
                                              "prázdné pole ho z výkazu vynechá)."),
                               Keys::OSC);
    // The batch has to be open before the three saves; whether they reached the file is known from
    // commit(), not from each save.
    SettingsStore::Batch batch(store);
    store.save(Keys::ZAM, name);
    store.save(Keys::ZAMN, employer);
    store.save(Keys::OSC, number);
    if (!batch.commit())
        boxes.messageBox(QStringLiteral("Jméno se nepodařilo uložit do souboru %1; výkaz ho "
                                        "přesto vytiskne.")
                             .arg(store.filePath(Keys::currentApplication)),
                         title, Boxes::Icon::Exclamation);
    return name;
}

Timesheet::Header sheetHeader(const SettingsStore& store)
{
    // Filled by position: the name, the employer, then the personal number.
    return {store.get(Keys::ZAM), store.get(Keys::ZAMN), store.get(Keys::OSC)};
}

} // namespace OverviewSettings
