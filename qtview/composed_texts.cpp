#include "qtview/composed_texts.h"

#include "app/command_line.h"
#include "app/texts.h"
#include "log/texts.h"
#include "macros/texts.h"
#include "platform/runtime_error.h"
#include "platform/state_file.h"
#include "plot/texts.h"
#include "qtview/translation.h"
#include "serial/texts.h"
#include "tx/texts.h"

namespace velmora::qtview {

const std::vector<ComposedText>& composedTexts()
{
    static const std::vector<ComposedText> texts = {
        {contexts::kMainWindow, log::kRecordingTo},
        {contexts::kMainWindow, log::kRecordingPaused},
        {contexts::kMainWindow, tx::kShortFrameNote},
        {contexts::kMainWindow, tx::kFrameProgressNote},
        {contexts::kMainWindow, tx::kStoppedFrameNote},
        {contexts::kMainWindow, tx::kCutFrameLogLine},
        {contexts::kMainWindow, tx::kPreviewLine},
        {contexts::kMessages, serial::kNoPermissionForPort},
        {contexts::kMessages, std::string(kNotAFile)},
        {contexts::kMessages, std::string(kFileTooLongDetail)},
        {contexts::kMessages, app::kMacrosNotSaved},
        {contexts::kMessages, app::kMacrosNotKept},
        {contexts::kMessages, app::kHistoryNotSaved},
        {contexts::kMessages, app::kLogNotClosed},
        {contexts::kMessages, app::kSettingsNotSaved},
        {contexts::kMessages, app::kMacrosKeptAside},
        {contexts::kMessages, app::kCaptureNotStarted},
        {contexts::kMessages, app::kCaptureStopped},
        {contexts::kMessages, app::kCaptureNotClosed},
        {contexts::kMessages, tx::kNotInWindows1251},
        {contexts::kMessages, tx::kNotUtf8},
        {contexts::kMainWindow, tx::kPreviewNotSent},
        {contexts::kMainWindow, app::kPortLostNote},
        {contexts::kMainWindow, app::kPortBackNote},
        {contexts::kMainWindow, app::kPortAwayTitle},
        {contexts::kCommandLine, app::kUnknownOption},
        {contexts::kCommandLine, app::kMissingValue},
        {contexts::kCommandLine, app::kBadValue},
        {contexts::kCommandLine, app::kSecondPort},
        {contexts::kPlotWindow, plot::kStatus},
        {contexts::kPlotWindow, plot::kStatusRefused},
        {contexts::kPlotWindow, plot::kStatusRepeated},
        {contexts::kPlotWindow, plot::kStatusDropped},
        {contexts::kPlotWindow, plot::kStatusCut},
        {contexts::kPlotWindow, plot::kNotSaved},
        {contexts::kPlotWindow, plot::kColor},
        {contexts::kPlotWindow, plot::kShowSeries},
        {contexts::kMessages, app::kOtherFileKeptAtClose},
        {contexts::kMessages, macros::kOtherFileKept},
        {contexts::kMessages, macros::kListsSavedEmpty},
        {contexts::kMessages, macros::kListsUnreadableAtSave},
        {contexts::kMessages, macros::kListChangedOnDisk},
        {contexts::kMessages, macros::kListUnreadable},
        {contexts::kMessages, macros::kUnsavedFromEarlierRun},
    };
    return texts;
}

} // namespace velmora::qtview
