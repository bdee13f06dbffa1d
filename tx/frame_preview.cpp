/*
 * Builds the tool-tip preview of the next send and keeps it under both edit boxes' own hints. It
 * calls frameFor, the same path a send takes, so the preview shows exactly the bytes that would
 * leave. Encoding failures and empty commands get a message instead.
 */
#include "tx/frame_preview.h"

#include "forms/edit.h"
#include "forms/toggles.h"
#include "serial/port_link.h"
#include "tx/checksum.h"
#include "tx/frame_encoding.h"
#include "tx/outgoing_text.h"
#include "tx/texts.h"

#include <cstdio>

namespace velmora::tx {

namespace {
constexpr std::size_t kBytesShown = 64; // a tool-tip is one line; longer frames are cut here
} // namespace

std::string wirePreview(std::string_view command, std::string_view tail, DisplayMode mode,
                        TextEncoding encoding)
{
    // An empty command is never sent, so no bytes are shown.
    if (command.empty()) return kPreviewEmptyCommand;
    const OutgoingText out = frameFor(command, tail, mode, encoding);
    if (!out.missing.empty()) {
        return text::fill(kPreviewNotSent,
                          {out.missing, encoding == TextEncoding::Utf8 ? "UTF-8" : "Windows-1251"});
    }
    const Frame& frame = out.frame;
    std::string hex;
    // Only the first 64 bytes are listed, but the size is the whole frame's. For example, a
    // 70-byte frame shows 64 pairs, then " ...", then "(байт: 70)".
    for (std::size_t i = 0; i < frame.bytes.size() && i < kBytesShown; ++i) {
        char pair[4];
        // The buffer fits " %02X" (three characters plus the terminator) for every byte after the
        // first.
        std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : " %02X", frame.bytes[i]);
        hex += pair;
    }
    if (frame.bytes.size() > kBytesShown) hex += " ...";
    return previewLine(hex, frame.bytes.size());
}

// The edit boxes' hints are copied once here, so each update appends the preview to the original
// hint rather than to the previous preview.
FramePreview::FramePreview(Controls controls, const log::DisplayModeChoice& displayMode,
                           const serial::PortLink& link)
    : controls_(controls), displayMode_(displayMode), link_(link),
      commandHint_(controls.MainStrCmd.hint()), tailHint_(controls.AddStrCmd.hint())
{
}

void FramePreview::update()
{
    const std::string preview = wirePreview(controls_.MainStrCmd.text(), controls_.AddStrCmd.text(),
                                            displayMode_.mode(), link_.lineOptions().textEncoding);
    controls_.MainStrCmd.setHint(commandHint_ + "\n" + preview);
    controls_.MainStrCmd.setShowHint(true);
    controls_.AddStrCmd.setHint(tailHint_ + "\n" + preview);
}

} // namespace velmora::tx
