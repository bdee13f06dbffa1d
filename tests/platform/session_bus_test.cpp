// Whether the bus library's search for a session bus can find one: a bus named, a bus listening
// in the session's runtime folder, or a dbus-launch on the PATH to start one.
#include "platform/session_bus.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A unix socket listening at this path, as a session's bus does, closed with the fixture.
class ListeningSocket
{
public:
    explicit ListeningSocket(const fs::path& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(fd_, 1), 0);
    }
    ~ListeningSocket() { ::close(fd_); }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

private:
    int fd_;
};

void makeProgram(const fs::path& path)
{
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, fs::perms::owner_all);
}

TEST(SessionBusTest, OnlyASessionWithNoBusAndNoWayToStartOneSkipsTheSearch)
{
    test::TemporaryFolder folder;
    const fs::path runtime = folder.path() / "runtime";
    const fs::path empty = folder.path() / "bin";
    const fs::path launcher = folder.path() / "launcher";
    fs::create_directories(runtime);
    fs::create_directories(empty);
    fs::create_directories(launcher);
    makeProgram(launcher / "dbus-launch");
    std::ofstream(empty / "dbus-launch") << "not runnable\n";

    const std::string path = empty.string() + ":" + launcher.string();
    EXPECT_TRUE(busSearchCannotSucceed({.address = "", .runtimeDir = "", .path = ""}));
    EXPECT_TRUE(busSearchCannotSucceed(
        {.address = "", .runtimeDir = runtime.string(), .path = empty.string()}))
        << "a dbus-launch that cannot run starts nothing";
    EXPECT_FALSE(busSearchCannotSucceed({.address = "", .runtimeDir = "", .path = path}));
    EXPECT_FALSE(busSearchCannotSucceed(
        {.address = "unix:path=/run/user/1000/bus", .runtimeDir = "", .path = ""}));

    ListeningSocket bus(runtime / "bus");
    EXPECT_FALSE(busSearchCannotSucceed(
        {.address = "", .runtimeDir = runtime.string(), .path = empty.string()}));
}

} // namespace
} // namespace velmora
