#pragma once

#include <QString>
#include <functional>

// What the desktop gives the program: its folders, the opening of documents and web
// addresses with their own programs, and the beep.
class Desktop
{
public:
    virtual ~Desktop();

    virtual QString temporaryFolder() const = 0; // without a trailing separator
    virtual QString programFolder() const = 0;   // the executable's folder
    // Opens a document or a web address with the system's program for it; false when it cannot
    // be handed over. `failedLater` runs when the system's opener, once started, finds no
    // program that takes the document.
    virtual bool openDocument(const QString& pathOrAddress,
                              std::function<void()> failedLater = {}) = 0;
    virtual void beep() = 0;
};
