#pragma once

#include "sim/simulated_device.h"
#include "tests/support/temporary_folder.h"

#include <chrono>
#include <string>

namespace velmora::test {

// The simulator's device behind a link in a folder of its own.
struct SimulatedLink
{
    TemporaryFolder folder;
    sim::SimulatedDevice device{sim::Behaviour{}, folder.path() / "ttySIM"};

    // Serves the device until it has received the text, or a generous limit passed.
    bool receives(const std::string& text)
    {
        using namespace std::chrono_literals;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (device.received().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            device.serveFor(100ms);
        }
        return true;
    }
};

} // namespace velmora::test
