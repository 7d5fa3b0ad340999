/*
 * Defines map marker views and their call-out bubble. CalloutView::configure creates its labels
 * once, swaps the accessory and sizes the bubble from the measured text; layoutSubviews then
 * places the labels and accessory inside that frame. AnnotationView holds the annotation, reports
 * taps that end inside it to its MapView superview, and describes itself for reading.
 * PinAnnotationView and UserLocationView set fixed frames.
 */
#include "ui/AnnotationView.h"

#include <algorithm>

#include "ui/Control.h"
#include "ui/GestureRecognizer.h"
#include "ui/MapView.h"
#include "ui/SystemTexts.h"
#include "ui/TextMeasurer.h"

namespace ui {

std::string UserLocation::title() const {
    return SystemTexts::text(SystemText::MyLocation);
}

void CalloutView::configure(const std::string& title, const std::string& subtitle,
                            std::shared_ptr<View> accessory, double maxWidth) {
    // The labels are built on the first configure call. A null titleLabel_ marks an unconfigured
    // bubble, which layoutSubviews also checks.
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<Label>();
        titleLabel_->setFont(Font::bold(15));
        addSubview(titleLabel_);
        subtitleLabel_ = std::make_shared<Label>();
        subtitleLabel_->setFont(Font::system(12));
        subtitleLabel_->setTextColor(Color::gray(0.4));
        addSubview(subtitleLabel_);
        setBackgroundColor(Color::white());
        setCornerRadius(8);
        setShadow({.offset = {0, 1}, .radius = 4, .opacity = 0.3});
    }
    titleLabel_->setText(title);
    subtitleLabel_->setText(subtitle);
    // The old accessory is removed only when a different one, or none, replaces it. Passing the
    // same view keeps it attached.
    if (accessory_ && accessory_ != accessory) accessory_->removeFromSuperview();
    accessory_ = std::move(accessory);
    if (accessory_) addSubview(accessory_);

    const auto& measurer = TextMeasurer::current();
    double textWidth = std::max(measurer.lineWidth(title, titleLabel_->font()),
                                measurer.lineWidth(subtitle, subtitleLabel_->font()));
    double accessoryWidth = accessory_ ? accessory_->frame().width() + kPadding : 0;
    // The width is never below 60. When maxWidth is under 60 the cap becomes 60, so a maxWidth of
    // 40 yields exactly 60.
    double width =
        std::clamp(textWidth + accessoryWidth + 2 * kPadding, 60.0, std::max(60.0, maxWidth));
    double height = subtitle.empty() ? 36 : 52;
    // Only the size changes; the origin stays wherever it was placed.
    setFrame({frame().x(), frame().y(), width, height});
    setNeedsLayout();
}

void CalloutView::layoutSubviews() {
    if (!titleLabel_) return;
    Rect box = bounds();
    double accessoryWidth = accessory_ ? accessory_->frame().width() + kPadding : 0;
    // Clamped at zero so a bubble narrower than its padding and accessory gives empty labels
    // rather than negative widths.
    double textWidth = std::max(0.0, box.width() - 2 * kPadding - accessoryWidth);
    bool twoLines = !subtitleLabel_->text().empty();
    // A title without a subtitle sits one point lower in the shorter, 36-point bubble.
    titleLabel_->setFrame({kPadding, twoLines ? 7.0 : 8.0, textWidth, 20});
    subtitleLabel_->setFrame({kPadding, 28, textWidth, 16});
    subtitleLabel_->setHidden(!twoLines);
    if (accessory_) {
        Size size = accessory_->frame().size;
        accessory_->setFrame({box.width() - kPadding - size.width, (box.height() - size.height) / 2,
                              size.width, size.height});
    }
}

AnnotationView::AnnotationView(std::shared_ptr<MapAnnotation> annotation,
                               std::string reuseIdentifier)
    : annotation_(std::move(annotation)), reuseIdentifier_(std::move(reuseIdentifier)) {}

void AnnotationView::setAnnotation(std::shared_ptr<MapAnnotation> annotation) {
    annotation_ = std::move(annotation);
    setNeedsDisplay();
}

void AnnotationView::setCenterOffset(Point offset) {
    centerOffset_ = offset;
    // The offset is applied when the map lays out its subviews, so the map is marked for layout.
    if (auto map = superview()) map->setNeedsLayout();
}

void AnnotationView::prepareForReuse() {
    selected_ = false;
    // Clears the selection and the call-out so a reused view shows nothing from its last
    // annotation.
    setCallout(nullptr);
}

void AnnotationView::setCallout(std::shared_ptr<CalloutView> callout) {
    if (callout_) callout_->removeFromSuperview();
    callout_ = std::move(callout);
    if (callout_) addSubview(callout_);
}

MapView* AnnotationView::mapView() const {
    // Null when the superview is missing or is not a MapView.
    return dynamic_cast<MapView*>(superview().get());
}

void AnnotationView::touchEnded(const Touch& touch) {
    // A touch that ends outside the view's bounds does not count as a tap.
    if (!pointInside(convertFromView(touch.location, nullptr))) return;
    if (auto* map = mapView()) map->didTapView(*this);
}

PinAnnotationView::PinAnnotationView(std::shared_ptr<MapAnnotation> annotation,
                                     std::string reuseIdentifier)
    : AnnotationView(std::move(annotation), std::move(reuseIdentifier)) {
    setFrame({0, 0, kWidth, kHeight});
    // The needle's point, at the bottom centre, stands on the mark.
    setCenterOffset({0, -kHeight / 2});
}

void PinAnnotationView::setPinColor(PinColor color) {
    pinColor_ = color;
    setNeedsDisplay();
}

UserLocationView::UserLocationView(std::shared_ptr<MapAnnotation> annotation)
    : AnnotationView(std::move(annotation), "userLocation") {
    // Square frame at the origin; the user-location view always uses the reuse identifier
    // "userLocation".
    setFrame({0, 0, kSize, kSize});
}

ViewDescription AnnotationView::describe() const {
    // A mark reads as its title; its call-out, when shown, is read on its own.
    std::string title = annotation() ? annotation()->title() : "";
    std::string subtitle = annotation() ? annotation()->subtitle() : "";
    ViewDescription pin{.kind = ViewKind::Pin,
                        .text = title,
                        .readable = {title},
                        .inside = ViewDescription::Inside::Walk,
                        .tap = ViewDescription::Tap::Acts};
    // The subtitle, then "selected", are added only when present, so parts may be empty.
    if (!subtitle.empty()) pin.parts.push_back(subtitle);
    if (isSelected()) pin.parts.push_back("selected");
    return pin;
}

}  // namespace ui
