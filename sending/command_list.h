#pragma once

namespace velmora::sending {

// What the list over the macro grid (OldCmdList) holds: the history as start-up listed it,
// which sends do not refill; a loaded command file; or, since "Назад" left a file, the history,
// which every send refills and which the after-answer and period modes do not offer.
enum class CommandList
{
    HistoryAsLoaded,
    CommandFile,
    History,
};

} // namespace velmora::sending
