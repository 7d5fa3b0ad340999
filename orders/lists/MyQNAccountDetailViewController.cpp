/*
 * Shows the consumption records of one order. Once the view loads it builds an empty table and
 * asks QN_APP_SCORE_DETAIL about order_id. A missing token, a refused answer, an answer without
 * results or a failure replaces the table with an empty-state picture and tip, while a good answer
 * leaves the table as it is.
 */
#include "orders/lists/MyQNAccountDetailViewController.h"

#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/widgets/CustomBGImageView.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "ui/Screen.h"
#include "ui/TableViewCell.h"
#include "ui/WeakCallback.h"

void MyQNAccountDetailViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    setTitle(Language::text(kTitleKey));
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // The table covers the screen less 64 points.
    myTable_ = std::make_shared<ui::TableView>(ui::Rect(0, 0, w, h - 64));
    myTable_->setName("myTable");
    myTable_->setShowsVerticalScrollIndicator(false);
    myTable_->setDataSource(this);
    myTable_->setDelegate(this);
    view()->addSubview(myTable_);
    getOrderConsumptionData();
}

std::shared_ptr<ui::TableViewCell> MyQNAccountDetailViewController::cellForRow(ui::TableView& table,
                                                                               ui::IndexPath) {
    // Cells are returned in the default style with no content set.
    auto cell = table.dequeueReusableCell("cell", [&] {
        return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "cell");
    });
    return cell;
}

void MyQNAccountDetailViewController::didSelectRow(ui::TableView& table, ui::IndexPath at) {
    table.deselectRow(at, true);
}

void MyQNAccountDetailViewController::getOrderConsumptionData() {
    auto token = QNRequestManager::sharedManager().accessToken();
    if (!token) {
        foundation::log("QN_APP_SCORE_DETAIL: not sent, nobody is signed in");
        // With no token the empty state appears at once and no request is made.
        createBackgroundImage();
        return;
    }
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_SCORE_DETAIL", {{"oauth_token", *token}, {"order_id", order_id}},
        ui::weakCallback(this, &MyQNAccountDetailViewController::didAnswer),
        ui::weakCallback(this, &MyQNAccountDetailViewController::didFail));
}

void MyQNAccountDetailViewController::didAnswer(const RequestOperation&,
                                                QNRequestManager::Answer answer) {
    // The records are not shown: a good answer only keeps the list as it is.
    if (ResponseHelper::isResponseStatusYes(answer) && answer.results()) return;
    // Reached by a refused answer or one without results.
    createBackgroundImage();
}

void MyQNAccountDetailViewController::didFail(const RequestOperation*,
                                              const foundation::Error& error) {
    foundation::log("Request Error :{}", error.describe());
    createBackgroundImage();
}

void MyQNAccountDetailViewController::createBackgroundImage() {
    // Several paths lead here; this check makes sure the empty state is built only once.
    if (emptyImage_) return;
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    auto image = ui::Image::named(kEmptyImage);
    // A missing image gives a zero size, so the picture shrinks to a point at the centre.
    ui::Size size = image ? image->size() : ui::Size{};
    // The picture is centred across the width and around the middle of the screen less 64, so a
    // 100x80 image on a 375x667 screen sits at (137.5, 261.5).
    emptyImage_ = std::make_shared<ui::ImageView>(
        ui::Rect((w - size.width) / 2, (h - 64) / 2 - size.height / 2, size.width, size.height));
    emptyImage_->setImage(image);
    // The table is hidden through its alpha rather than removed.
    myTable_->setAlpha(0);
    // The tip sits just below the picture, at full width and 30 points high.
    emptyLabel_ = std::make_shared<ui::Label>(ui::Rect(0, emptyImage_->frame().maxY(), w, 30));
    emptyLabel_->setTextAlignment(ui::TextAlignment::Center);
    emptyLabel_->setFont(ui::Font::system(13));
    emptyLabel_->setText(Language::text(CustomBGImageView::kTipsKey));
    view()->setBackgroundColor(ui::Color::white());
    view()->addSubview(emptyImage_);
    view()->addSubview(emptyLabel_);
}
