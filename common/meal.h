#pragma once

// The three meals a reminder can be due for, in the order a tick raises them.
enum class Meal
{
    Lunch,
    Snack,
    Dinner
};
