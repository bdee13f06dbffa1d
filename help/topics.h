#pragma once

#include <array>
#include <string>

namespace velmora::help {

// The fixed topics of the help panel: the introduction shown at start-up, and one for each
// control that explains itself when the mouse moves over it.
enum class Topic
{
    Help,         // the introduction
    Connect,      // BTConnect
    Rescan,       // BTRescan
    AutoConnect,  // AutoConnect
    TimeRX,       // TimeOutAns
    Filtr,        // FiltrLog
    ModeManual,   // RBManual
    ModeSel,      // RBSel
    ModeAfterAns, // RBAfterAns
    ModePeriod,   // RBPeriod
    ForConnect,   // SendAsReconn
    Consol,       // MainStrCmd
    AddConsol,    // AddStrCmd
    CiklSend,     // CiklSend
};

// How many topics there are: every value of Topic is below it.
inline constexpr std::size_t kTopicCount = static_cast<std::size_t>(Topic::CiklSend) + 1;

using TopicLines = std::array<std::string, 12>;

// A topic's twelve lines in Windows-1251: a title, then the text. Inner runs of spaces pad the
// lines so that they look justified in the panel's column.
const TopicLines& topicLines(Topic topic);

} // namespace velmora::help
