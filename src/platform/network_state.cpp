/*
 * Turns Qt's network report into three answers and lets another implementation take its place.
 * Callers reach the current one through one pointer, which starts at the built-in object; the
 * pointer has no lock and does not own what it is given.
 */
#include "platform/network_state.h"

#include <QNetworkInformation>

namespace platform {
namespace {

QtNetworkState gSystem;
NetworkState *gState = &gSystem;

} // namespace

Reachability QtNetworkState::reachability()
{
    // The back end is loaded once per process; a failed load is remembered, so later calls answer
    // Unknown without another try.
    static const bool loaded =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    QNetworkInformation *info = QNetworkInformation::instance();
    if (!loaded || !info)
        return Reachability::Unknown;
    switch (info->reachability()) {
    // A connection to a local network counts, as it does for the Windows
    // "connected state".
    case QNetworkInformation::Reachability::Online:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site: return Reachability::Online;
    case QNetworkInformation::Reachability::Disconnected: return Reachability::Offline;
    case QNetworkInformation::Reachability::Unknown: break;
    }
    return Reachability::Unknown;
}

NetworkState &networkState()
{
    return *gState;
}

void setNetworkState(NetworkState *impl)
{
    gState = impl ? impl : &gSystem;
}

bool IsOnLine()
{
    return networkState().reachability() != Reachability::Offline;
}

} // namespace platform
