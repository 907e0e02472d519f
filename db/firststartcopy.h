#pragma once

// At the very first start: a database left in the user's temporary folder replaces the one
// beside the program. Every failure is silent; the file beside the program stays as it was.
void PrenesDTBzTEMPdoAPP();
