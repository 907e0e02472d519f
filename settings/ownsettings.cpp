#include "settings/ownsettings.h"

#include "common/modfce.h"
#include "common/numbers.h"
#include "common/platform.h"
#include "common/storedtext.h"
#include "settings/settingsstore.h"

namespace {

QString getNs(const char* key)
{
    return SettingsStore::get(currentApplication, QStringLiteral("Ns"), QString::fromLatin1(key));
}

void saveNs(const char* key, const QString& value)
{
    SettingsStore::save(currentApplication, QStringLiteral("Ns"), QString::fromLatin1(key), value);
}

quint8 readSmall(const char* key, const char* fallback)
{
    if (const auto n = Numbers::readSmallNumber(getNs(key)))
        return *n;
    return *Numbers::readSmallNumber(QString::fromLatin1(fallback));
}

Datum readDateTimeSetting(const char* key, Datum fallback)
{
    return StoredText::readStoredDateTime(getNs(key)).value_or(fallback);
}

} // namespace

Datum readTimeSetting(const QString& key, const char* fallback)
{
    const QString text = SettingsStore::get(currentApplication, QStringLiteral("Ns"), key);
    if (const auto t = StoredText::readTime(text))
        return *t;
    return *StoredText::readTime(QString::fromUtf8(fallback));
}

void NastavRegistrPoprve()
{
    saveNs("P/V", QStringLiteral("Ano"));
    saveNs("DPD", QString::fromLatin1(Defaults::DPD));
    saveNs("DPRES", QStringLiteral("00:00:00"));
    saveNs("POP", QString::fromLatin1(Defaults::POP));
    saveNs("DOP", QString::fromLatin1(Defaults::DOP));
    saveNs("PRED", QString::fromLatin1(Defaults::PRED));
    saveNs("OBED", QString::fromLatin1(Defaults::OBED));
    saveNs("SVAC", QString::fromLatin1(Defaults::SVAC));
    saveNs("VECE", QString::fromLatin1(Defaults::VECE));
    saveNs("ZAC", QString::fromLatin1(Defaults::ZAC));
    saveNs("JMN", QString::fromLatin1(Defaults::JMN));
    saveNs("VNS", QString::fromLatin1(Defaults::VNS));
    saveNs("VNST", QString::fromUtf8(Defaults::VNST));
    SettingsStore::save(currentApplication, QStringLiteral("Mi"), QStringLiteral("Mi"),
                        QStringLiteral("0"));
    modFce::NastavDenWinPrgVls();
    saveNs("POH", QString::fromLatin1(Defaults::POH));
    saveNs("POH1", QString::fromLatin1(Defaults::POH1));
    saveNs("WNSTD", QStringLiteral("01:59:00"));
}

OwnSettings NactiVastniNastaveni()
{
    const Datum now = currentDatum();
    OwnSettings s;
    s.DPD_v = readTimeSetting(QStringLiteral("DPD"), Defaults::DPD);
    s.POP_v = readSmall("POP", Defaults::POP);
    s.DOP_v = readSmall("DOP", Defaults::DOP);
    s.PRED_v = readSmall("PRED", Defaults::PRED);
    s.OBED_v = readTimeSetting(QStringLiteral("OBED"), Defaults::OBED);
    s.SVAC_v = readTimeSetting(QStringLiteral("SVAC"), Defaults::SVAC);
    s.VECE_v = readTimeSetting(QStringLiteral("VECE"), Defaults::VECE);
    s.ZAC_v = readSmall("ZAC", Defaults::ZAC);
    // The first-run defaults of the three arrivals are this start's own values.
    s.WIN_v = readDateTimeSetting("WIN", modFce::StartWin.toMinute());
    s.PRG_v = readDateTimeSetting("PRG", now.toMinute());
    s.VLS_v = readDateTimeSetting("VLS", now.datePart().addMinutes(6 * 60));
    s.JMN_v = getNs("JMN");
    return s;
}

void removeLegacySettings()
{
    const QString marker =
        SettingsStore::get(legacyApplication, QStringLiteral("Ns"), QStringLiteral("P/V"));
    if (!marker.isEmpty())
        SettingsStore::deleteApplication(legacyApplication);
}
