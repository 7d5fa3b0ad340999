#include "core/widgets/MyQNTableViewCell.h"

#include "ui/Screen.h"

MyQNTableViewCell::MyQNTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    initSubViews();
}

void MyQNTableViewCell::initSubViews() {
    // The content view is shared already, so the label can join it while the cell is made.
    contentLable =
        std::make_shared<ui::Label>(ui::Rect(20, 0, ui::Screen::main().width() - 40, 50));
    contentLable->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(contentLable);
}
