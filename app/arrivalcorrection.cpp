/*
 * Asks for the day's arrival, offering the stored one as the default and quoting the computer's
 * start as a hint, then writes the answer to the running day and to the settings. The start in
 * modFce::StartWin is set before the question, so it stays updated even when the answer is
 * refused.
 */
#include "app/arrivalcorrection.h"

#include "app/runfile.h"
#include "common/modfce.h"
#include "common/platform.h"
#include "common/storedtext.h"
#include "db/dayrecord.h"
#include "settings/settingsstore.h"

#include <cmath>

void JakDlouhoBeziWindows()
{
    Platform& platform = Platform::instance();
    // One reading of the clock serves the prompt, the year for the reader and the change notice,
    // so they agree.
    const Datum now = currentDatum();
    modFce::StartWin = now.addMinutes(-double(modFce::minutesSinceBoot()));
    const QString pri = SettingsStore::get(Keys::Pri);

    // Minute boundaries passed since the start, in 64 bits; shown as a time of day.
    const qint64 elapsed = qint64(std::floor(now.days() * 1440.0 + 1e-7)) -
                           qint64(std::floor(modFce::StartWin.days() * 1440.0 + 1e-7));
    // A start at 7:59:50 and a now of 8:00:10 give one minute, though 20 seconds passed.
    const QString prompt =
        QStringLiteral("Podle Windows jste přišel v(e) ") + modFce::StartWin.toHourMinuteText() +
        QStringLiteral(" hod. Nyní je ") + now.toHourMinuteText() + QStringLiteral(" hod. ") +
        QStringLiteral(" Jste tedy již ") + Datum::fromMinutes(double(elapsed)).toHourMinuteText() +
        QStringLiteral(" hodin(y) v práci. Opravit dnešní příchod ?");
    const QString answer =
        platform.inputBox(prompt, QStringLiteral(" Opravit dnešní začátek PD :"), pri);

    const auto arrival = StoredText::readDateTime(answer, now.date().year());
    if (!arrival) {
        platform.messageBox(QStringLiteral("Pozor ! Špatný formát dat. Opravte prosím."),
                            QStringLiteral("Oprava dat :"), 16);
        return;
    }
    const QString text = arrival->toDateTimeText();
    // With no day running, the settings alone take the new arrival.
    if (auto& state = runDayState()) {
        state->Pri = text;
        RunFile::current().dayChanged(*state, now);
    }
    SettingsStore::Batch batch;
    SettingsStore::save(Keys::Pri, text);
    SettingsStore::save(Keys::PriZaz, QStringLiteral("A"));
    SettingsStore::save(Keys::WIN, text);
}
