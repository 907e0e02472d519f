#pragma once

// What stands in for the main window while it is hidden: the mini strip.
class MiniStandIn
{
public:
    virtual ~MiniStandIn() = default;
    // Shows the strip; false when there is none to show.
    virtual bool showMini() = 0;
    // Brings the strip forward if it is showing; false when it is not.
    virtual bool raiseMini() = 0;
};
