#pragma once
// Whether the computer is on line, as the system reports it. The program
// asks Qt's network information (NetworkManager on most desktops); where
// the system cannot tell, the answer is "unknown", which IsOnLine counts as
// on line (a request then finds out for itself). Tests install a fake.
namespace platform {

enum class Reachability { Unknown, Offline, Online };

class NetworkState {
public:
    virtual ~NetworkState() = default;
    virtual Reachability reachability() = 0;
};

// The system's report through Qt (its back end is loaded on first use).
class QtNetworkState : public NetworkState {
public:
    Reachability reachability() override;
};

NetworkState &networkState();
void setNetworkState(NetworkState *impl); // nullptr: back to the system's

// True unless the system reports that there is no connection.
bool IsOnLine();

} // namespace platform
