#include "db/firststartcopy.h"

#include "common/modfce.h"

void PrenesDTBzTEMPdoAPP()
{
    modFce::NajdiTemp();
}
