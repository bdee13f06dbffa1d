#include "window/info_window.h"

#include "text/windows1251.h"
#include "window/texts.h"

namespace velmora::window {

using forms::Bounds;
using namespace text::literals;

namespace {

// The window's outer size for a client area of 581 x 462: the frame takes 8 x 27.
constexpr Bounds kWindowBounds{0, 0, 581 + 8, 462 + 27};

forms::Font boldPixels(int pixelHeight, forms::Color color = forms::colors::kWindowText)
{
    forms::Font font;
    font.pixelHeight = pixelHeight;
    font.bold = true;
    font.color = color;
    return font;
}

// A picture that fills its framed panel inside the frame's one-pixel edge.
forms::Image& framedPicture(forms::Form& window, forms::Panel& panel, std::string name,
                            std::string picture)
{
    auto& image = window.place<forms::Image>(panel, std::move(name),
                                             {1, 1, panel.width() - 2, panel.height() - 2});
    image.setPicture(std::move(picture));
    return image;
}

void showAsCopyableText(forms::Edit& field, std::string_view text, const forms::Font& font)
{
    field.setText(text);
    field.setTextIsData(false); // the program's own words, not something the user typed
    field.setReadOnly(true);
    field.setBordered(false);
    field.setFont(font);
    field.setColor(forms::colors::kWhite);
}

} // namespace

TInfo::TInfo(forms::EventBoundary& boundary)
    : forms::Form(boundary, "Info"),
      Label1(place<forms::Label>(*this, "Label1", {156, 4, 271, 16})),
      Label2(place<forms::Label>(*this, "Label2", {176, 28, 228, 29})),
      Panel4(place<forms::Panel>(*this, "Panel4", {12, 84, 241, 309})),
      Image4(framedPicture(*this, Panel4, "Image4", "info-cartoon")),
      Panel1(place<forms::Panel>(*this, "Panel1", {260, 84, 109, 77})),
      Image1(framedPicture(*this, Panel1, "Image1", "payment-logo-1")),
      Edit1(place<forms::Edit>(*this, "Edit1", {376, 112, 193, 24})),
      Panel2(place<forms::Panel>(*this, "Panel2", {260, 200, 109, 77})),
      Image2(framedPicture(*this, Panel2, "Image2", "payment-logo-2")),
      Edit3(place<forms::Edit>(*this, "Edit3", {376, 228, 193, 24})),
      Panel3(place<forms::Panel>(*this, "Panel3", {264, 316, 105, 77})),
      Image3(framedPicture(*this, Panel3, "Image3", "payment-logo-3")),
      Edit2(place<forms::Edit>(*this, "Edit2", {380, 344, 169, 24})),
      StaticText1(place<forms::Label>(*this, "StaticText1", {184, 428, 210, 20})),
      Button1(place<forms::Button>(*this, "Button1", {4, 412, 37, 25}))
{
    setBounds(kWindowBounds);
    setResizable(false);
    setCaption("Info");
    setColor(forms::colors::kWhite);

    Label1.setCaption("Терминал для работы с COM-портом"_cp1251);
    Label1.setFont(boldPixels(13));
    Label2.setCaption(kCaption);
    Label2.setFont(boldPixels(24));

    // The project's own lines; nobody's personal details.
    showAsCopyableText(Edit1, "Поддержать проект"_cp1251, boldPixels(16));
    showAsCopyableText(Edit3, "Спасибо за помощь!"_cp1251, boldPixels(16));
    // The window has room for a web address, and the program has no site to name there: the
    // two stay in the design, empty and hidden, rather than show an address that leads nowhere.
    showAsCopyableText(Edit2, "", boldPixels(13, forms::colors::kBlue));
    Edit2.setVisible(false);
    StaticText1.setFont(boldPixels(13));
    StaticText1.setVisible(false);

    Button1.setCaption("Button1");
    Button1.setVisible(false);
    onActivate = [this] { FormActivate(); };
}

void TInfo::FormActivate()
{
    Button1.setVisible(true);
    Button1.setFocus();
    Button1.setVisible(false);
}

} // namespace velmora::window
