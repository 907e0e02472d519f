#pragma once

// CPU time of the main window's tick, measured in this process on the offscreen platform.
struct TickFigures
{
    int ticks = 0;
    double medianMicroseconds = 0;
    double meanMicroseconds = 0;
    double p99Microseconds = 0;
    // The same tick followed by the repaint that it causes.
    double repaintMedianMicroseconds = 0;
    // What one pair of CPU clock readings costs; included in the figures above.
    double clockOverheadMicroseconds = 0;
};

// Creates the application object itself, so call it once, after every child process.
TickFigures measureTick(int argc, char* argv[], int ticks);
