#pragma once

// "Příchod-oprava": asks for the day's arrival and stores it as corrected by hand.
// The running countdown keeps its arrival until the next start-up.
void JakDlouhoBeziWindows();
