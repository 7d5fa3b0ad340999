#pragma once

#include <memory>
#include <string>

#include "ui/Label.h"
#include "ui/MapAnnotation.h"
#include "ui/View.h"

namespace ui {

class MapView;

// The bubble over a selected mark: its title, its subtitle and, on the right, the accessory
// view the mark carries (a detail button, say). The map builds and places it.
class CalloutView : public View {
public:
    static constexpr double kPadding = 10;
    CalloutView() = default;
    std::string typeName() const override { return "CalloutView"; }

    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<Label>& subtitleLabel() const { return subtitleLabel_; }
    const std::shared_ptr<View>& accessoryView() const { return accessory_; }
    // Fills and sizes the bubble; at most `maxWidth` wide.
    void configure(const std::string& title, const std::string& subtitle,
                   std::shared_ptr<View> accessory, double maxWidth);
    void layoutSubviews() override;

private:
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> subtitleLabel_;
    std::shared_ptr<View> accessory_;
};

// The view that stands for one mark on a map. The map places it so that its centre lies at the
// mark's point moved by `centerOffset`, hands it out again from a reuse queue per identifier
// once its mark leaves the area shown, and selects it when it is tapped: a selected view with
// `canShowCallout` and a title shows the call-out above itself.
class AnnotationView : public View {
public:
    AnnotationView(std::shared_ptr<MapAnnotation> annotation, std::string reuseIdentifier);
    std::string typeName() const override { return "AnnotationView"; }
    ViewDescription describe() const override;

    const std::shared_ptr<MapAnnotation>& annotation() const { return annotation_; }
    void setAnnotation(std::shared_ptr<MapAnnotation> annotation);
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    Point centerOffset() const { return centerOffset_; }
    void setCenterOffset(Point offset);

    bool canShowCallout() const { return canShowCallout_; }
    void setCanShowCallout(bool shows) { canShowCallout_ = shows; }
    const std::shared_ptr<View>& rightCalloutAccessoryView() const { return rightAccessory_; }
    void setRightCalloutAccessoryView(std::shared_ptr<View> view) {
        rightAccessory_ = std::move(view);
    }

    bool isSelected() const { return selected_; }
    // The call-out while one is shown.
    const std::shared_ptr<CalloutView>& calloutView() const { return callout_; }

    // Before the view is handed out again: unselected, no call-out.
    virtual void prepareForReuse();

    // A tap selects it (through its map).
    void touchEnded(const Touch& touch) override;
    void touchBegan(const Touch&) override {}
    void touchMoved(const Touch&) override {}
    void touchCancelled(const Touch&) override {}

private:
    friend class MapView;
    MapView* mapView() const;
    void setSelectedState(bool selected) { selected_ = selected; }
    void setCallout(std::shared_ptr<CalloutView> callout);

    std::shared_ptr<MapAnnotation> annotation_;
    std::string reuseIdentifier_;
    Point centerOffset_;
    bool canShowCallout_ = false;
    std::shared_ptr<View> rightAccessory_;
    bool selected_ = false;
    std::shared_ptr<CalloutView> callout_;
};

enum class PinColor { Red, Green, Purple };

// The standard pin: a coloured head on a needle whose point stands on the mark.
class PinAnnotationView : public AnnotationView {
public:
    static constexpr double kWidth = 20;
    static constexpr double kHeight = 36;
    static constexpr double kDropDuration = 0.3;

    PinAnnotationView(std::shared_ptr<MapAnnotation> annotation, std::string reuseIdentifier);
    std::string typeName() const override { return "PinAnnotationView"; }

    PinColor pinColor() const { return pinColor_; }
    void setPinColor(PinColor color);
    // Whether it falls into place when its map first shows it.
    bool animatesDrop() const { return animatesDrop_; }
    void setAnimatesDrop(bool drops) { animatesDrop_ = drops; }

private:
    PinColor pinColor_ = PinColor::Red;
    bool animatesDrop_ = false;
};

// The device's own position: a blue dot in a white ring.
class UserLocationView : public AnnotationView {
public:
    static constexpr double kSize = 22;
    explicit UserLocationView(std::shared_ptr<MapAnnotation> annotation);
    std::string typeName() const override { return "UserLocationView"; }
};

}  // namespace ui
