/*
 * With a file loaded, StartSendCommands decides what goes out: manual and after-answer modes send
 * the line at the index, period mode only starts the timer.
 */
#include "sending/send_on_connection.h"

#include "forms/edit.h"
#include "sending/sending_modes.h"
#include "tx/send.h"

namespace velmora::sending {

void SendOnConnection::CheckSendDataAftConnect()
{
    if (!with_.modes.CommandFileMode()) {
        with_.send.SendPortData(controls_.MainStrCmd.text());
    } else {
        with_.modes.StartSendCommands();
    }
}

} // namespace velmora::sending
