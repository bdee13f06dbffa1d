/*
 * Records each time-out, then polls the watched descriptors with a zero time-out so the test never
 * blocks. When none is ready, the time-out is charged to the virtual clock instead of being waited
 * out.
 */
#include "tests/support/virtual_event_wait.h"

#include <gtest/gtest.h>
#include <poll.h>

namespace velmora::test {

void VirtualEventWait::wait(std::span<DescriptorWatch> watches,
                            std::optional<std::chrono::milliseconds> timeout)
{
    timeouts.push_back(timeout);
    std::vector<pollfd> polled;
    for (DescriptorWatch& watch : watches) {
        watch.ready = watch.hungUp = false;
        polled.push_back(
            {watch.descriptor,
             static_cast<short>((watch.readable ? POLLIN : 0) | (watch.writable ? POLLOUT : 0)),
             0});
    }
    bool anyReady = false;
    // A zero time-out makes poll return at once; a result of 0 or -1 leaves every watch not ready,
    // as they were reset above.
    if (::poll(polled.data(), polled.size(), 0) > 0) {
        for (std::size_t i = 0; i < watches.size(); ++i) {
            const short got = polled[i].revents;
            watches[i].hungUp = (got & (POLLHUP | POLLERR | POLLNVAL)) != 0;
            // A hang-up, error or invalid descriptor also counts as ready, so it ends the wait
            // just as data would.
            watches[i].ready = (got & (POLLIN | POLLOUT)) != 0 || watches[i].hungUp;
            anyReady = anyReady || watches[i].ready;
        }
    }
    if (anyReady) return;
    if (!timeout) {
        ADD_FAILURE() << "the loop would wait for ever";
        return;
    }
    clock_.sleep(*timeout);
}

} // namespace velmora::test
