/*
 * Builds the whole application on the test platform as Program::Options asks: the serial system,
 * clock and dialogs are chosen before the application is made. Tests then drive it through the
 * main window's controls as a user would.
 */
#include "tests/support/program.h"

#include "forms/user_input.h"
#include "macros/cmd_config_file.h"
#include "macros/macro_store.h"
#include "platform/system.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace velmora::test {

void writeDefaultMacroFile()
{
    // The default file's bytes are produced once per test process and reused by every later
    // Program.
    static const std::string defaults = [] {
        auto store = std::make_unique<macros::MacroStore>();
        store->setDefaults();
        return std::string(store->bytes());
    }();
    std::ofstream(macros::kCmdConfigName, std::ios::binary) << defaults;
}

Program::Program(Options options)
{
    if (options.macroFile) writeDefaultMacroFile();
    ports_.ports = std::move(options.systemPorts);
    SerialSystem& serial = options.serial == Serial::Real
                               ? static_cast<SerialSystem&>(realSerial_)
                               : static_cast<SerialSystem&>(memorySerial_);
    if (options.time == Time::Real) systemClock_ = makeSystemClock();
    // With real time the system clock serves and the virtual clock is never attached. Otherwise
    // the virtual clock is attached to the main form below.
    Clock& clock = systemClock_ ? *systemClock_ : static_cast<Clock&>(clock_);
    Dialogs& dialogs = options.dialogs != nullptr ? *options.dialogs : dialogs_;
    application_ =
        std::make_unique<app::Application>(app::PlatformServices{serial, ports_, clock, dialogs});
    if (options.time == Time::Virtual) clock_.attach(application_->mainWindow().form);
    if (options.start) start();
}

Program::~Program() = default;

void Program::start()
{
    application_->start();
}

void Program::connectTo(const std::string& portName)
{
    window().ComPort.user().editText(portName);
    window().BTConnect.user().click();
}

void Program::loadCommandFile(std::string_view bytes)
{
    const std::filesystem::path path = directory() / "commands.txt";
    std::ofstream(path, std::ios::binary) << bytes;
    // The path is queued as the recorder's next open-file reply, so the file is picked only when
    // the recorder serves as the program's dialogs.
    dialogs_.openFileReplies.push_back(path.string());
    window().ButtonReadFile.user().click();
}

void Program::leaveCommandFile()
{
    window().ButtonReadFile.user().click();
}

} // namespace velmora::test
