/*
 * Writes the first-run defaults key by key and turns stored texts into the typed values a start-up
 * keeps in memory. A text that does not convert falls back to the key's default text, or for the
 * three arrivals to a value derived from startWin or now.
 */
#include "settings/ownsettings.h"

#include "common/numbers.h"
#include "common/storedtext.h"
#include "settings/arrivalcandidates.h"
#include "settings/settingsstore.h"

namespace {

void saveDefault(SettingsStore& store, const SettingKey& key)
{
    store.save(key, key.defaultText());
}

quint8 readSmall(const SettingsStore& store, const SettingKey& key)
{
    // value_or evaluates its argument even when the stored text converts, so the key's default
    // must itself read as a number, as "3" does for POP.
    return Numbers::readSmallNumber(store.get(key))
        .value_or(*Numbers::readSmallNumber(key.defaultText()));
}

Datum readDateTimeSetting(const SettingsStore& store, const SettingKey& key, Datum fallback)
{
    return StoredText::readStoredDateTime(store.get(key)).value_or(fallback);
}

} // namespace

Datum readTimeSetting(const SettingsStore& store, const SettingKey& key)
{
    return StoredText::readTime(store.get(key)).value_or(*StoredText::readTime(key.defaultText()));
}

void NastavRegistrPoprve(SettingsStore& store, Datum startWin, Datum now)
{
    // The typed keys pass their inner key, so the default goes in as plain text, "1" for ZAC.
    for (const SettingKey& key : {Keys::PV.key, Keys::DPD, Keys::DPRES, Keys::POP, Keys::DOP,
                                  Keys::PRED, Keys::OBED, Keys::SVAC, Keys::VECE, Keys::ZAC.key,
                                  Keys::JMN.key, Keys::VNS, Keys::VNST, Keys::Mi.key})
        saveDefault(store, key);
    // WIN, PRG and VLS have no default text; saveDefault would store them empty.
    NastavDenWinPrgVls(store, startWin, now);
    for (const SettingKey& key : {Keys::POH, Keys::POH1, Keys::WNSTD, Keys::PRE, Keys::PRY})
        saveDefault(store, key);
}

OwnSettings NactiVastniNastaveni(const SettingsStore& store, Datum startWin, Datum now)
{
    OwnSettings s;
    s.DPD_v = readTimeSetting(store, Keys::DPD);
    s.POP_v = readSmall(store, Keys::POP);
    s.DOP_v = readSmall(store, Keys::DOP);
    s.PRED_v = readSmall(store, Keys::PRED);
    s.OBED_v = readTimeSetting(store, Keys::OBED);
    s.SVAC_v = readTimeSetting(store, Keys::SVAC);
    s.VECE_v = readTimeSetting(store, Keys::VECE);
    // A stored "7" comes back as StartMode::Other; only a text that is no number gives
    // ProgramStart.
    s.ZAC_v = store.get(Keys::ZAC);
    // The first-run defaults of the three arrivals are this start's own values.
    s.WIN_v = readDateTimeSetting(store, Keys::WIN, startWin.toMinute());
    s.PRG_v = readDateTimeSetting(store, Keys::PRG, now.toMinute());
    s.VLS_v = readDateTimeSetting(store, Keys::VLS, ownArrivalDefault(now));
    s.JMN_v = store.get(Keys::JMN);
    s.PRE_v = readTimeSetting(store, Keys::PRE);
    s.PRY_v = readSmall(store, Keys::PRY);
    return s;
}

void removeLegacySettings(SettingsStore& store)
{
    // Without a marker text the old file stays untouched.
    if (store.get(Keys::legacyPV))
        store.deleteApplication(Keys::legacyApplication);
}
