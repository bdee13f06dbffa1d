/*
 * Builds the fixed-size window of port line settings: labels, five drop-downs, three action
 * buttons, a note and a close button, each placed at fixed client coordinates in the constructor's
 * initializer list. Every drop-down is filled through offer, which locks it to its list and
 * selects the first entry. DTR and RTS both get the list that lineHolds returns. The constructor
 * attaches no handlers; it sets up only the controls and their texts.
 */
#include "window/line_settings_window.h"

#include "text/windows1251.h"

#include <string>
#include <vector>

namespace velmora::window {

using namespace text::literals;

namespace {

// The window's outer size for a client area of 428 x 274: the frame takes 8 x 27.
constexpr forms::Bounds kWindowBounds{0, 0, 428 + 8, 274 + 27};

// A drop-down of the program's own choices, which cannot be typed into.
void offer(forms::ComboBox& box, std::vector<std::string> entries)
{
    // Not editable, so the box's text can only be one of the entries set below.
    box.setEditable(false);
    // Marked as not user data, because the entries are the program's own words.
    box.setTextIsData(false);
    box.setItems(std::move(entries));
    // Every box starts on its first entry, so ParityBox shows "нет (N)" and FlowBox shows "нет"
    // until another entry is selected.
    box.setItemIndex(0);
}

// Builds a new vector on each call, so DTR and RTS each get their own list for offer to move from.
std::vector<std::string> lineHolds()
{
    return {"неактивна"_cp1251, "активна"_cp1251, "импульс по кнопке"_cp1251};
}

} // namespace

// Controls are created in the order the focus travels with the Tab key.
TLineSettings::TLineSettings(forms::EventBoundary& boundary)
    : forms::Form(boundary, "LineSettings"),
      ParityLabel(place<forms::Label>(*this, "ParityLabel", {12, 14, 134, 17}, "Чётность:"_cp1251)),
      ParityBox(place<forms::ComboBox>(*this, "ParityBox", {150, 10, 150, 21})),
      FlowLabel(
          place<forms::Label>(*this, "FlowLabel", {12, 42, 134, 17}, "Управление потоком:"_cp1251)),
      FlowBox(place<forms::ComboBox>(*this, "FlowBox", {150, 38, 150, 21})),
      DtrLabel(place<forms::Label>(*this, "DtrLabel", {12, 70, 134, 17}, "DTR:")),
      DtrBox(place<forms::ComboBox>(*this, "DtrBox", {150, 66, 150, 21})),
      DtrPulse(
          place<forms::Button>(*this, "DtrPulse", {306, 64, 110, 25}, "Импульс 100 мс"_cp1251)),
      RtsLabel(place<forms::Label>(*this, "RtsLabel", {12, 98, 134, 17}, "RTS:")),
      RtsBox(place<forms::ComboBox>(*this, "RtsBox", {150, 94, 150, 21})),
      RtsPulse(
          place<forms::Button>(*this, "RtsPulse", {306, 92, 110, 25}, "Импульс 100 мс"_cp1251)),
      EncodingLabel(place<forms::Label>(*this, "EncodingLabel", {12, 126, 134, 17},
                                        "Кодировка текста:"_cp1251)),
      EncodingBox(place<forms::ComboBox>(*this, "EncodingBox", {150, 122, 150, 21})),
      SendBreak(place<forms::Button>(*this, "SendBreak", {150, 152, 150, 25},
                                     "Послать Break, 250 мс"_cp1251)),
      Note(
          place<forms::Label>(*this, "Note", {12, 188, 404, 45},
                              "Чётность и управление потоком действуют со следующего подключения;\n"
                              "DTR, RTS, Break и кодировка — сразу. При RTS/CTS линией RTS\n"
                              "управляет драйвер порта."_cp1251)),
      CloseButton(place<forms::Button>(*this, "CloseButton", {336, 242, 80, 25}, "Закрыть"_cp1251))
{
    // Outer size 436 x 301. The controls reach x 416 (Note and CloseButton), which leaves a
    // 12-pixel margin in the 428-wide client area, matching their left edge at x 12.
    setBounds(kWindowBounds);
    setResizable(false);
    setCaption("Линия порта (Ctrl+Shift+P)"_cp1251);

    offer(ParityBox, {"нет (N)"_cp1251, "нечёт (O)"_cp1251, "чёт (E)"_cp1251,
                      "маркер, всегда 1 (M)"_cp1251, "пробел, всегда 0 (S)"_cp1251});
    offer(FlowBox, {"нет"_cp1251, "RTS/CTS (аппаратное)"_cp1251, "XON/XOFF (программное)"_cp1251});
    offer(DtrBox, lineHolds());
    offer(RtsBox, lineHolds());
    // The encoding names are plain ASCII, so they need no cp1251 conversion.
    offer(EncodingBox, {"Windows-1251", "UTF-8"});
    EncodingBox.setHint(
        "Как отправляются символы команд, макросов, хвоста и файлов команд.\n"
        "Принятый текст в UTF-8 показывается как UTF-8 при любой кодировке."_cp1251);
    // EncodingBox is the only control in this window given a hint, and it is switched on here.
    EncodingBox.setShowHint(true);
}

} // namespace velmora::window
