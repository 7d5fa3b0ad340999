/*
 * Implements a button that keeps its title, title colour, image, background image and background
 * colour per control state, falling back to the Normal entry. Each setter stores a map entry and
 * calls refresh, which copies the current state's values into the label and image view and marks
 * layout and display dirty; a state change does the same. The label and image view are attached
 * lazily by attachParts before layout, hit testing or a move into a superview. layoutSubviews
 * centres the image and title side by side inside the content insets. layoutType exposes the
 * properties for layout files, where a per-state value is either a single value or an object keyed
 * by state name.
 */
#include "ui/Button.h"

#include <algorithm>

#include "ui/LayoutProperty.h"

namespace ui {

namespace {

// How far a pressed system button fades its title and image.
constexpr double kSystemHighlightAlpha = 0.2;

// A custom button's title is white in every state. A system button uses the tint, grey when
// disabled, and the tint at 0.2 alpha when highlighted; selected falls through to the plain tint.
Color defaultTitleColor(ButtonType type, ControlState state) {
    if (type == ButtonType::Custom) return Color::white();
    Color tint = Color::rgb(0, 122, 255);
    switch (state) {
        case ControlState::Disabled:
            return Color::gray(0.55);
        case ControlState::Highlighted:
            return tint.withAlpha(kSystemHighlightAlpha);
        default:
            return tint;
    }
}

Rect inset(Rect r, EdgeInsets e) {
    // Insets larger than the rect give negative sizes, so callers clamp with std::max(0.0, ...).
    return {r.x() + e.left, r.y() + e.top, r.width() - e.left - e.right,
            r.height() - e.top - e.bottom};
}

}  // namespace

Button::Button(ButtonType type) : Button(Rect(), type) {}

Button::Button(Rect frame, ButtonType type)
    : Control(frame),
      type_(type),
      titleLabel_(std::make_shared<Label>()),
      imageView_(std::make_shared<ImageView>()) {
    titleLabel_->setFont(Font::system(15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    // A title too long for its frame is cut in the middle.
    titleLabel_->setLineBreakMode(LineBreakMode::TruncateMiddle);
    // Neither part takes touches itself.
    titleLabel_->setUserInteractionEnabled(false);
    imageView_->setUserInteractionEnabled(false);
    imageView_->setContentMode(ContentMode::Center);
    // Refresh once so the default title colour and hidden states hold before any setter runs.
    refresh();
}

template <class T>
const T* Button::lookup(const std::map<ControlState, T>& values, ControlState state) {
    // Returns the entry for the exact state, else the Normal entry, else null. The pointer points
    // into the map and is valid until that map changes.
    if (auto it = values.find(state); it != values.end()) return &it->second;
    if (auto it = values.find(ControlState::Normal); it != values.end()) return &it->second;
    return nullptr;
}

void Button::setTitle(std::string title, ControlState state) {
    titles_[state] = std::move(title);
    refresh();
}

std::optional<std::string> Button::titleForState(ControlState state) const {
    // Unlike currentTitle, there is no fallback to Normal here.
    if (auto it = titles_.find(state); it != titles_.end()) return it->second;
    return std::nullopt;
}

void Button::setTitleColor(Color color, ControlState state) {
    titleColors_[state] = color;
    refresh();
}

std::optional<Color> Button::titleColorForState(ControlState state) const {
    if (auto it = titleColors_.find(state); it != titleColors_.end()) return it->second;
    return std::nullopt;
}

void Button::setImage(ImagePtr image, ControlState state) {
    images_[state] = std::move(image);
    refresh();
}

ImagePtr Button::imageForState(ControlState state) const {
    if (auto it = images_.find(state); it != images_.end()) return it->second;
    return nullptr;
}

void Button::setBackgroundImage(ImagePtr image, ControlState state) {
    backgroundImages_[state] = std::move(image);
    refresh();
}

ImagePtr Button::backgroundImageForState(ControlState state) const {
    if (auto it = backgroundImages_.find(state); it != backgroundImages_.end()) return it->second;
    return nullptr;
}

void Button::setBackgroundColor(Color color, ControlState state) {
    backgroundColors_[state] = color;
    refresh();
}

std::string Button::currentTitle() const {
    auto found = lookup(titles_, state());
    return found ? *found : std::string();
}

Color Button::currentTitleColor() const {
    // A colour set for the exact state always wins.
    if (auto it = titleColors_.find(state()); it != titleColors_.end()) return it->second;
    auto normal = titleColors_.find(ControlState::Normal);
    if (type_ == ButtonType::System) {
        // A pressed system button fades whatever colour it shows (a white bar button stays
        // white, only fainter); a disabled one without its own colour turns grey.
        if (state() == ControlState::Highlighted) {
            Color base = normal != titleColors_.end()
                             ? normal->second
                             : defaultTitleColor(type_, ControlState::Normal);
            // The fade multiplies the existing alpha: white at alpha 1 becomes white at 0.2, and a
            // colour already at 0.5 becomes 0.1.
            return base.withAlpha(base.alpha * kSystemHighlightAlpha);
        }
        // A disabled system button turns grey even when a Normal colour is set.
        if (state() == ControlState::Disabled) return defaultTitleColor(type_, state());
    }
    if (normal != titleColors_.end()) return normal->second;
    return defaultTitleColor(type_, state());
}

ImagePtr Button::currentImage() const {
    auto found = lookup(images_, state());
    return found ? *found : nullptr;
}

ImagePtr Button::currentBackgroundImage() const {
    auto found = lookup(backgroundImages_, state());
    return found ? *found : nullptr;
}

void Button::setAdjustsImageWhenHighlighted(bool adjusts) {
    adjustsImageWhenHighlighted_ = adjusts;
    refresh();
}

bool Button::drawsDarkenedHighlight() const {
    // A custom button darkens on press only when nothing of its own has been set for the
    // highlighted state.
    return type_ == ButtonType::Custom && isHighlighted() && adjustsImageWhenHighlighted_ &&
           !titleColors_.count(ControlState::Highlighted) &&
           !images_.count(ControlState::Highlighted) &&
           !backgroundImages_.count(ControlState::Highlighted);
}

std::shared_ptr<Button> Button::detailDisclosure() {
    auto button = std::make_shared<Button>(Rect{0, 0, 22, 22}, ButtonType::System);
    // A 22-by-22 system button with only a Normal image, so its title stays hidden.
    button->setImage(Image::blank({22, 22}, kDetailDisclosureImage));
    return button;
}

void Button::setContentEdgeInsets(EdgeInsets insets) {
    contentInsets_ = insets;
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(EdgeInsets insets) {
    titleInsets_ = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(EdgeInsets insets) {
    imageInsets_ = insets;
    setNeedsLayout();
}

void Button::stateDidChange() {
    refresh();
    Control::stateDidChange();
}

void Button::refresh() {
    titleLabel_->setText(currentTitle());
    titleLabel_->setTextColor(currentTitleColor());
    // An empty title hides the label, so it takes no room in layout or sizeThatFits.
    titleLabel_->setHidden(titleLabel_->text().empty());
    imageView_->setImage(currentImage());
    imageView_->setHidden(!imageView_->image());
    // Calls the base View setter, so the colour goes to the view without being stored in
    // backgroundColors_ again. With no colour for this state or Normal, the view keeps its current
    // background.
    if (auto background = lookup(backgroundColors_, state())) View::setBackgroundColor(*background);
    bool fades =
        type_ == ButtonType::System && isHighlighted() && !images_.count(ControlState::Highlighted);
    imageView_->setAlpha(fades ? kSystemHighlightAlpha : 1);
    setNeedsLayout();
    setNeedsDisplay();
}

void Button::attachParts() {
    // The image goes in at index 0, so it lies beneath the title and any other subviews.
    if (imageView_->superview().get() != this) insertSubview(imageView_, 0);
    if (titleLabel_->superview().get() != this) addSubview(titleLabel_);
}

void Button::didMoveToSuperview() {
    // The parts are attached before the base class reacts, so they are in place from the first
    // move.
    attachParts();
    Control::didMoveToSuperview();
}

std::shared_ptr<View> Button::hitTest(Point p) {
    // Attaching here means a button that was never laid out still has its parts when it is
    // hit-tested.
    attachParts();
    return Control::hitTest(p);
}

void Button::layoutSubviews() {
    attachParts();
    Rect content = inset(bounds(), contentInsets_);
    Size imageSize = imageView_->image() ? imageView_->image()->size() : Size{};
    // Only the image height is capped, at the content height; its width stays natural.
    imageSize.height = std::min(imageSize.height, std::max(0.0, content.height()));
    Size titleSize = titleLabel_->text().empty() ? Size{} : titleLabel_->sizeThatFits({});
    // The title gets the width the image leaves, clamped at zero.
    titleSize.width = std::min(titleSize.width, std::max(0.0, content.width() - imageSize.width));
    // The pair is centred as one block. For example, midX 50 with an image 20 wide and a title 40
    // wide puts the image at 20 to 40 and the title at 40 to 80.
    double x = content.midX() - (imageSize.width + titleSize.width) / 2;
    Rect imageRect(x, content.midY() - imageSize.height / 2, imageSize.width, imageSize.height);
    Rect titleRect(x + imageSize.width, content.midY() - titleSize.height / 2, titleSize.width,
                   titleSize.height);
    // Image insets move the picture as the phone's do: the room they leave is where it is
    // centred, at its own size unless that room is smaller.
    Rect room = inset(content, imageInsets_);
    double width = std::min(imageRect.width(), std::max(0.0, room.width()));
    double height = std::min(imageRect.height(), std::max(0.0, room.height()));
    // Shrinks the image about its own centre to fit the room. For example, an image 20 wide
    // centred at x 30 in a room 10 wide becomes 10 wide starting at x 25.
    imageRect = Rect(imageRect.midX() - width / 2, imageRect.midY() - height / 2, width, height);
    // Then moves the image by half the inset differences: left 10 and right 0 shifts it 5 points
    // right.
    imageRect = imageRect.offsetBy((imageInsets_.left - imageInsets_.right) / 2,
                                   (imageInsets_.top - imageInsets_.bottom) / 2);
    imageView_->setFrame(imageRect);
    // Title insets only shrink or move the title's own rect; the image position ignores them.
    titleLabel_->setFrame(inset(titleRect, titleInsets_));
}

// Ignores the proposed size. The result is the image and title widths added together, the taller
// of the two heights, and the content insets on each axis.
Size Button::sizeThatFits(Size) const {
    Size imageSize = imageView_->image() ? imageView_->image()->size() : Size{};
    Size titleSize = titleLabel_->text().empty() ? Size{} : titleLabel_->sizeThatFits({});
    return {
        imageSize.width + titleSize.width + contentInsets_.left + contentInsets_.right,
        std::max(imageSize.height, titleSize.height) + contentInsets_.top + contentInsets_.bottom};
}

ViewDescription Button::describe() const {
    // Named by the current image, or by the background image when there is none.
    std::string image = imageNameOf(currentImage());
    if (image.empty()) image = imageNameOf(currentBackgroundImage());
    return {.kind = ViewKind::Button,
            .text = currentTitle(),
            .imageName = image,
            .readable = {currentTitle()},
            .inside = ViewDescription::Inside::Skip,
            .tap = tapWhenEnabled(*this)};
}

namespace {

using Problem = std::optional<std::string>;

// A button value given alone (the Normal state) or per state: {"normal": ..., "selected": ...}.
template <class T>
LayoutType::Setter perState(std::function<std::optional<T>(const LayoutJson&)> read,
                            std::string expected,
                            std::function<void(Button&, T, ControlState)> apply) {
    // Returns a problem text or nullopt, and rejects views that are not buttons. A bare value sets
    // Normal. In an object, each key names a state; the first bad key or value stops the loop, and
    // the states before it stay applied. For example, {"normal": "OK", "selected": "Done"} sets
    // two titles.
    return [read, expected, apply](View& view, const LayoutJson& value) -> Problem {
        auto button = dynamic_cast<Button*>(&view);
        if (!button) return "does not apply to a " + view.typeName();
        if (!value.is_object()) {
            auto parsed = read(value);
            if (!parsed) return "expected " + expected;
            apply(*button, *parsed, ControlState::Normal);
            return std::nullopt;
        }
        for (const auto& [key, item] : value.items()) {
            auto state = LayoutValues::controlState(key);
            if (!state) {
                return "unknown state \"" + key + "\" (normal, highlighted, selected or disabled)";
            }
            auto parsed = read(item);
            if (!parsed) return "state \"" + key + "\": expected " + expected;
            apply(*button, *parsed, *state);
        }
        return std::nullopt;
    };
}

LayoutType::Setter perStateImage(std::function<void(Button&, ImagePtr, ControlState)> apply) {
    // The same scheme for images, with value problems worded by LayoutValues::imageProblem.
    return [apply](View& view, const LayoutJson& value) -> Problem {
        auto button = dynamic_cast<Button*>(&view);
        if (!button) return "does not apply to a " + view.typeName();
        if (!value.is_object()) {
            auto image = LayoutValues::image(value);
            if (!image) return LayoutValues::imageProblem(value);
            apply(*button, std::move(image), ControlState::Normal);
            return std::nullopt;
        }
        for (const auto& [key, item] : value.items()) {
            auto state = LayoutValues::controlState(key);
            if (!state) return "unknown state \"" + key + "\"";
            auto image = LayoutValues::image(item);
            if (!image) return "state \"" + key + "\": " + LayoutValues::imageProblem(item);
            apply(*button, std::move(image), *state);
        }
        return std::nullopt;
    };
}

}  // namespace

// Describes Button to the layout reader: it inherits Control's properties and adds the per-state
// and title-label settings below.
LayoutType Button::layoutType() {
    using namespace LayoutProperty;
    return {.name = "Button",
            .base = "Control",
            .maker = [] { return View::make<Button>(); },
            .properties = {
                {"title", perState<std::string>(kText, "a text",
                                                [](Button& b, std::string t, ControlState s) {
                                                    b.setTitle(std::move(t), s);
                                                })},
                {"titleColor", perState<Color>(kColor, kColorKind,
                                               [](Button& b, Color c, ControlState s) {
                                                   b.setTitleColor(c, s);
                                               })},
                {"image", perStateImage([](Button& b, ImagePtr i, ControlState s) {
                     b.setImage(std::move(i), s);
                 })},
                {"backgroundImage", perStateImage([](Button& b, ImagePtr i, ControlState s) {
                     b.setBackgroundImage(std::move(i), s);
                 })},
                {"font", property<Button>(kFont, kFontKind,
                                          [](Button& b, Font t) {
                                              b.titleLabel()->setFont(std::move(t));
                                              // A new font changes the title's size, so the button
                                              // lays out again.
                                              b.setNeedsLayout();
                                          })},
                // A title that may not fit (a countdown, a longer language) shrinks instead of
                // being cut.
                {"adjustsFontSizeToFitWidth",
                 property<Button>(
                     kBool, "true or false",
                     [](Button& b, bool on) { b.titleLabel()->setAdjustsFontSizeToFitWidth(on); })},
                {"minimumScaleFactor", property<Button>(kNumber, "a number",
                                                        [](Button& b, double factor) {
                                                            b.titleLabel()->setMinimumScaleFactor(
                                                                factor);
                                                        })},
                {"textAlignment", property<Button>(kAlignment, kAlignmentKind,
                                                   [](Button& b, TextAlignment a) {
                                                       b.titleLabel()->setTextAlignment(a);
                                                   })},
                {"contentEdgeInsets",
                 property<Button>(kInsets, "[top, left, bottom, right]",
                                  [](Button& b, EdgeInsets e) { b.setContentEdgeInsets(e); })},
                {"titleEdgeInsets",
                 property<Button>(kInsets, "[top, left, bottom, right]",
                                  [](Button& b, EdgeInsets e) { b.setTitleEdgeInsets(e); })},
                {"imageEdgeInsets",
                 property<Button>(kInsets, "[top, left, bottom, right]",
                                  [](Button& b, EdgeInsets e) { b.setImageEdgeInsets(e); })},
            }};
}

}  // namespace ui
