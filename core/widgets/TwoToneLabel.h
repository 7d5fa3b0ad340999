#pragma once

#include <memory>
#include <string>

#include "core/widgets/FatherView.h"
#include "ui/Font.h"
#include "ui/Label.h"
#include "ui/TextAttributes.h"

// One line of text in two styles, as the screens show a caption and an amount ("总计:   " in
// grey, the total in the theme colour) or a price and its unit. The two parts sit side by side
// on a common baseline and are placed in the bounds as the alignment says. A person reads it
// as one label: the driver finds the whole line.
class TwoToneLabel : public FatherView {
public:
    struct Part {
        std::string text;
        ui::Font font = ui::Font::system(17);
        ui::Color color = ui::Color::black();
    };

    explicit TwoToneLabel(ui::Rect frame) : FatherView(frame) {}
    static std::shared_ptr<TwoToneLabel> create(ui::Rect frame) {
        return FatherView::create<TwoToneLabel>(frame);
    }
    std::string typeName() const override { return "TwoToneLabel"; }
    // "TwoToneLabel" with the properties of a view, for the rows whose layouts name it.
    static ui::LayoutType layoutType();
    ui::ViewDescription describe() const override;

    void setParts(Part first, Part second);
    // Replaces the texts, keeping the styles.
    void setTexts(std::string first, std::string second);
    ui::TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(ui::TextAlignment alignment);
    // Both parts one after the other.
    std::string text() const;

    const std::shared_ptr<ui::Label>& firstLabel() const { return first_; }
    const std::shared_ptr<ui::Label>& secondLabel() const { return second_; }

    void layoutSubviews() override;

protected:
    void initSubViews() override;

private:
    std::shared_ptr<ui::Label> first_;
    std::shared_ptr<ui::Label> second_;
    ui::TextAlignment alignment_ = ui::TextAlignment::Left;
};
