#include "platform/linux/poll_event_wait.h"

#include <algorithm>
#include <climits>
#include <poll.h>
#include <vector>

namespace velmora {

void PollEventWait::wait(std::span<DescriptorWatch> watches,
                         std::optional<std::chrono::milliseconds> timeout)
{
    std::vector<pollfd> polled;
    polled.reserve(watches.size());
    for (DescriptorWatch& watch : watches) {
        watch.ready = watch.hungUp = false;
        const short events =
            static_cast<short>((watch.readable ? POLLIN : 0) | (watch.writable ? POLLOUT : 0));
        // A negative descriptor is left out by poll itself.
        polled.push_back({watch.descriptor, events, 0});
    }
    int milliseconds = -1;
    if (timeout)
        milliseconds = static_cast<int>(std::clamp<long long>(timeout->count(), 0, INT_MAX));
    // EINTR (a signal, which the termination request's pipe then tells) ends the wait as a
    // time-out would: the caller looks at the clock and its descriptors again.
    if (::poll(polled.data(), polled.size(), milliseconds) <= 0) return;
    for (std::size_t i = 0; i < watches.size(); ++i) {
        const short got = polled[i].revents;
        watches[i].hungUp = (got & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        watches[i].ready = (got & (POLLIN | POLLOUT)) != 0 || watches[i].hungUp;
    }
}

} // namespace velmora
