/*
 * Tests for the shared widgets: the empty-result overlay, rounded cell backgrounds, the
 * empty-state picture, a one-label row, an image button, a panel base class and a loaded choice
 * row. Most tests loop over a table of cases, build the widget, and compare frames, colours and
 * fonts with expected values. NullDataView keeps a record of the overlays it adds, which is read
 * back through currentOverlay (the newest anywhere) and overlayOf (the newest on one superview).
 * The product-type test depends on BookStationShareData's shared instance, so the type it sets
 * stays in place for later calls.
 */
#include "CoreFixture.h"
#include "core/cache/BookStationShareData.h"
#include "core/cache/EmptyBookingText.h"
#include "core/util/QNColor.h"
#include "core/widgets/BgView.h"
#include "core/widgets/ConferenceHeaderTableCell.h"
#include "core/widgets/CustomBGImageView.h"
#include "core/widgets/FatherView.h"
#include "core/widgets/MianCustomButton.h"
#include "core/widgets/MyQNTableViewCell.h"
#include "core/widgets/NullDataView.h"
#include "ui/Label.h"
#include "ui/Screen.h"

class BaseViewsTest : public CoreFixture {
protected:
    // Searches only direct subviews and returns the first one that is a Label, or nullptr if there
    // is none; a label nested deeper is not found.
    static std::shared_ptr<ui::Label> onlyLabel(const ui::View& view) {
        for (const auto& sub : view.subviews()) {
            if (auto label = std::dynamic_pointer_cast<ui::Label>(sub)) return label;
        }
        return nullptr;
    }
};

TEST_F(BaseViewsTest, TheEmptyResultOverlayFillsFromYDownWithItsTextCentred) {
    struct Case {
        ui::Size superview;
        double y;
        ui::Rect overlay, label;
    };
    // The overlay is {0, y, width, height - y} and the label is 80 tall and centred in it: for 600
    // - 220 = 380, label y = (380 - 80) / 2 = 150; for 603 - 64 = 539, (539 - 80) / 2 = 229.5.
    const Case cases[] = {
        {{320, 600}, 220, {0, 220, 320, 380}, {0, 150, 320, 80}},
        {{320, 504}, 0, {0, 0, 320, 504}, {0, 212, 320, 80}},
        {{375, 603}, 64, {0, 64, 375, 539}, {0, 229.5, 375, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        auto superview =
            std::make_shared<ui::View>(ui::Rect(0, 0, c.superview.width, c.superview.height));
        // A sibling is added first so that the check below shows the overlay is appended on top,
        // not merely the only subview.
        superview->addSubview(std::make_shared<ui::View>(ui::Rect(0, 0, 10, 10)));
        NullDataView::addNullDataViewWithPointY(c.y, *superview, "无结果");
        auto overlay = NullDataView::currentOverlay();
        ASSERT_TRUE(overlay);
        EXPECT_EQ(overlay->frame(), c.overlay);
        EXPECT_EQ(superview->subviews().back(), overlay);
        EXPECT_FALSE(overlay->isHidden());
        EXPECT_EQ(overlay->backgroundColor(), ui::Color::white());
        auto label = onlyLabel(*overlay);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->frame(), c.label);
        // Restates the centring: 150 + 80 / 2 = 190 = 380 / 2.
        EXPECT_EQ(label->frame().midY(), c.overlay.height() / 2);
        EXPECT_EQ(label->font(), ui::Font::system(20));
        EXPECT_EQ(label->textColor(), ui::Color::black());
        EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Center);
        EXPECT_EQ(label->numberOfLines(), 0);
    }
}

TEST_F(BaseViewsTest, TheOverlayTextFollowsTheProductTypeBeingBooked) {
    struct Case {
        int32_t type;
        const char* text;
    };
    // Types 0 through 3 all give the workplace text and type 4 the meeting-room text.
    const Case cases[] = {
        {0, EmptyBookingText::kWorkplace},   {1, EmptyBookingText::kWorkplace},
        {2, EmptyBookingText::kWorkplace},   {3, EmptyBookingText::kWorkplace},
        {4, EmptyBookingText::kMeetingRoom},
    };
    for (const auto& c : cases) {
        // forCurrentBooking reads this shared setting when it is called, so the type must be set
        // before the overlay is built.
        BookStationShareData::shareInstance().setStationProductType(c.type);
        auto superview = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 504));
        NullDataView::addNullDataViewWithPointY(0, *superview,
                                                EmptyBookingText::forCurrentBooking());
        EXPECT_EQ(onlyLabel(*NullDataView::currentOverlay())->text(), c.text) << c.type;
    }
    EXPECT_EQ(std::string(EmptyBookingText::kMeetingRoom),
              "找不到相应时间内的可预约会议室，请重新选择预约时间");
    EXPECT_EQ(std::string(EmptyBookingText::kWorkplace),
              "找不到相应预订日期内的可订工位，请重新选择预订日期");
}

