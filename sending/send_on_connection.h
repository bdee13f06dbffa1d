#pragma once

namespace velmora::forms {
class Edit;
}

namespace velmora::tx {
class Send;
}

namespace velmora::sending {

class SendingModes;

// Send on connection ("Отправить при соединении"): what goes out each time the port is
// connected, by the user's click or by a reconnection.
class SendOnConnection
{
public:
    struct Controls
    {
        const forms::Edit& MainStrCmd;
    };

    struct Collaborators
    {
        tx::Send& send;
        SendingModes& modes; // the loaded command file, if any
    };

    SendOnConnection(Controls controls, Collaborators collaborators)
        : controls_(controls), with_(collaborators)
    {
    }

    // The command line, exactly as the send button sends it; or, while a command file is
    // loaded, the start of that file's sending.
    void CheckSendDataAftConnect();

private:
    Controls controls_;
    Collaborators with_;
};

} // namespace velmora::sending
