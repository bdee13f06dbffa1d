/*
 * Lists every pattern the program fills in at run time, each paired with the translation context
 * it is shown in, so that a translation can match a filled-in text back to its pattern.
 */
#include "qtview/composed_texts.h"

#include "app/texts.h"
#include "log/texts.h"
#include "macros/texts.h"
#include "platform/runtime_error.h"
#include "platform/state_file.h"
#include "qtview/translation.h"
#include "serial/texts.h"
#include "tx/texts.h"

namespace velmora::qtview {

// The vector is built on the first call, and every later call returns a reference to the same
// vector.
const std::vector<ComposedText>& composedTexts()
{
    // The first seven entries share the main window's context; all the rest are shown under the
    // messages context.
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
