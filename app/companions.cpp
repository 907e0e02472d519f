/*
 * Gives the base class's virtual destructor its single out-of-line definition.
 */
#include "app/companions.h"

Companions::~Companions() = default;
