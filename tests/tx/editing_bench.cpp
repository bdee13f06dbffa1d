/*
 * Wires the editing controls of a bench's window: command-line and history keys go to the bench's
 * history, and tail keys go to the tail picker built here. Edits, display-mode clicks and the
 * initial call refresh the frame preview. The handlers hold the bench's history and this object by
 * reference, so both must stay in place while the window can raise events.
 */
#include "tests/tx/editing_bench.h"

#include "tx/checksum.h"

namespace velmora::test {

// Members are built in declaration order, tail picker first, each bound to the bench's controls
// (and the preview also to its display mode and port link) before the body attaches handlers.
EditingBench::EditingBench(PortBench& b)
    : tailPicker({.AddStrCmd = b.form.AddStrCmd, .LBTail = b.form.LBTail}),
      framePreview({.MainStrCmd = b.form.MainStrCmd, .AddStrCmd = b.form.AddStrCmd}, b.displayMode,
                   b.portLink)
{
    auto& f = b.form;
    auto& history = b.history;
    // The template picker offers every checksum template the tail understands.
    f.LBTail.setItems({tx::kChecksumTemplates.begin(), tx::kChecksumTemplates.end()});

    // The history fills FastOldCmd from the commands sent and puts a picked one back into
    // MainStrCmd.
    f.MainStrCmd.onKeyUp = [&history](int key) { history.MainStrCmdKeyUp(key); };
    f.FastOldCmd.onKeyPress = [&history](char& key) { history.FastOldCmdKeyPress(key); };
    f.FastOldCmd.onKeyUp = [&history](int key) { history.FastOldCmdKeyUp(key); };
    f.FastOldCmd.onExit = [&history] { history.FastOldCmdExit(); };
    f.Str1.onClick = [&history] { history.Str1Click(); };

    f.AddStrCmd.onKeyPress = [this](char& key) { tailPicker.AddStrCmdKeyPress(key); };
    f.AddStrCmd.onKeyUp = [this](int key) { tailPicker.AddStrCmdKeyUp(key); };
    f.LBTail.onKeyPress = [this](char& key) { tailPicker.LBTailKeyPress(key); };
    f.LBTail.onExit = [this] { tailPicker.LBTailExit(); };
    f.Str2.onClick = [this] { tailPicker.Str2Click(); };

    // The display mode changes what the preview shows.
    f.RBASCII.onClick = [this] { framePreview.update(); };
    f.RBHEX.onClick = [this] { framePreview.update(); };
    f.MainStrCmd.onChange = [this] { framePreview.update(); };
    f.AddStrCmd.onChange = [this] { framePreview.update(); };
    // The first update fills the hints at once, before any edit or click raises an event.
    framePreview.update();
}

} // namespace velmora::test
