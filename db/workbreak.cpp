/*
 * Pairs each kind with its Czech text; span resolves the end first, because that moment then
 * bounds the start in a repeated hour.
 */
#include "db/workbreak.h"

const QStringList& WorkBreak::kinds()
{
    // Same order as Kind: kindText and kindOf cast between position and enumerator.
    static const QStringList texts{QStringLiteral("Přestávka"), QStringLiteral("Pryč"),
                                   QStringLiteral("Spánek")};
    return texts;
}

QString WorkBreak::kindText(Kind kind)
{
    return kinds().at(int(kind));
}

std::optional<WorkBreak::Kind> WorkBreak::kindOf(const QString& text)
{
    const qsizetype index = kinds().indexOf(text);
    if (index < 0)
        return std::nullopt;
    return Kind(index);
}

std::pair<Moment, Moment> WorkBreak::span(std::optional<Moment> notAfter) const
{
    const Moment to = Moment::ofLocal(polDo, notAfter);
    return {Moment::ofLocal(polOd, to), to};
}