TEST_F(BaseViewsTest, ShowAndHideActOnTheNewestOverlayOfTheirOwnSuperview) {
    auto screenA = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 504));
    auto screenB = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 504));
    // Before any overlay: nothing to act on.
    NullDataView::hiddenNullDataView(*screenA);
    // With no overlay yet, show and hide must do nothing and must not create one.
    NullDataView::showNullDataView(*screenA);
    EXPECT_FALSE(NullDataView::currentOverlay());
    EXPECT_FALSE(NullDataView::overlayOf(*screenA));

    NullDataView::addNullDataViewWithPointY(220, *screenA, "A");
    auto first = NullDataView::currentOverlay();
    NullDataView::addNullDataViewWithPointY(220, *screenA, "A");
    auto second = NullDataView::currentOverlay();
    EXPECT_NE(first, second);
    EXPECT_EQ(NullDataView::overlayOf(*screenA), second);
    // The second add does not remove the first overlay; both stay as subviews, and only the newest
    // one is reached by show and hide.
    EXPECT_EQ(screenA->subviews().size(), 2u);

    // Two overlays on one superview: only the newer one answers.
    NullDataView::hiddenNullDataView(*screenA);
    EXPECT_FALSE(first->isHidden());
    EXPECT_TRUE(second->isHidden());

    // Another screen adds its own: each screen still reaches only its own overlay.
    NullDataView::addNullDataViewWithPointY(100, *screenB, "B");
    auto third = NullDataView::currentOverlay();
    EXPECT_EQ(NullDataView::overlayOf(*screenB), third);
    NullDataView::showNullDataView(*screenA);
    EXPECT_FALSE(second->isHidden());
    EXPECT_FALSE(third->isHidden());
    NullDataView::hiddenNullDataView(*screenB);
    EXPECT_TRUE(third->isHidden());
    EXPECT_FALSE(second->isHidden()) << "screen B's hide never reaches screen A";
    NullDataView::hiddenNullDataView(*screenA);
    NullDataView::showNullDataView(*screenB);
    EXPECT_TRUE(second->isHidden());
    EXPECT_FALSE(third->isHidden());

    // A superview that goes takes its overlay with it.
    std::weak_ptr<ui::View> gone = second;
    first.reset();
    second.reset();
    screenA.reset();
    EXPECT_TRUE(gone.expired());
}

TEST_F(BaseViewsTest, RoundCornerBackgroundsAreInsetBoxesAcrossTheScreen) {
    struct Case {
        double screenWidth, height;
        ui::Rect box;
    };
    // The box is {10, 3, screenWidth - 20, height - 6}: 320 - 20 = 300 and 50 - 6 = 44.
    const Case cases[] = {
        {320, 50, {10, 3, 300, 44}},
        {375, 40, {10, 3, 355, 34}},
        {320, 100, {10, 3, 300, 94}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        // The box width comes from the screen width, not from the cell, so the screen is resized
        // for each case.
        ui::Screen::main().setSize({c.screenWidth, 568});
        auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
        BgView::addRoundCornerBgViewWithCellHeight(*cell, c.height);
        auto normal = cell->backgroundView();
        auto selected = cell->selectedBackgroundView();
        ASSERT_TRUE(normal && selected);
        ASSERT_EQ(normal->subviews().size(), 1u);
        ASSERT_EQ(selected->subviews().size(), 1u);
        const auto& box = *normal->subviews()[0];
        const auto& selectedBox = *selected->subviews()[0];
        EXPECT_EQ(box.frame(), c.box);
        EXPECT_EQ(selectedBox.frame(), c.box);
        EXPECT_EQ(box.backgroundColor(), ui::Color::white());
        EXPECT_EQ(box.borderWidth(), 1);
        EXPECT_EQ(box.borderColor(), QNColor::borderColor());
        EXPECT_EQ(box.cornerRadius(), 5);
        EXPECT_TRUE(box.clipsToBounds());
        EXPECT_EQ(selectedBox.backgroundColor(), QNColor::themeColor());
        EXPECT_EQ(selectedBox.cornerRadius(), 5);
        EXPECT_EQ(selectedBox.borderWidth(), 0);
        EXPECT_TRUE(selectedBox.clipsToBounds());
        EXPECT_EQ(cell->textLabel()->textAlignment(), ui::TextAlignment::Center);

        // A reused cell gets fresh backgrounds, not a second box.
        BgView::addRoundCornerBgViewWithCellHeight(*cell, c.height);
        EXPECT_NE(cell->backgroundView(), normal);
        EXPECT_EQ(cell->backgroundView()->subviews().size(), 1u);
    }
}

TEST_F(BaseViewsTest, TheEmptyStatePictureKeepsItsCaptionWhereItWasMade) {
    struct Case {
        ui::Rect frame;
        double captionY;
    };
    // The caption sits at frame height - 100, whatever the frame's origin: 400 gives 300, 504
    // gives 404 with origin y 64, and 100 gives 0.
    const Case cases[] = {
        {{0, 0, 320, 400}, 300},
        {{0, 64, 320, 504}, 404},
        {{0, 0, 200, 100}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.height());
        auto picture = CustomBGImageView::create(c.frame);
        ASSERT_TRUE(picture->image());
        EXPECT_EQ(picture->image()->name(), "placeholder640");
        auto caption = picture->tipsLabel();
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->superview(), picture);
        // Across the whole screen, whatever the picture's width.
        EXPECT_EQ(caption->frame(), ui::Rect(0, c.captionY, 320, 30));
        EXPECT_EQ(caption->font(), ui::Font::system(13));
        EXPECT_EQ(caption->textAlignment(), ui::TextAlignment::Center);
        EXPECT_EQ(caption->text(), "暂无数据");

        // The caption is placed once at creation; a later frame change leaves its y unchanged.
        picture->setFrame({0, 0, 320, 900});
        EXPECT_EQ(caption->frame().y(), c.captionY);
    }
}

