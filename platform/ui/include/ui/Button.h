#pragma once

#include <map>
#include <optional>
#include <string>

#include "ui/Color.h"
#include "ui/Control.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace ui {

// Custom buttons draw only what they are given; system buttons have a tinted title.
enum class ButtonType { Custom, System };

// A control with a title, an image, a background image and a background colour per state. A
// state without its own value shows the Normal one. The title label and image view are
// subviews laid out centred within the content insets, image first.
//
// While pressed (highlighted), a button without a highlighted look of its own still shows the
// press, as the phone's do: a system button's title and image fade to a fifth; a custom one
// is drawn darkened (background, image and title) unless adjustsImageWhenHighlighted is off.
class Button : public Control {
public:
    explicit Button(ButtonType type = ButtonType::Custom);
    explicit Button(Rect frame, ButtonType type = ButtonType::Custom);
    // The round "i" that opens a thing's details (a call-out's accessory): 22 x 22, its picture
    // named kDetailDisclosureImage, drawn by the renderer.
    static constexpr const char* kDetailDisclosureImage = "detailDisclosure";
    static std::shared_ptr<Button> detailDisclosure();
    std::string typeName() const override { return "Button"; }
    // The type layout files name it by, with its properties (ui/ViewFactory.h).
    static LayoutType layoutType();
    ViewDescription describe() const override;
    ButtonType buttonType() const { return type_; }

    void setTitle(std::string title, ControlState state = ControlState::Normal);
    std::optional<std::string> titleForState(ControlState state) const;  // own value only
    void setTitleColor(Color color, ControlState state = ControlState::Normal);
    std::optional<Color> titleColorForState(ControlState state) const;
    void setImage(ImagePtr image, ControlState state = ControlState::Normal);
    ImagePtr imageForState(ControlState state) const;
    void setBackgroundImage(ImagePtr image, ControlState state = ControlState::Normal);
    ImagePtr backgroundImageForState(ControlState state) const;
    // A button given background colours per state shows its state's (with the Normal
    // fallback) as its view's background colour, set again at each change of state; one given
    // none keeps whatever background colour its view was given.
    using View::setBackgroundColor;
    void setBackgroundColor(Color color, ControlState state);

    // What shows in the current state (with the Normal fallback).
    std::string currentTitle() const;
    Color currentTitleColor() const;
    ImagePtr currentImage() const;
    ImagePtr currentBackgroundImage() const;

    // The title's label and the image's view: their font, alignment and so on may be set; their
    // text, colour and image follow the state.
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts);
    // Whether it is to be drawn darkened now: a custom button, pressed, with no highlighted
    // title colour, image or background image of its own.
    bool drawsDarkenedHighlight() const;

    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(EdgeInsets insets);
    EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(EdgeInsets insets);
    // Moves the picture within the content: it is centred in the room the insets leave (left
    // 250 on a button 320 wide puts a small picture's middle at 285), shrinking only to fit.
    EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(EdgeInsets insets);

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    std::shared_ptr<View> hitTest(Point p) override;
    void didMoveToSuperview() override;

protected:
    void stateDidChange() override;

private:
    // The label and image view join the tree once the button is owned by a shared pointer
    // (a constructor cannot hand out a weak reference to itself).
    void attachParts();
    void refresh();
    template <class T>
    static const T* lookup(const std::map<ControlState, T>& values, ControlState state);

    ButtonType type_;
    std::map<ControlState, std::string> titles_;
    std::map<ControlState, Color> titleColors_;
    std::map<ControlState, ImagePtr> images_;
    std::map<ControlState, ImagePtr> backgroundImages_;
    std::map<ControlState, Color> backgroundColors_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    EdgeInsets contentInsets_;
    EdgeInsets titleInsets_;
    EdgeInsets imageInsets_;
    bool adjustsImageWhenHighlighted_ = true;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace ui
