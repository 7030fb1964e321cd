/*
 * Passes addresses to a replaceable opener; the pointer starts at one that refuses, and null
 * restores it.
 */
#include "platform/links.h"

#include <QDesktopServices>

namespace platform {
namespace {

NoLinks gNone;
LinkOpener *gLinks = &gNone;

} // namespace

bool DesktopLinks::open(const QUrl &address)
{
    return QDesktopServices::openUrl(address);
}

LinkOpener &links()
{
    return *gLinks;
}

void setLinks(LinkOpener *impl)
{
    gLinks = impl ? impl : &gNone;
}

} // namespace platform
