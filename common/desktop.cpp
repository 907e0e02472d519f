/*
 * Holds the out-of-line destructor of the abstract desktop interface.
 */
#include "common/desktop.h"

Desktop::~Desktop() = default;
