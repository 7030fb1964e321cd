#pragma once
// Web and mail addresses that the user opens (a button's link): they go to
// the desktop's browser or mail program through this seam. The program uses
// Qt's desktop services; tests install a recorder; until one is installed
// nothing opens and every address counts as failed.
#include <QUrl>

namespace platform {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Hands the address to the desktop; false when it could not be opened.
    virtual bool open(const QUrl &address) = 0;
};

class NoLinks : public LinkOpener {
public:
    bool open(const QUrl &) override { return false; }
};

class DesktopLinks : public LinkOpener {
public:
    bool open(const QUrl &address) override;
};

LinkOpener &links();
void setLinks(LinkOpener *impl); // nullptr: back to opening nothing

} // namespace platform
