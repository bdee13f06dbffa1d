#include "tx/frame_preview.h"

#include "forms/edit.h"
#include "forms/toggles.h"
#include "tx/checksum.h"
#include "tx/frame_encoding.h"
#include "tx/texts.h"

#include <cstdio>

namespace velmora::tx {

namespace {
constexpr std::size_t kBytesShown = 64; // a tool-tip is one line; longer frames are cut here
} // namespace

std::string wirePreview(std::string_view command, std::string_view tail, DisplayMode mode)
{
    if (command.empty()) return kPreviewEmptyCommand;
    const Frame frame = EncodeFrame(command, ConvAddStr(tail, command, mode), mode);
    std::string hex;
    for (std::size_t i = 0; i < frame.bytes.size() && i < kBytesShown; ++i) {
        char pair[4];
        std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : " %02X", frame.bytes[i]);
        hex += pair;
    }
    if (frame.bytes.size() > kBytesShown) hex += " ...";
    return previewLine(hex, frame.bytes.size());
}

FramePreview::FramePreview(Controls controls, const log::DisplayModeChoice& displayMode)
    : controls_(controls), displayMode_(displayMode), commandHint_(controls.MainStrCmd.hint()),
      tailHint_(controls.AddStrCmd.hint())
{
}

void FramePreview::update()
{
    const std::string preview =
        wirePreview(controls_.MainStrCmd.text(), controls_.AddStrCmd.text(), displayMode_.mode());
    controls_.MainStrCmd.setHint(commandHint_ + "\n" + preview);
    controls_.MainStrCmd.setShowHint(true);
    controls_.AddStrCmd.setHint(tailHint_ + "\n" + preview);
}

} // namespace velmora::tx
