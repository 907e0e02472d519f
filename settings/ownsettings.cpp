#include "settings/ownsettings.h"

#include "common/modfce.h"
#include "common/numbers.h"
#include "common/platform.h"
#include "common/storedtext.h"
#include "settings/settingsstore.h"

namespace {

void saveDefault(const SettingKey& key)
{
    SettingsStore::save(key, key.defaultText());
}

quint8 readSmall(const SettingKey& key)
{
    return Numbers::readSmallNumber(SettingsStore::get(key))
        .value_or(*Numbers::readSmallNumber(key.defaultText()));
}

Datum readDateTimeSetting(const SettingKey& key, Datum fallback)
{
    return StoredText::readStoredDateTime(SettingsStore::get(key)).value_or(fallback);
}

} // namespace

Datum readTimeSetting(const SettingKey& key)
{
    return StoredText::readTime(SettingsStore::get(key))
        .value_or(*StoredText::readTime(key.defaultText()));
}

void NastavRegistrPoprve()
{
    for (const SettingKey& key :
         {Keys::PV, Keys::DPD, Keys::DPRES, Keys::POP, Keys::DOP, Keys::PRED, Keys::OBED,
          Keys::SVAC, Keys::VECE, Keys::ZAC, Keys::JMN, Keys::VNS, Keys::VNST, Keys::Mi})
        saveDefault(key);
    modFce::NastavDenWinPrgVls();
    for (const SettingKey& key : {Keys::POH, Keys::POH1, Keys::WNSTD})
        saveDefault(key);
}

OwnSettings NactiVastniNastaveni()
{
    const Datum now = currentDatum();
    OwnSettings s;
    s.DPD_v = readTimeSetting(Keys::DPD);
    s.POP_v = readSmall(Keys::POP);
    s.DOP_v = readSmall(Keys::DOP);
    s.PRED_v = readSmall(Keys::PRED);
    s.OBED_v = readTimeSetting(Keys::OBED);
    s.SVAC_v = readTimeSetting(Keys::SVAC);
    s.VECE_v = readTimeSetting(Keys::VECE);
    s.ZAC_v = readSmall(Keys::ZAC);
    // The first-run defaults of the three arrivals are this start's own values.
    s.WIN_v = readDateTimeSetting(Keys::WIN, modFce::StartWin.toMinute());
    s.PRG_v = readDateTimeSetting(Keys::PRG, now.toMinute());
    s.VLS_v = readDateTimeSetting(Keys::VLS, now.datePart().addMinutes(6 * 60));
    s.JMN_v = SettingsStore::get(Keys::JMN);
    return s;
}

void removeLegacySettings()
{
    if (!SettingsStore::get(Keys::legacyPV).isEmpty())
        SettingsStore::deleteApplication(Keys::legacyApplication);
}
