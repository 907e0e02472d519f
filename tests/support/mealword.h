#pragma once

#include "common/meal.h"

#include <QString>

// The meal as the tests' event lists name it.
inline QString mealWord(Meal meal)
{
    switch (meal) {
    case Meal::Lunch:
        return QStringLiteral("OBED");
    case Meal::Snack:
        return QStringLiteral("Svac1");
    case Meal::Dinner:
        return QStringLiteral("Vecer");
    }
    return QString();
}