TEST_F(BaseViewsTest, TheOneLabelRowAndTheImageButtonLayOutTheirParts) {
    // The row's label is inset 20 on each side of the screen width: 375 - 40 = 335.
    ui::Screen::main().setSize({375, 667});
    auto cell = std::make_shared<MyQNTableViewCell>(ui::TableViewCellStyle::Default, "my");
    ASSERT_TRUE(cell->contentLable);
    EXPECT_EQ(cell->contentLable->frame(), ui::Rect(20, 0, 335, 50));
    EXPECT_EQ(cell->contentLable->textAlignment(), ui::TextAlignment::Center);
    EXPECT_EQ(cell->contentLable->superview(), cell->contentView());
    EXPECT_EQ(cell->reuseIdentifier(), "my");

    struct Case {
        double width;
        ui::Rect caption;
    };
    // The button's caption starts at x 60 and takes the rest of the width: 160 - 60 = 100 and 80 -
    // 60 = 20.
    for (const Case& c : {Case{160, {60, 5, 100, 30}}, Case{80, {60, 5, 20, 30}}}) {
        auto button = MianCustomButton::create({0, 0, c.width, 40});
        ASSERT_TRUE(button->contentImageView && button->contentLable);
        EXPECT_TRUE(button->isUserInteractionEnabled());
        EXPECT_EQ(button->contentImageView->frame(), ui::Rect(20, 5, 30, 30));
        EXPECT_EQ(button->contentImageView->superview(), button);
        EXPECT_EQ(button->contentLable->frame(), c.caption);
        EXPECT_TRUE(button->contentLable->adjustsFontSizeToFitWidth());
        EXPECT_EQ(button->contentLable->superview(), button);
    }
}

TEST_F(BaseViewsTest, APanelBuildsItsSubviewsOnceFromItsFrame) {
    class Panel : public FatherView {
    public:
        using FatherView::FatherView;
        int built = 0;
        ui::Rect builtFrom;

    protected:
        // Counts its calls and records the frame it sees, so the test can show create calls it
        // exactly once and only after the frame is set.
        void initSubViews() override {
            ++built;
            builtFrom = frame();
            addSubview(std::make_shared<ui::View>(ui::Rect(0, 0, 10, 10)));
        }
    };
    auto panel = FatherView::create<Panel>({0, 100, 320, 200});
    EXPECT_EQ(panel->built, 1);
    EXPECT_EQ(panel->builtFrom, ui::Rect(0, 100, 320, 200));
    ASSERT_EQ(panel->subviews().size(), 1u);
    EXPECT_EQ(panel->subviews()[0]->superview(), panel);
}

TEST_F(BaseViewsTest, TheChoiceRowFramesItsBoxWhenLoaded) {
    auto cell = ConferenceHeaderTableCell::load();
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->cellTitleLabel && cell->cellDetailLabel && cell->selectImageView &&
                cell->cellBoxView);
    EXPECT_EQ(cell->cellBoxView->borderWidth(), 1);
    EXPECT_EQ(cell->cellBoxView->borderColor(), QNColor::borderColor());
    EXPECT_EQ(cell->cellBoxView->cornerRadius(), 5);
    EXPECT_EQ(cell->reuseIdentifier(), "HeaderCell");
    EXPECT_TRUE(cell->cellTitleLabel->isDescendantOf(*cell));

    // Each load is a cell of its own.
    auto other = ConferenceHeaderTableCell::load();
    EXPECT_NE(other, cell);
    EXPECT_NE(other->cellTitleLabel, cell->cellTitleLabel);
}
