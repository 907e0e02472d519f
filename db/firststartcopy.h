#pragma once

// At the very first start: a database left in the user's temporary folder replaces the one
// beside the program when that one is missing or holds no records. Every failure is silent;
// the file beside the program stays as it was.
void PrenesDTBzTEMPdoAPP();
